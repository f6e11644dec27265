#include "archive/archive_walk.h"

#include <archive.h>
#include <archive_entry.h>

#include "archive/archive_listing.h"
#include "archive/byte_source.h"
#include "archive/gzip_format.h"
#include "archive/gzip_read_ahead.h"
#include "text/romsift_error.h"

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

// The inflated gzip data libarchive reads, block by block; a problem of the gzip data or of the
// file is kept here, for libarchive only hears that the read failed.
struct ArchiveWalk::GzipFeed {
    explicit GzipFeed(std::unique_ptr<FileByteSource> source) : file(std::move(source)), data(*file)
    {
    }

    static la_ssize_t Read(archive*, void* client, const void** buffer)
    {
        auto& feed = *static_cast<GzipFeed*>(client);
        try {
            const std::string_view block = feed.data.Next();
            if (!feed.data.Problem().empty()) {
                feed.problem = feed.data.Problem();
                return ARCHIVE_FATAL;
            }
            *buffer = block.data();
            return static_cast<la_ssize_t>(block.size());
        } catch (const RomsiftError& error) {
            feed.problem = error.what();
            return ARCHIVE_FATAL;
        }
    }

    std::unique_ptr<FileByteSource> file;
    GzipReadAhead data;
    std::string problem;
};

ArchiveWalk::ArchiveWalk(const std::string& path, std::string singleFileName)
    : m_archive(archive_read_new()), m_singleFileName(std::move(singleFileName))
{
    if (!m_archive) {
        m_problem = kDamagedArchive;
        return;
    }
    if (!m_singleFileName.empty()) {
        archive_read_support_format_raw(m_archive);
    } else {
        archive_read_support_format_7zip(m_archive);
        archive_read_support_format_rar(m_archive);
        archive_read_support_format_rar5(m_archive);
        archive_read_support_format_tar(m_archive);
    }
    try {
        // Opened once: its first bytes tell gzip data, which is then read from it.
        auto source = std::make_unique<FileByteSource>(path);
        if (source->Read(0, kGzipMagic.size()) == kGzipMagic)
            m_gzip = std::make_unique<GzipFeed>(std::move(source));
    } catch (const RomsiftError& error) {
        m_problem = error.what();
        return;
    }
    // With no filter, libarchive takes the inflated data as it comes: a gzip file holding a rom
    // that itself starts like compressed data is not unpacked twice.
    int opened = ARCHIVE_OK;
    if (m_gzip) {
        opened = archive_read_open(m_archive, m_gzip.get(), nullptr, GzipFeed::Read, nullptr);
    } else {
        archive_read_support_filter_all(m_archive);
        opened = archive_read_open_filename(m_archive, path.c_str(), kReadBlock);
    }
    if (opened != ARCHIVE_OK) Fail();
}

ArchiveWalk::~ArchiveWalk()
{
    if (m_archive) archive_read_free(m_archive);
}

bool ArchiveWalk::Fail()
{
    if (m_problem.empty() && m_gzip && !m_gzip->problem.empty()) m_problem = m_gzip->problem;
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
    if (status == ARCHIVE_EOF) return EndOfArchive();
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

// A tar ends before its gzip data does (the end blocks, the padding): the rest is inflated too,
// so that every trailer is checked and nothing after the tar goes unseen.
bool ArchiveWalk::EndOfArchive()
{
    if (!m_gzip) return false;
    const void* block = nullptr;
    while (GzipFeed::Read(m_archive, m_gzip.get(), &block) > 0) {
    }
    if (!m_gzip->problem.empty()) m_problem = m_gzip->problem;
    return false;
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
