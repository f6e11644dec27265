/*
 * Stores the CRCs and digests of files already read in two SQLite tables, one row per file and one
 * per zip entry, and gives them back while the file's stamp still matches. New results gather in
 * m_kept and are written in batches; FileCrc, Snapshot and Info flush first, so they see them too.
 * Rows are read and written inside Guarded, which holds the mutex and turns the cache off on an
 * SQLite error. Changes to the rows also run inside Write, so a step is stored whole or not at
 * all.
 */
#include "storage/crc_cache.h"

#include <filesystem>

#include "platform/file_system_kind.h"
#include "platform/platform.h"
#include "storage/sqlite_statement.h"

namespace {

// Kept entries written in one transaction.
constexpr size_t kBatchSize = 2000;

// A zip's row in files has no CRC; its entries are in zip_entries.
constexpr char kFindFile[] =
    "SELECT path, size, modified_ns, inode, changed_ns FROM files WHERE path = ?1";
// The stamp starts at column 1 and the CRC is column 5, which the reading code relies on.
constexpr char kFindFileCrc[] =
    "SELECT path, size, modified_ns, inode, changed_ns, crc FROM files WHERE path = ?1";
constexpr char kPutFile[] =
    "INSERT OR REPLACE INTO files(path, size, modified_ns, inode, changed_ns, crc, sha1, md5) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
// A plain INSERT, unlike the one for files, so WriteKept removes the path's old entries first.
constexpr char kPutEntry[] =
    "INSERT INTO zip_entries(path, position, name, crc, size, sha1, md5) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)";
constexpr char kDropFile[] = "DELETE FROM files WHERE path = ?1";
constexpr char kDropEntries[] = "DELETE FROM zip_entries WHERE path = ?1";
// The CRC and digests are not named, so they stay with the row under its new path.
constexpr char kMoveFile[] =
    "UPDATE files SET path = ?2, size = ?3, modified_ns = ?4, inode = ?5, changed_ns = ?6 "
    "WHERE path = ?1";
constexpr char kMoveEntries[] = "UPDATE zip_entries SET path = ?2 WHERE path = ?1";
constexpr char kCountFiles[] = "SELECT count(*) FROM files";
constexpr char kCountEntries[] = "SELECT count(*) FROM zip_entries";

// A missing file counts as 0 bytes, as the write-ahead log may be absent.
int64_t FileSizeOr0(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<int64_t>(size);
}

}  // namespace

// Reads four columns in the order the SELECTs list them. SQLite integers are signed, so the inode
// is cast back to unsigned. The device and settled are not stored and keep their defaults.
FileStamp CrcCache::StampOf(const Statement& row, int first)
{
    FileStamp stamp;
    stamp.size = row.Number(first);
    stamp.modifiedNs = row.Number(first + 1);
    stamp.inode = static_cast<uint64_t>(row.Number(first + 2));
    stamp.changedNs = row.Number(first + 3);
    return stamp;
}

std::string CrcCache::PathIn(const std::string& folder)
{
    return (std::filesystem::path(folder) / kFileName).string();
}

CrcCache::CrcCache(const std::string& folder) : m_path(PathIn(folder))
{
    Open();
}

CrcCache::~CrcCache()
{
    // Must come before Close, while the database can still be written.
    Flush();
    Close();
}

CrcCache::Statement CrcCache::Use(const char* sql)
{
    // Compares addresses, not text, so callers pass the constants above. Handles for the same
    // constant share one prepared statement and should not be stepped side by side.
    for (const auto& [text, statement] : m_statements)
        if (text == sql) return Statement(m_db, statement);
    sqlite3_stmt* statement = nullptr;
    if (const int code =
            sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr))
        ThrowSqliteError(m_db, code);
    m_statements.emplace_back(sql, statement);
    return Statement(m_db, statement);
}

