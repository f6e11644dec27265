#include "archive/archive_walk.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <vector>

#include "archive/archive_listing.h"

namespace {

constexpr size_t kReadBlock = 1u << 16;
constexpr size_t kDataBlock = 1u << 20;

using ArchiveHandle = std::unique_ptr<archive, decltype(&archive_read_free)>;

std::string ErrorOf(archive* reader)
{
    const char* text = archive_error_string(reader);
    return text && *text ? std::string(kDamagedArchive) + ": " + text : kDamagedArchive;
}

WalkedEntry::Kind KindOf(archive_entry* entry)
{
    if (archive_entry_hardlink(entry)) return WalkedEntry::Kind::Link;
    switch (archive_entry_filetype(entry)) {
        case AE_IFREG:
            return WalkedEntry::Kind::File;
        case AE_IFDIR:
            return WalkedEntry::Kind::Folder;
        case AE_IFLNK:
            return WalkedEntry::Kind::Link;
        default:
            return WalkedEntry::Kind::Other;
    }
}

std::string NameOf(archive_entry* entry)
{
    const char* name = archive_entry_pathname_utf8(entry);
    if (!name) name = archive_entry_pathname(entry);
    return name ? name : "";
}

}  // namespace

std::string WalkArchive(const std::string& path, ArchiveWalker& walker, const WalkFormat& format)
{
    const ArchiveHandle reader(archive_read_new(), &archive_read_free);
    if (!reader) return kDamagedArchive;
    archive* a = reader.get();
    archive_read_support_filter_all(a);
    if (format.singleFile) {
        archive_read_support_format_raw(a);
    } else {
        archive_read_support_format_7zip(a);
        archive_read_support_format_rar(a);
        archive_read_support_format_rar5(a);
        archive_read_support_format_tar(a);
    }
    if (archive_read_open_filename(a, path.c_str(), kReadBlock) != ARCHIVE_OK) return ErrorOf(a);
    std::vector<char> buffer(kDataBlock);
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(a, &entry);
        if (status == ARCHIVE_EOF) return {};
        if (status < ARCHIVE_WARN) return ErrorOf(a);
        if (archive_entry_is_encrypted(entry)) return kEncryptedArchive;
        WalkedEntry walked{format.singleFile ? format.singleFileName : NameOf(entry),
                           format.singleFile ? WalkedEntry::Kind::File : KindOf(entry)};
        if (!walker.Begin(walked)) {
            if (archive_read_data_skip(a) < ARCHIVE_WARN) return ErrorOf(a);
            continue;
        }
        for (;;) {
            const la_ssize_t got = archive_read_data(a, buffer.data(), buffer.size());
            if (got < 0) return ErrorOf(a);
            if (got == 0) break;
            walker.Data(std::string_view(buffer.data(), static_cast<size_t>(got)));
        }
        walker.End();
    }
}
