/*
 * Returns the bytes of a zip's wanted entry, or nothing. The directory header supplies the method,
 * sizes, CRC and place; the entry's local header is then read to learn where its data starts, and
 * the data is copied or inflated. The result is handed out only when its CRC equals the
 * directory's.
 */
#include "scan/zip_entry_data.h"

#include "base/deflate_codec.h"
#include "base/platform.h"
#include "base/romsift_error.h"
#include "scan/crc32.h"
#include "scan/zip_view.h"

namespace {

// Read as a little-endian number, this is the byte sequence 50 4B 03 04.
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr int kStored = 0;
constexpr int kDeflated = 8;

bool ReadExactly(ReadOnlyFile& file, std::string& bytes, uint64_t offset)
{
    // A short read counts as a failure; the caller sizes the string to the bytes it wants.
    return file.ReadAt(bytes.data(), bytes.size(), offset) == static_cast<int64_t>(bytes.size());
}

}  // namespace

std::optional<std::string> WantedEntryData(const std::string& zipPath,
                                           const std::string& extensionText, uint64_t limit)
{
    std::optional<WantedEntry> entry;
    try {
        entry = FindWantedEntry(zipPath, extensionText);
    } catch (const RomsiftError&) {
        return std::nullopt;
    }
    if (!entry) return std::nullopt;
    const std::string_view header = std::string_view(entry->tail).substr(entry->header);
    const bool encrypted = ZipNumber16(header, 8) & 1;
    const int method = static_cast<int>(ZipNumber16(header, 10));
    const uint32_t crc = ZipNumber32(header, 16);
    const uint32_t packedSize = ZipNumber32(header, 20);
    const uint32_t size = ZipNumber32(header, 24);
    const uint32_t localOffset = ZipNumber32(header, 42);
    // Refused before anything is allocated, so the limit also bounds the output buffer. A zip64
    // marker stands in for a value kept elsewhere and must not be used as a size or an offset.
    if (encrypted || (method != kStored && method != kDeflated) || size > limit ||
        packedSize == kZip64Marker || size == kZip64Marker || localOffset == kZip64Marker)
        return std::nullopt;

    ReadOnlyFile file;
    if (file.Open(zipPath) != 0) return std::nullopt;
    std::string local(kLocalHeaderSize, '\0');
    if (!ReadExactly(file, local, localOffset) || ZipNumber32(local, 0) != kLocalSignature)
        return std::nullopt;
    // The name and extra lengths come from the local header, whose extra field may differ from the
    // directory's. An entry at 0 with a 30-byte header, an 8-byte name and no extra field has its
    // data at 38. The sum is made in 64 bits so an offset near 4 GiB cannot wrap.
    const uint64_t dataOffset =
        uint64_t{localOffset} + kLocalHeaderSize + ZipNumber16(local, 26) + ZipNumber16(local, 28);
    // The directory's sizes decide what is read; a zip that claims more than it holds is damaged.
    if (dataOffset + packedSize > static_cast<uint64_t>(file.Size())) return std::nullopt;
    std::string packed(packedSize, '\0');
    if (!ReadExactly(file, packed, dataOffset)) return std::nullopt;

    std::optional<std::string> bytes;
    if (method == kStored) {
        // A stored entry is its own output, so unequal sizes leave bytes empty and the last check
        // returns nothing.
        if (packedSize == size) bytes = std::move(packed);
    } else {
        bytes.emplace(size, '\0');
        if (!InflateBuffer(packed.data(), packed.size(), bytes->data(), size)) return std::nullopt;
    }
    if (!bytes || Crc32Update(0, bytes->data(), bytes->size()) != crc) return std::nullopt;
    return bytes;
}
