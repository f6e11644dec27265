#include "scan/file_crc32.h"

#include <algorithm>

#include "app/platform.h"
#include "scan/crc32.h"

namespace {
// Reading in slices that stay in the processor's cache lets the CRC run on bytes
// that the read has just brought in, instead of fetching a whole mebibyte from memory again.
constexpr size_t kReadSlice = 128 * 1024;
}  // namespace

CrcBuffer::CrcBuffer() : m_data(new unsigned char[kCrcBufferSize]) {}

std::string FileCrc32(const std::string& path, CrcBuffer* buffer)
{
    ReadOnlyFile file;
    if (file.Open(path) != 0) return kNoCrc;
    std::unique_ptr<CrcBuffer> owned;
    if (!buffer) {
        owned = std::make_unique<CrcBuffer>();
        buffer = owned.get();
    }
    unsigned char* data = buffer->Data();
    const int64_t size = file.Size();
    int64_t total = 0;
    uint32_t crc = 0;
    for (;;) {
        const int64_t got = file.Read(data, kReadSlice);
        if (got < 0) return kNoCrc;
        if (got == 0) break;
        crc = Crc32Update(crc, data, static_cast<size_t>(got));
        total += got;
        // A file gives a short read only at its end: a small rom then costs one read, not two.
        if (got < static_cast<int64_t>(kReadSlice) && total == size) break;
    }
    return CrcText(crc);
}