void CrcCache::Transaction(const char* begin, const std::function<void()>& step)
{
    ExecSql(m_db, begin);
    try {
        step();
        // Inside the try, so a COMMIT that fails is rolled back as well.
        ExecSql(m_db, "COMMIT");
    } catch (...) {
        // Called directly with its result ignored, so a failing ROLLBACK cannot replace the error
        // being rethrown.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void CrcCache::Write(const std::function<void()>& step)
{
    // IMMEDIATE takes the write lock at the start, so Moved, which reads before it writes, cannot
    // lose the lock to another program in between.
    Transaction("BEGIN IMMEDIATE", step);
}

// When the cache is off or the step fails, the caller gets an empty value: no CRC, an empty
// snapshot, zero counts. Exceptions other than SqliteError pass through.
template <typename Step>
auto CrcCache::Guarded(Step step) -> decltype(step())
{
    const std::lock_guard lock(m_mutex);
    try {
        if (!m_off) return step();
    } catch (const SqliteError& error) {
        // By now unwinding has destroyed the step's statement handles, so TurnOff can close the
        // database.
        TurnOff(error.code, error.text);
    }
    if constexpr (!std::is_void_v<decltype(step())>) return {};
}

void CrcCache::TurnOff(int code, const std::string& text)
{
    m_off = true;
    m_kept.clear();
    Close();
    // Only damage costs the files, and only after Close; after a full disk or a lock they stay for
    // the next opening.
    if (SqliteDamaged(code)) {
        // Made again when next opened.
        RemoveSqliteFiles(m_path);
    }
    m_reports.push_back("The CRC cache " + m_path + " failed (" + text +
                        "); files are read without it from now on.");
}

std::vector<std::string> CrcCache::TakeReports()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_reports, {});
}

bool CrcCache::Off() const
{
    const std::lock_guard lock(m_mutex);
    return m_off;
}

// Uses the database directly, so it is called within Guarded.
bool CrcCache::EntryMatches(const std::string& path, const FileStamp& stamp)
{
    Statement find = Use(kFindFile);
    find.Bind(1, path);
    return find.Step() && StampOf(find, 1).SameFile(stamp);
}

bool CrcCache::TrustsStamps(const std::string& path, uint64_t device)
{
    const std::lock_guard lock(m_mutex);
    // The verdict is kept per device, good or bad, so a second path on the same device is neither
    // examined nor reported again.
    if (const auto known = m_trusted.find(device); known != m_trusted.end()) return known->second;
    const std::string untrusted = UntrustedStampsFileSystem(path);
    m_trusted.emplace(device, untrusted.empty());
    if (!untrusted.empty())
        m_reports.push_back("The CRC cache is not used for " + path + ": it is on a " + untrusted +
                            " file system, where programs can set a file's change time; its "
                            "files are read every time.");
    return untrusted.empty();
}

std::optional<uint32_t> CrcCache::FileCrc(const std::string& path, const FileStamp& stamp)
{
    if (!TrustsStamps(path, stamp.device)) return std::nullopt;
    // A CRC kept a moment ago may still be waiting in m_kept, where the query would miss it.
    Flush();
    return Guarded([&]() -> std::optional<uint32_t> {
        Statement find = Use(kFindFileCrc);
        find.Bind(1, path);
        // No row, another stamp and a zip's row without a CRC are all misses.
        if (!find.Step() || !StampOf(find, 1).SameFile(stamp) || find.Null(5)) return std::nullopt;
        return static_cast<uint32_t>(find.Number(5));
    });
}

CrcCacheSnapshot CrcCache::Snapshot(const std::string& prefix)
{
    const auto folder = IdentityOfFile(prefix);
    if (folder && !TrustsStamps(prefix, folder->device)) return {};
    Flush();
    // A read that fails half-way gives nothing, not part of the folder.
    return Guarded([&] { return ReadSnapshot(prefix); });
}

void CrcCache::KeepFileCrc(const std::string& path, const FileStamp& stamp, uint32_t crc,
                           const RomHashes& digests)
{
    Keep({path, stamp, crc, digests, {}, {}});
}

void CrcCache::KeepZipEntries(const std::string& path, const FileStamp& stamp,
                              std::vector<ZipDirectoryEntry> entries,
                              std::vector<RomHashes> entryDigests)
{
    Keep({path, stamp, std::nullopt, {}, std::move(entries), std::move(entryDigests)});
}

void CrcCache::Keep(Kept kept)
{
    // An unsettled stamp is turned away first, without a look at the file system.
    if (!kept.stamp.settled || !TrustsStamps(kept.path, kept.stamp.device)) return;
    Guarded([&] {
        m_kept.push_back(std::move(kept));
        // The 2000th kept file writes the whole batch within this call.
        if (m_kept.size() >= kBatchSize) Write([&] { WriteKept(); });
    });
}

