#include "scan/rom_hashes_of_file.h"

#include "archive/archive_listing.h"
#include "platform/file_stamp.h"
#include "platform/platform.h"
#include "romdb/rom_layout.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "zip/zip_entry_data.h"
#include "zip/zip_view.h"

bool DigestZippedRom(const std::string& zipPath, ArchiveKind kind, const std::string& extensionText,
                     WantedDigests wanted, RomHashes& hashes)
{
    const auto bytes = ArchivedRomData(zipPath, kind, extensionText, kZippedRomLimit);
    if (!bytes) return false;
    hashes.size = bytes->size();
    DigestBytes(wanted, bytes->data(), bytes->size(), hashes);
    return true;
}

namespace {

// Whether the file's first bytes and size show a known layout: only then can a row list it by
// another CRC than its own, and only then must its size be read from its content.
bool MayBeInLayout(const std::string& path)
{
    ReadOnlyFile file;
    if (file.Open(path) != 0 || file.Size() < 0) return false;
    unsigned char head[kLayoutHeadBytes];
    const int64_t got = file.Read(head, sizeof head);
    return got > 0 && DetectLayout({head, static_cast<size_t>(got)},
                                   static_cast<uint64_t>(file.Size())) != nullptr;
}

}  // namespace

std::optional<RomHashes> RomHashesOfFile(const std::string& path, const std::string& extensionText,
                                         WantedDigests wanted, CrcBuffer* buffer,
                                         std::string_view listedCrc)
{
    return RomHashesOf(path, ArchiveKindOf(path), extensionText, wanted, buffer, listedCrc);
}

std::optional<RomHashes> RomHashesOf(const std::string& path, ArchiveKind kind,
                                     const std::string& extensionText, WantedDigests wanted,
                                     CrcBuffer* buffer, std::string_view listedCrc)
{
    RomHashes hashes;
    if (kind != ArchiveKind::None) {
        if (wanted.Any()) {
            if (!DigestZippedRom(path, kind, extensionText, wanted, hashes)) return std::nullopt;
            return hashes;
        }
        try {
            const ArchiveListing listing = ListArchiveAs(path, kind);
            const ZipDirectoryEntry* entry = ListedArchiveEntry(listing, kind, extensionText);
            if (!entry) return std::nullopt;
            hashes.size = entry->size;
            return hashes;
        } catch (const RomsiftError&) {
            return std::nullopt;
        }
    }
    // A file read for its digests shows its layout on the way; only a file whose size is all
    // that is wanted has its first bytes looked at on their own.
    if (!wanted.Any() && (listedCrc.empty() || !MayBeInLayout(path))) {
        const auto stamp = StampOfFile(path);
        if (!stamp) return std::nullopt;
        hashes.size = static_cast<uint64_t>(stamp->size);
        return hashes;
    }
    LayoutCrc layout;
    const auto crc = FileCrc32Number(path, buffer, nullptr, nullptr, &hashes, wanted,
                                     listedCrc.empty() ? nullptr : &layout);
    if (!crc) return std::nullopt;
    if (CrcText(*crc) != listedCrc && layout.layout && CrcText(layout.plainCrc) == listedCrc)
        return layout.plain;
    return hashes;
}
