/*
 * Copies the cached rows below one folder into memory, then answers lookups from that copy without
 * touching the database. ReadSnapshot fills flat arrays in path order: a record per file, one
 * string of names, and the zip entries with their digests. The CRC, entry and digest lookups go
 * through Find, which needs both the path and the file's stamp to match. A record with a CRC is a
 * plain file, one without is a zip.
 */
#include <algorithm>

#include "storage/crc_cache.h"
#include "storage/sqlite_statement.h"

namespace {

constexpr char kFilesBelow[] =
    "SELECT path, size, modified_ns, inode, changed_ns, crc, sha1, md5 FROM files "
    "WHERE path >= ?1 AND path < ?2 ORDER BY path";
constexpr char kEntriesBelow[] =
    "SELECT path, name, crc, size, sha1, md5 FROM zip_entries WHERE path >= ?1 AND path < ?2 "
    "ORDER BY path, position";

}  // namespace

CrcCacheSnapshot CrcCache::ReadSnapshot(const std::string& prefix)
{
    // Every path that begins with the prefix sorts from the prefix up to the prefix with its last
    // byte one higher.
    std::string end = prefix;
    // For "/roms/" the end is "/roms0", as '0' follows '/'. A last byte of 0xFF would wrap to 0x00
    // and leave an empty range, so a byte is appended instead.
    if (end.empty() || static_cast<unsigned char>(end.back()) == 0xFF)
        end.push_back('\xFF');
    else
        end.back() = static_cast<char>(end.back() + 1);
    CrcCacheSnapshot snapshot;
    snapshot.m_folder = prefix;
    // One transaction shows both queries the same state of the database: another program's write
    // cannot fall between the files and their entries.
    Transaction("BEGIN", [&] {
        Statement files = Use(kFilesBelow);
        // Bound as blobs, the bounds compare with the stored paths byte by byte, the same order
        // the string_view comparisons below rely on.
        files.Bind(1, prefix).Bind(2, end);
        while (files.Step()) {
            const std::string_view name = files.Bytes(0).substr(prefix.size());
            CrcCacheSnapshot::Known& known = snapshot.m_files.emplace_back();
            // An offset, not a view: m_names may move its bytes as it grows.
            known.nameAt = snapshot.m_names.size();
            known.nameSize = name.size();
            snapshot.m_names.append(name);
            known.stamp = StampOf(files, 1);
            if (!files.Null(5)) known.crc = static_cast<uint32_t>(files.Number(5));
            known.digests.sha1 = files.DigestAt<Sha1Digest>(6);
            known.digests.md5 = files.DigestAt<Md5Digest>(7);
        }
        // Both lists are in the order of the paths: each zip's entries are matched to it
        // as the two are walked side by side.
        Statement entries = Use(kEntriesBelow);
        entries.Bind(1, prefix).Bind(2, end);
        size_t zip = 0;
        while (entries.Step()) {
            const std::string_view name = entries.Bytes(0).substr(prefix.size());
            while (zip < snapshot.m_files.size() && snapshot.NameOf(snapshot.m_files[zip]) < name)
                ++zip;
            if (zip == snapshot.m_files.size()) break;
            CrcCacheSnapshot::Known& known = snapshot.m_files[zip];
            // Entries without a file row, or under a row that has a CRC, are left out.
            if (snapshot.NameOf(known) != name || known.crc) continue;
            // A zip's entries arrive together, so a start and a count describe them: zips with 3
            // and 2 entries start at 0 and 3.
            if (known.entryCount++ == 0) known.entriesAt = snapshot.m_entries.size();
            snapshot.m_entries.push_back({std::string(entries.Bytes(1)),
                                          static_cast<uint32_t>(entries.Number(2)),
                                          static_cast<uint64_t>(entries.Number(3))});
            // Pushed in step with m_entries, so one index serves both.
            snapshot.m_entryDigests.push_back(
                {std::nullopt, entries.DigestAt<Sha1Digest>(4), entries.DigestAt<Md5Digest>(5)});
        }
    });
    return snapshot;
}

const CrcCacheSnapshot::Known* CrcCacheSnapshot::Named(std::string_view path) const
{
    if (!path.starts_with(m_folder)) return nullptr;
    const std::string_view name = path.substr(m_folder.size());
    const auto found = std::lower_bound(
        m_files.begin(), m_files.end(), name,
        [this](const Known& known, std::string_view wanted) { return NameOf(known) < wanted; });
    // The search stops at the first name not below the wanted one, which may be another file's.
    return found != m_files.end() && NameOf(*found) == name ? &*found : nullptr;
}

const CrcCacheSnapshot::Known* CrcCacheSnapshot::Find(std::string_view path,
                                                      const FileStamp& stamp) const
{
    const Known* known = Named(path);
    return known && known->stamp.SameFile(stamp) ? known : nullptr;
}

std::optional<uint32_t> CrcCacheSnapshot::FileCrc(std::string_view path,
                                                  const FileStamp& stamp) const
{
    const Known* known = Find(path, stamp);
    return known ? known->crc : std::nullopt;
}

// Nothing means unknown, changed or a plain file; a known zip without entries gives an empty span.
// The span points into this snapshot and must not outlive it.
std::optional<std::span<const ZipDirectoryEntry>> CrcCacheSnapshot::ZipEntries(
    std::string_view path, const FileStamp& stamp) const
{
    const Known* known = Find(path, stamp);
    if (!known || known->crc) return std::nullopt;
    return std::span(m_entries).subspan(known->entriesAt, known->entryCount);
}

RomHashes CrcCacheSnapshot::FileDigests(std::string_view path, const FileStamp& stamp) const
{
    const Known* known = Find(path, stamp);
    return known && known->crc ? known->digests : RomHashes{};
}

RomHashes CrcCacheSnapshot::ZipEntryDigests(std::string_view path, const FileStamp& stamp,
                                            size_t position) const
{
    const Known* known = Find(path, stamp);
    // A position past the count would reach the next zip's digests.
    if (!known || known->crc || position >= known->entryCount) return {};
    return m_entryDigests[known->entriesAt + position];
}
