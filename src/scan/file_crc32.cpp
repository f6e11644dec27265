#include "scan/file_crc32.h"

#include <new>

#include "platform/platform.h"
#include "zip/crc32.h"

namespace {
// The system copies file data faster into a page-aligned buffer than into one 16 bytes past a
// page boundary, which is where new[] puts a mebibyte: a warm-cache scan runs about a tenth
// faster (bench/run.sh).
constexpr std::align_val_t kBufferAlignment{4096};
// Half the buffer: the slice stays in the processor's cache, so the CRC runs on the bytes the read
// has just brought in instead of fetching them from memory again; smaller slices gained nothing
// and cost a system call each.
constexpr size_t kReadSlice = 512 * 1024;
}  // namespace

void CrcBuffer::AlignedDelete::operator()(unsigned char* data) const
{
    ::operator delete[](data, kBufferAlignment);
}

CrcBuffer::CrcBuffer()
    : m_data(static_cast<unsigned char*>(::operator new[](kCrcBufferSize, kBufferAlignment)))
{
}

std::string FileCrc32(const std::string& path, CrcBuffer* buffer, int* error, LayoutCrc* layout)
{
    const auto crc = FileCrc32Number(path, buffer, error, nullptr, nullptr, {}, layout);
    return crc ? CrcText(*crc) : kNoCrc;
}

std::optional<uint32_t> FileCrc32Number(const std::string& path, CrcBuffer* buffer, int* error,
                                        std::optional<FileStamp>* stamp, RomHashes* hashes,
                                        WantedDigests wanted, LayoutCrc* layout)
{
    ReadOnlyFile file;
    if (const int openError = file.Open(path, stamp)) {
        if (error) *error = openError;
        return std::nullopt;
    }
    if (!buffer) {
        // A mebibyte taken afresh for each file is mapped anew and faulted in page by page as the
        // file is read into it: a tenth of the time of an extraction, which reads every file back.
        thread_local CrcBuffer own;
        buffer = &own;
    }
    unsigned char* data = buffer->Data();
    const int64_t size = file.Size();
    int64_t total = 0;
    uint32_t crc = 0;
    std::optional<RomDigester> digester;
    if (hashes && wanted.Any()) digester.emplace(wanted);
    // Only a file whose first bytes show a layout pays for its plain rom's CRC.
    std::optional<PlainCrc> plain;
    for (;;) {
        const int64_t got = file.Read(data, kReadSlice);
        if (got < 0) {
            if (error) *error = file.LastError();
            return std::nullopt;
        }
        if (got == 0) break;
        if (layout && total == 0 && size >= 0)
            if (const RomLayout* found =
                    DetectLayout({data, static_cast<size_t>(got)}, static_cast<uint64_t>(size)))
                plain.emplace(*found, wanted);
        crc = Crc32Update(crc, data, static_cast<size_t>(got));
        if (digester) digester->Feed(data, static_cast<size_t>(got));
        if (plain) plain->Feed(data, static_cast<size_t>(got));
        total += got;
        // A file gives a short read only at its end: a small rom then costs one read, not two.
        if (got < static_cast<int64_t>(kReadSlice) && total == size) break;
    }
    if (hashes) {
        hashes->size = static_cast<uint64_t>(total);
        if (digester) digester->Finish(*hashes);
    }
    if (layout) *layout = plain && total == size ? plain->Result() : LayoutCrc{};
    return crc;
}
