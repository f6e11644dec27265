#include "archive/archive_listing.h"

#include "archive/archive_kind.h"
#include "archive/archive_walk.h"
#include "archive/gzip_trailer.h"
#include "archive/seven_zip_header.h"
#include "text/path_text.h"
#include "zip/crc32.h"

namespace {

// Lists each file of the archive with the CRC and size of the data libarchive unpacks.
class HashingWalker final : public ArchiveWalker {
public:
    bool Begin(const WalkedEntry& entry) override
    {
        if (entry.kind != WalkedEntry::Kind::File) return false;
        entries.push_back({entry.name, 0, 0});
        return true;
    }
    void Data(std::string_view bytes) override
    {
        ZipDirectoryEntry& entry = entries.back();
        entry.crc = Crc32Update(entry.crc, bytes.data(), bytes.size());
        entry.size += bytes.size();
    }
    void End() override {}

    std::vector<ZipDirectoryEntry> entries;
};

ArchiveListing ListByReading(const std::string& path)
{
    // The file layer's own error for a file that cannot be opened, as for any other archive.
    FileByteSource{path};
    HashingWalker walker;
    std::string problem = WalkArchive(path, walker);
    if (!problem.empty()) return {{}, std::move(problem)};
    if (walker.entries.empty()) return {{}, kEmptyArchive};
    return {std::move(walker.entries), {}};
}

}  // namespace

ArchiveListing ListArchive(const std::string& path)
{
    switch (ArchiveKindOf(path)) {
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
