/*
 * Lists the files of an archive and gets one rom's name, size or bytes out of it, choosing a
 * reader by archive kind. ListArchiveAs is the dispatcher: it takes names, CRCs and sizes from
 * headers or trailers where they suffice, and otherwise unpacks everything through ArchiveWalk.
 * ArchivedRomData then uses that listing twice, to find the wanted file's position for a second
 * walk and to check the size and CRC of the bytes it unpacks. Zips, and paths of no archive kind,
 * go to the zip functions instead.
 */
#include "archive/archive_listing.h"

#include <optional>

#include "archive/archive_walk.h"
#include "archive/gzip_trailer.h"
#include "archive/seven_zip_header.h"
#include "text/path_text.h"
#include "text/romsift_error.h"
#include "zip/crc32.h"
#include "zip/zip_entry_data.h"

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
        // The size starts at 0 because ReadEntryData adds each block's length to it. The name can
        // be moved out, since Next assigns the whole of `walked` again.
        ZipDirectoryEntry entry{std::move(walked.name), 0, 0};
        // A failed read leaves a problem, which gives no listing.
        const auto crc =
            ReadEntryData(walk, buffer, entry.size, [](const char*, size_t) { return true; });
        if (crc) entry.crc = *crc;
        entries.push_back(std::move(entry));
    }
    // All or nothing: a problem at a late entry also drops the files already hashed.
    if (!walk.Problem().empty()) return {{}, walk.Problem()};
    if (entries.empty()) return {{}, kEmptyArchive};
    return {std::move(entries), {}};
}

// The archive's first file whose extension is one of the format's.
std::optional<ZipDirectoryEntry> WantedFile(const std::string& path,
                                            const std::string& extensionText)
{
    // The loop keeps the temporary listing alive while it runs, so the entry is moved out before
    // the listing is destroyed.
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
            // One full read replaces the whole listing here, rather than filling in single CRCs.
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

const ZipDirectoryEntry* ListedArchiveEntry(const ArchiveListing& listing, ArchiveKind kind,
                                            const std::string& extensionText)
{
    // The result points into `listing`, which must outlive it. With one gzip entry the extension
    // is not looked at.
    if (kind == ArchiveKind::Gzip && listing.entries.size() == 1) return &listing.entries.front();
    return WantedDirectoryEntry(listing.entries, extensionText);
}

std::optional<std::string> ArchivedRomData(const std::string& path, ArchiveKind kind,
                                           const std::string& extensionText, uint64_t limit)
{
    if (kind == ArchiveKind::Zip || kind == ArchiveKind::None)
        return WantedEntryData(path, extensionText, limit);
    try {
        const ArchiveListing listing = ListArchiveAs(path, kind);
        const ZipDirectoryEntry* wanted = ListedArchiveEntry(listing, kind, extensionText);
        // Checked before the buffer is allocated, so a listed size above the limit costs no
        // memory.
        if (!wanted || wanted->size > limit) return std::nullopt;
        ArchiveWalk walk(path, kind == ArchiveKind::Gzip ? wanted->name : "");
        // The listing leaves out folders and links, so the wanted file is the n-th file walked.
        size_t files = static_cast<size_t>(wanted - listing.entries.data());
        WalkedEntry walked;
        while (walk.Next(walked)) {
            // The count drops only for files, as the kind is tested first. For index 2, the files
            // walked see 2, 1 and 0, and the third is taken.
            if (walked.kind != WalkedEntry::Kind::File || files-- != 0) continue;
            std::string data(wanted->size, '\0');
            size_t filled = 0;
            // A read may give fewer bytes than asked, so it repeats until the buffer is full, the
            // data ends or a problem comes.
            for (int64_t got; filled < data.size() &&
                              (got = walk.Read(data.data() + filled, data.size() - filled)) > 0;)
                filled += static_cast<size_t>(got);
            char extra = 0;
            // The one-byte read past the listed size must give 0: a 1 means the data is longer
            // than listed, a -1 that the walk failed at its end.
            if (filled != data.size() || walk.Read(&extra, 1) != 0) return std::nullopt;
            if (Crc32Update(0, data.data(), data.size()) != wanted->crc) return std::nullopt;
            return data;
        }
    } catch (const RomsiftError&) {
    }
    // Reached when the walk ends before the wanted file, or when listing or opening threw
    // RomsiftError.
    return std::nullopt;
}
