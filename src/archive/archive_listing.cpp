#include "archive/archive_listing.h"

#include <optional>

#include "archive/archive_walk.h"
#include "archive/gzip_trailer.h"
#include "archive/seven_zip_header.h"
#include "text/path_text.h"
#include "zip/crc32.h"

namespace {

constexpr size_t kHashBlock = 1u << 20;

// Lists each file of the archive with the CRC and size of the data libarchive unpacks.
ArchiveListing ListByReading(const std::string& path)
{
    // The file layer's own error for a file that cannot be opened, as for any other archive.
    FileByteSource{path};
    ArchiveWalk walk(path);
    std::vector<ZipDirectoryEntry> entries;
    std::vector<char> buffer(kHashBlock);
    WalkedEntry walked;
    while (walk.Next(walked)) {
        if (walked.kind != WalkedEntry::Kind::File) continue;
        ZipDirectoryEntry entry{std::move(walked.name), 0, 0};
        for (int64_t got; (got = walk.Read(buffer.data(), buffer.size())) > 0;) {
            entry.crc = Crc32Update(entry.crc, buffer.data(), static_cast<size_t>(got));
            entry.size += static_cast<uint64_t>(got);
        }
        entries.push_back(std::move(entry));
    }
    if (!walk.Problem().empty()) return {{}, walk.Problem()};
    if (entries.empty()) return {{}, kEmptyArchive};
    return {std::move(entries), {}};
}

// The archive's first file whose extension is one of the format's.
std::optional<ZipDirectoryEntry> WantedFile(const std::string& path,
                                            const std::string& extensionText)
{
    for (ZipDirectoryEntry& entry : ListArchive(path).entries)
        if (IsWantedEntryName(entry.name, extensionText)) return std::move(entry);
    return std::nullopt;
}

// Whether the path is read as RomSizeText and ZipEntryName read it: a zip or no archive.
bool ReadAsZipView(const std::string& path)
{
    const ArchiveKind kind = ArchiveKindOf(path);
    return kind == ArchiveKind::Zip || kind == ArchiveKind::None;
}

}  // namespace

ArchiveListing ListArchive(const std::string& path)
{
    return ListArchiveAs(path, ArchiveKindOf(path));
}

ArchiveListing ListArchiveAs(const std::string& path, ArchiveKind kind)
{
    switch (kind) {
        case ArchiveKind::SevenZip: {
            FileByteSource source(path);
            SevenZipListing header = ReadSevenZipListing(source);
            if (header.crcsMissing) return ListByReading(path);
            return std::move(header.listing);
        }
        case ArchiveKind::Gzip: {
            FileByteSource source(path);
            return ReadGzipListing(source, FileNamePart(path));
        }
        case ArchiveKind::Rar:
        case ArchiveKind::Tar:
            return ListByReading(path);
        case ArchiveKind::Zip:
        case ArchiveKind::None:
            break;
    }
    return ListZipDirectory(path);
}

std::string ListedRomSizeText(const std::string& path, const std::string& extensionText)
{
    if (ReadAsZipView(path)) return RomSizeText(path, extensionText);
    const auto wanted = WantedFile(path, extensionText);
    return wanted ? std::to_string(wanted->size) : kZipEntryError;
}

std::string ArchivedRomName(const std::string& path, const std::string& extensionText)
{
    if (ReadAsZipView(path)) return ZipEntryName(path, extensionText);
    const auto wanted = WantedFile(path, extensionText);
    return wanted ? wanted->name : kZipEntryError;
}
