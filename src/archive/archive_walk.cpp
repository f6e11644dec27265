#include "archive/archive_walk.h"

#include <archive.h>
#include <archive_entry.h>

#include "archive/archive_listing.h"

namespace {

constexpr size_t kReadBlock = 1u << 16;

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

ArchiveWalk::ArchiveWalk(const std::string& path, std::string singleFileName)
    : m_archive(archive_read_new()), m_singleFileName(std::move(singleFileName))
{
    if (!m_archive) {
        m_problem = kDamagedArchive;
        return;
    }
    archive_read_support_filter_all(m_archive);
    if (!m_singleFileName.empty()) {
        archive_read_support_format_raw(m_archive);
    } else {
        archive_read_support_format_7zip(m_archive);
        archive_read_support_format_rar(m_archive);
        archive_read_support_format_rar5(m_archive);
        archive_read_support_format_tar(m_archive);
    }
    if (archive_read_open_filename(m_archive, path.c_str(), kReadBlock) != ARCHIVE_OK) Fail();
}

ArchiveWalk::~ArchiveWalk()
{
    if (m_archive) archive_read_free(m_archive);
}

bool ArchiveWalk::Fail()
{
    if (m_problem.empty()) {
        const char* text = archive_error_string(m_archive);
        m_problem = text && *text ? std::string(kDamagedArchive) + ": " + text : kDamagedArchive;
    }
    return false;
}

bool ArchiveWalk::Next(WalkedEntry& walked)
{
    if (!m_problem.empty()) return false;
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(m_archive, &entry);
    if (status == ARCHIVE_EOF) return false;
    if (status < ARCHIVE_WARN) return Fail();
    if (archive_entry_is_encrypted(entry)) {
        m_problem = kEncryptedArchive;
        return false;
    }
    if (!m_singleFileName.empty())
        walked = {m_singleFileName, WalkedEntry::Kind::File, {}};
    else
        walked = {NameOf(entry), KindOf(entry), {}};
    if (archive_entry_mtime_is_set(entry)) walked.modified = archive_entry_mtime(entry);
    return true;
}

int64_t ArchiveWalk::Read(char* buffer, size_t size)
{
    if (!m_problem.empty()) return -1;
    const la_ssize_t got = archive_read_data(m_archive, buffer, size);
    if (got < 0) {
        Fail();
        return -1;
    }
    return got;
}
