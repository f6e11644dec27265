/*
 * Finds a 7z archive's header and reads it into a listing. ReadListing checks the fixed start and
 * the header's own CRC, unpacks the header until a plain one appears, and hands that to
 * ReadHeader. Refusals thrown at any depth are caught in ReadSevenZipListing and become the
 * listing's problem text.
 */
#include "archive/seven_zip_header.h"

#include <cstring>

#include "archive/seven_zip_bytes.h"
#include "archive/seven_zip_files.h"
#include "archive/seven_zip_streams.h"
#include "archive/seven_zip_unpack.h"
#include "zip/crc32.h"

namespace {

using namespace seven_zip;

constexpr char kSignature[] = {'7', 'z', '\xBC', '\xAF', '\x27', '\x1C'};
// A packed header packed again, and so on, is refused beyond this depth.
constexpr int kMaxHeaderLevels = 4;

SevenZipListing ReadHeader(HeaderBytes& bytes)
{
    uint8_t id = bytes.Byte();
    if (id == kArchiveProperties) {
        while (bytes.Byte() != kEnd) bytes.SkipData();
        id = bytes.Byte();
    }
    if (id == kAdditionalStreamsInfo) {
        // Read only to move past it; the result is dropped.
        ReadStreamsInfo(bytes);
        id = bytes.Byte();
    }
    StreamsInfo streams;
    if (id == kMainStreamsInfo) {
        streams = ReadStreamsInfo(bytes);
        id = bytes.Byte();
    }
    Files files;
    if (id == kFilesInfo) {
        files = ReadFilesInfo(bytes);
        id = bytes.Byte();
    }
    if (id != kEnd) Refuse();
    // A plain header can still describe encrypted file data, so the coders are checked here too.
    for (const Folder& folder : streams.folders)
        if (folder.Encrypted()) Refuse(kEncryptedArchive);
    return ListFiles(files, streams);
}

SevenZipListing ReadListing(ByteSource& source)
{
    const std::string start = source.Read(0, kSignatureHeaderSize);
    if (!HasSevenZipSignature(start)) Refuse(kNotA7z);
    if (start.size() < kSignatureHeaderSize) Refuse(kArchiveCutOff);
    // Covers bytes 12 to 31: the header's offset, size and CRC, which are used only once this
    // matches.
    if (Crc32Update(0, start.data() + 12, 20) != ZipNumber32(start, 8)) Refuse();
    const uint64_t offset = ZipNumber64(start, 12);
    const uint64_t size = ZipNumber64(start, 20);
    if (size == 0) Refuse(kEmptyArchive);
    if (size > kMaxSevenZipHeader) Refuse(kHeaderTooLarge);
    const uint64_t room = source.Size() - kSignatureHeaderSize;
    // Subtracting instead of adding offset and size keeps huge values from wrapping round.
    if (offset > room || size > room - offset) Refuse(kArchiveCutOff);
    std::string header = source.Read(kSignatureHeaderSize + offset, static_cast<size_t>(size));
    if (header.size() != size) Refuse(kArchiveCutOff);
    if (Crc32Update(0, header.data(), header.size()) != ZipNumber32(start, 28)) Refuse();
    // A plain header returns at level 0, one packed three times at level 3; a fourth packing is
    // refused.
    for (int level = 0; level < kMaxHeaderLevels; ++level) {
        HeaderBytes bytes(header);
        const uint8_t id = bytes.Byte();
        if (id == kHeader) return ReadHeader(bytes);
        if (id != kEncodedHeader) Refuse();
        const StreamsInfo packed = ReadStreamsInfo(bytes);
        // The coders in packed point into header, which is replaced only after the call has
        // finished with them.
        header = UnpackHeader(source, packed);
    }
    Refuse();
}

}  // namespace

bool HasSevenZipSignature(std::string_view head)
{
    return head.size() >= sizeof kSignature &&
           std::memcmp(head.data(), kSignature, sizeof kSignature) == 0;
}

SevenZipListing ReadSevenZipListing(ByteSource& source)
{
    SevenZipListing result;
    try {
        result = ReadListing(source);
    } catch (const Refusal& refusal) {
        return {{{}, refusal.why}, false};
    }
    // An archive holding nothing but folders ends up here as well.
    if (result.listing.entries.empty()) result.listing.problem = kEmptyArchive;
    return result;
}
