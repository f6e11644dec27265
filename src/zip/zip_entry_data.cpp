/*
 * Reads one entry of a zip into memory and returns it only when its size and CRC-32 agree with the
 * central directory. The directory header found by FindWantedEntry supplies method, sizes, CRC and
 * offset; the local header serves only to find where the data begins. UnreadEntryReason holds the
 * rules for what can be read, and WantedEntryData applies them before it opens the file for the
 * data.
 */
#include "zip/zip_entry_data.h"

#include "platform/platform.h"
#include "text/romsift_error.h"
#include "zip/crc32.h"
#include "zip/deflate_codec.h"
#include "zip/zip_view.h"

namespace {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr int kStored = 0;
constexpr int kDeflated = 8;

// The string's length says how much to read, so the caller sizes it first; a short read counts as
// failure.
bool ReadExactly(ReadOnlyFile& file, std::string& bytes, uint64_t offset)
{
    return file.ReadAt(bytes.data(), bytes.size(), offset) == static_cast<int64_t>(bytes.size());
}

std::string MethodName(int method)
{
    switch (method) {
        case 9:
            return "Deflate64";
        case 12:
            return "bzip2";
        case 14:
            return "LZMA";
        case 93:
            return "Zstandard";
        case 95:
            return "XZ";
        case 98:
            return "PPMd";
        default:
            return "method " + std::to_string(method);
    }
}

}  // namespace

// Reads header fields up to byte 45, so the header must have its full 46 fixed bytes. The first
// reason that applies wins: an encrypted bzip2 entry is "encrypted".
std::string UnreadEntryReason(std::string_view header, uint64_t limit)
{
    // WinZip's AES encryption stands in the method field (99) as well as in the flag.
    if ((ZipNumber16(header, 8) & 1) != 0 || ZipNumber16(header, 10) == 99) return "encrypted";
    const int method = static_cast<int>(ZipNumber16(header, 10));
    if (method != kStored && method != kDeflated) return "compressed with " + MethodName(method);
    if (ZipNumber32(header, 20) == kZip64Marker || ZipNumber32(header, 24) == kZip64Marker ||
        ZipNumber32(header, 42) == kZip64Marker)
        return "a zip64 entry";
    // The shift turns bytes into whole MiB: a limit of 268435456 reads as 256.
    if (ZipNumber32(header, 24) > limit)
        return "larger than " + std::to_string(limit >> 20) + " MiB";
    return {};
}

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
    // A view into `entry->tail`, valid only while `entry` is left alone.
    const std::string_view header = std::string_view(entry->tail).substr(entry->header);
    if (!UnreadEntryReason(header, limit).empty()) return std::nullopt;
    const int method = static_cast<int>(ZipNumber16(header, 10));
    const uint32_t crc = ZipNumber32(header, 16);
    const uint32_t packedSize = ZipNumber32(header, 20);
    const uint32_t size = ZipNumber32(header, 24);
    const uint32_t localOffset = ZipNumber32(header, 42);

    ReadOnlyFile file;
    if (file.Open(zipPath) != 0) return std::nullopt;
    std::string local(kLocalHeaderSize, '\0');
    if (!ReadExactly(file, local, localOffset) || ZipNumber32(local, 0) != kLocalSignature)
        return std::nullopt;
    // The name and extra field lengths come from the local header, as its extra field may differ
    // in length from the directory's. With the header at 100, an 8-byte name and no extra field,
    // the data begins at 138. The 64-bit sum cannot wrap for offsets near 4 GiB.
    const uint64_t dataOffset =
        uint64_t{localOffset} + kLocalHeaderSize + ZipNumber16(local, 26) + ZipNumber16(local, 28);
    // The directory's sizes decide what is read; a zip that claims more than it holds is damaged.
    if (dataOffset + packedSize > static_cast<uint64_t>(file.Size())) return std::nullopt;
    std::string packed(packedSize, '\0');
    if (!ReadExactly(file, packed, dataOffset)) return std::nullopt;

    std::optional<std::string> bytes;
    if (method == kStored) {
        if (packedSize == size) bytes = std::move(packed);
    } else {
        // `size` has passed the limit check above, so a header cannot ask for a larger buffer
        // here.
        bytes.emplace(size, '\0');
        if (!InflateBuffer(packed.data(), packed.size(), bytes->data(), size)) return std::nullopt;
    }
    // `bytes` is still empty when a stored entry's two sizes differ.
    if (!bytes || Crc32Update(0, bytes->data(), bytes->size()) != crc) return std::nullopt;
    return bytes;
}
