// The gzip data ArchiveWalk reads a tar.gz or a gzip file through, directly and read ahead on a
// thread (first byte: the block size).
#include <zlib.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "archive/gzip_read_ahead.h"
#include "archive/gzip_stream.h"

namespace {

// Everything the reader gives, checking that no block is larger than asked; nothing on a problem.
template <typename Reader>
std::optional<std::string> Inflated(std::string_view bytes, size_t block, std::string& problem)
{
    MemoryByteSource source(bytes);
    Reader reader(source, block);
    std::string data;
    for (std::string_view got; !(got = reader.Next()).empty();) {
        if (got.size() > block) std::abort();
        data += got;
    }
    // The end stays the end.
    if (!reader.Next().empty()) std::abort();
    problem = reader.Problem();
    if (!problem.empty()) return std::nullopt;
    return data;
}

// What gzip -d makes of the bytes, by zlib: every member in turn, zeros after the last ignored.
std::optional<std::string> ZlibInflated(std::string_view bytes)
{
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) std::abort();
    std::string data;
    bool whole = !bytes.empty();
    for (size_t at = 0, members = 0; whole && at < bytes.size(); ++members) {
        if (members > 0 && bytes[at] == 0) {
            whole = bytes.find_first_not_of('\0', at) == std::string_view::npos;
            break;
        }
        inflateReset(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + at));
        z.avail_in = static_cast<uInt>(bytes.size() - at);
        int result = Z_OK;
        while (result == Z_OK) {
            char out[1 << 16];
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            result = inflate(&z, Z_NO_FLUSH);
            data.append(out, sizeof out - z.avail_out);
        }
        whole = result == Z_STREAM_END;
        at = bytes.size() - z.avail_in;
    }
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const size_t block = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string problem, problemInBigBlocks, problemReadAhead;
    const auto small = Inflated<GzipStream>(bytes, block, problem);
    // Where the blocks fall changes nothing, the data nor the reason; nor does the thread.
    if (Inflated<GzipStream>(bytes, GzipStream::kDefaultBlock, problemInBigBlocks) != small ||
        problemInBigBlocks != problem)
        std::abort();
    if (Inflated<GzipReadAhead>(bytes, block, problemReadAhead) != small ||
        problemReadAhead != problem)
        std::abort();
    // What reads well is what zlib reads, and nothing else.
    if (ZlibInflated(bytes) != small) std::abort();
    return 0;
}
