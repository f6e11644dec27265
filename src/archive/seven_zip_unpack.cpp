/*
 * Unpacks a packed 7z header into memory. UnpackHeader checks the folder's sizes and position
 * against the limits and the source, reads the packed bytes, and has Unpack copy or decode them.
 * Only the first folder and first packed stream are used, and only a folder of one coder is
 * accepted.
 */
#include "archive/seven_zip_unpack.h"

#include <lzma.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "archive/seven_zip_header.h"
#include "zip/crc32.h"

namespace seven_zip {
namespace {

// Unpacks a packed header with liblzma, to exactly the size the folder gives.
std::string Unpack(const Coder& coder, std::string_view packed, uint64_t size)
{
    if (coder.method == kCopyMethod) {
        if (packed.size() < size) Refuse();
        return std::string(packed.substr(0, static_cast<size_t>(size)));
    }
    lzma_filter filters[2] = {};
    filters[0].id = coder.method == kLzmaMethod    ? LZMA_FILTER_LZMA1
                    : coder.method == kLzma2Method ? LZMA_FILTER_LZMA2
                                                   : LZMA_VLI_UNKNOWN;
    if (filters[0].id == LZMA_VLI_UNKNOWN) Refuse(kUnknownHeaderMethod);
    // Ends the filter list, which liblzma reads up to this id.
    filters[1].id = LZMA_VLI_UNKNOWN;
    const auto* properties = reinterpret_cast<const uint8_t*>(coder.properties.data());
    if (lzma_properties_decode(&filters[0], nullptr, properties, coder.properties.size()) !=
        LZMA_OK)
        Refuse();
    // The decoded options were allocated with malloc, as no allocator was given, so free releases
    // them on every way out.
    const std::unique_ptr<void, decltype(&std::free)> options(filters[0].options, &std::free);
    // The window need never be larger than what it unpacks: a header claiming a window of
    // gigabytes then costs no more memory than its own size.
    auto* lzma = static_cast<lzma_options_lzma*>(filters[0].options);
    // liblzma accepts no window below its minimum, so a header of 1000 bytes still gets 4096. The
    // change must come before the decoder is set up from these options.
    const uint64_t window = std::max<uint64_t>(size, LZMA_DICT_SIZE_MIN);
    if (lzma->dict_size > window) lzma->dict_size = static_cast<uint32_t>(window);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&stream, filters) != LZMA_OK) Refuse();
    std::string out(static_cast<size_t>(size), '\0');
    stream.next_in = reinterpret_cast<const uint8_t*>(packed.data());
    stream.avail_in = packed.size();
    stream.next_out = reinterpret_cast<uint8_t*>(out.data());
    stream.avail_out = out.size();
    lzma_ret status = LZMA_OK;
    // Ends when the output is full, since raw LZMA data need not carry an end marker.
    while (status == LZMA_OK && stream.avail_out > 0) {
        const size_t before = stream.avail_in + stream.avail_out;
        status = lzma_code(&stream, LZMA_RUN);
        // No bytes moved in either direction means the input ran out; the unfilled output is then
        // refused below.
        if (status == LZMA_OK && stream.avail_in + stream.avail_out == before) break;
    }
    lzma_end(&stream);
    // The ratio only picks the wording; both cases are refused.
    if ((status != LZMA_OK && status != LZMA_STREAM_END) || stream.avail_out != 0)
        Refuse(packed.size() < size / 1024 ? kArchiveCutOff : kDamagedArchive);
    return out;
}

}  // namespace

std::string UnpackHeader(ByteSource& source, const StreamsInfo& info)
{
    if (info.folders.empty() || info.packSizes.empty()) Refuse();
    const Folder& folder = info.folders.front();
    if (folder.Encrypted()) Refuse(kEncryptedArchive);
    if (folder.coders.size() != 1) Refuse(kUnknownHeaderMethod);
    const uint64_t size = folder.UnpackSize();
    if (size > kMaxSevenZipHeader) Refuse(kHeaderTooLarge);
    const uint64_t packSize = info.packSizes.front();
    const uint64_t start = kSignatureHeaderSize + info.packPosition;
    // A huge packPosition can wrap start round to a small number, so it is tested by itself before
    // start is used.
    if (info.packPosition > source.Size() || packSize > kMaxSevenZipHeader) Refuse();
    if (start > source.Size() || packSize > source.Size() - start) Refuse(kArchiveCutOff);
    const std::string packed = source.Read(start, static_cast<size_t>(packSize));
    if (packed.size() != packSize) Refuse(kArchiveCutOff);
    std::string header = Unpack(folder.coders.front(), packed, size);
    // The folder's CRC is optional; without one the unpacked bytes go on unchecked to the parser.
    if (folder.crc && Crc32Update(0, header.data(), header.size()) != *folder.crc) Refuse();
    return header;
}

}  // namespace seven_zip