void CrcCache::Flush()
{
    Guarded([&] {
        // Without this check each lookup would open a write transaction for nothing.
        if (!m_kept.empty()) Write([&] { WriteKept(); });
    });
}

// Runs inside Write. Files go in the order they were kept, so of two results for one path the
// later one remains.
void CrcCache::WriteKept()
{
    for (const Kept& kept : m_kept) {
        Use(kDropEntries).Bind(1, kept.path).Run();
        Statement put = Use(kPutFile);
        put.Bind(1, kept.path).BindStamp(2, kept.stamp);
        // A zip leaves this parameter unbound, and so its row has no CRC.
        if (kept.crc) put.Bind(6, static_cast<int64_t>(*kept.crc));
        put.Bind(7, kept.digests.sha1).Bind(8, kept.digests.md5).Run();
        for (size_t position = 0; position < kept.entries.size(); ++position) {
            const ZipDirectoryEntry& entry = kept.entries[position];
            // The digests may be fewer than the entries: with three entries and one digest,
            // positions 1 and 2 are stored without any.
            const RomHashes digests =
                position < kept.entryDigests.size() ? kept.entryDigests[position] : RomHashes{};
            Use(kPutEntry)
                .Bind(1, kept.path)
                .Bind(2, static_cast<int64_t>(position))
                .Bind(3, entry.name)
                .Bind(4, static_cast<int64_t>(entry.crc))
                .Bind(5, entry.size)
                .Bind(6, digests.sha1)
                .Bind(7, digests.md5)
                .Run();
        }
    }
    // Cleared before the COMMIT; should that fail, TurnOff would discard them anyway.
    m_kept.clear();
}

void CrcCache::Drop(const std::string& path)
{
    Use(kDropFile).Bind(1, path).Run();
    Use(kDropEntries).Bind(1, path).Run();
}

void CrcCache::Forget(const std::string& path)
{
    Guarded([&] {
        Write([&] {
            // Written first so that Drop removes a waiting entry too; otherwise a later flush
            // would bring it back.
            WriteKept();
            Drop(path);
        });
    });
}

void CrcCache::Moved(const std::string& from, const std::string& to,
                     const std::optional<FileStamp>& before, const std::optional<FileStamp>& after)
{
    Guarded([&] {
        Write([&] {
            WriteKept();
            // Decided before anything is dropped. A missing stamp, or a row that no longer matches
            // the old one, means the entry does not follow.
            const bool follows = before && after && EntryMatches(from, *before);
            // What was known at the target describes a file no longer there. When both paths are
            // one, dropping it would delete the very row to be updated.
            if (to != from) Drop(to);
            if (follows) {
                Use(kMoveFile).Bind(1, from).Bind(2, to).BindStamp(3, *after).Run();
                Use(kMoveEntries).Bind(1, from).Bind(2, to).Run();
            } else {
                Drop(from);
            }
        });
    });
}

CrcCacheInfo CrcCache::Info()
{
    Flush();
    CrcCacheInfo info = Guarded([&] {
        CrcCacheInfo counted;
        Statement files = Use(kCountFiles);
        Statement entries = Use(kCountEntries);
        counted.files = files.Step() ? files.Number(0) : 0;
        counted.zipEntries = entries.Step() ? entries.Number(0) : 0;
        return counted;
    });
    // Taken outside Guarded, so the size is given even when the cache is off and the counts are 0.
    info.bytes = FileSizeOr0(m_path) + FileSizeOr0(m_path + "-wal");
    return info;
}

void CrcCache::Clear()
{
    Guarded([&] {
        // Waiting entries go too, or the next flush would put them back.
        m_kept.clear();
        Write([&] {
            ExecSql(m_db, "DELETE FROM zip_entries");
            ExecSql(m_db, "DELETE FROM files");
        });
        // VACUUM cannot run inside a transaction, so it follows Write. In WAL mode its result goes
        // through the log, which the checkpoint then empties.
        ExecSql(m_db, "VACUUM");
        ExecSql(m_db, "PRAGMA wal_checkpoint(TRUNCATE)");
    });
}
