#include "storage/crc_cache.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "platform/file_system_kind.h"
#include "platform/platform.h"
#include "text/romsift_error.h"

namespace {

// This program's mark in the database header ("RmSf"), and the version of its tables: a file
// of the first version gains the digest columns, one with another mark or version is made again.
constexpr int kApplicationId = 0x526d5366;
constexpr int kSchemaVersion = 2;
// How long a step waits for another program's write to end; writes are short transactions.
constexpr int kBusyTimeoutMs = 2000;
// Kept entries written in one transaction.
constexpr size_t kBatchSize = 2000;

constexpr const char* kSchema[] = {
    "CREATE TABLE files(path BLOB PRIMARY KEY, size INTEGER NOT NULL, "
    "modified_ns INTEGER NOT NULL, inode INTEGER NOT NULL, changed_ns INTEGER NOT NULL, "
    "crc INTEGER, sha1 BLOB, md5 BLOB) WITHOUT ROWID",
    "CREATE TABLE zip_entries(path BLOB NOT NULL, position INTEGER NOT NULL, "
    "name BLOB NOT NULL, crc INTEGER NOT NULL, size INTEGER NOT NULL, sha1 BLOB, md5 BLOB, "
    "PRIMARY KEY(path, position)) WITHOUT ROWID",
};
// The first version's tables lack the digests, which a scan that verifies files keeps. It also
// kept the CRC of a plain file in a header or byte order that a scan now reads through to the
// rom inside (and then keeps out of the cache): such a file would stay known by its own CRC, no
// record's, so the plain files are read once more. A zip's row has no CRC.
constexpr const char* kFromVersion1[] = {
    "DELETE FROM files WHERE crc IS NOT NULL",     "ALTER TABLE files ADD COLUMN sha1 BLOB",
    "ALTER TABLE files ADD COLUMN md5 BLOB",       "ALTER TABLE zip_entries ADD COLUMN sha1 BLOB",
    "ALTER TABLE zip_entries ADD COLUMN md5 BLOB",
};

// A zip's row in files has no CRC; its entries are in zip_entries.
constexpr char kFindFile[] =
    "SELECT path, size, modified_ns, inode, changed_ns FROM files WHERE path = ?1";
constexpr char kFindFileCrc[] =
    "SELECT path, size, modified_ns, inode, changed_ns, crc FROM files WHERE path = ?1";
constexpr char kFilesBelow[] =
    "SELECT path, size, modified_ns, inode, changed_ns, crc, sha1, md5 FROM files "
    "WHERE path >= ?1 AND path < ?2 ORDER BY path";
constexpr char kEntriesBelow[] =
    "SELECT path, name, crc, size, sha1, md5 FROM zip_entries WHERE path >= ?1 AND path < ?2 "
    "ORDER BY path, position";
constexpr char kPutFile[] =
    "INSERT OR REPLACE INTO files(path, size, modified_ns, inode, changed_ns, crc, sha1, md5) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
constexpr char kPutEntry[] =
    "INSERT INTO zip_entries(path, position, name, crc, size, sha1, md5) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)";
constexpr char kDropFile[] = "DELETE FROM files WHERE path = ?1";
constexpr char kDropEntries[] = "DELETE FROM zip_entries WHERE path = ?1";
constexpr char kMoveFile[] =
    "UPDATE files SET path = ?2, size = ?3, modified_ns = ?4, inode = ?5, changed_ns = ?6 "
    "WHERE path = ?1";
constexpr char kMoveEntries[] = "UPDATE zip_entries SET path = ?2 WHERE path = ?1";
constexpr char kCountFiles[] = "SELECT count(*) FROM files";
constexpr char kCountEntries[] = "SELECT count(*) FROM zip_entries";

struct SqliteError {
    int code;
    std::string text;
};

[[noreturn]] void Fail(sqlite3* db, int code)
{
    throw SqliteError{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

void Exec(sqlite3* db, const std::string& sql)
{
    if (const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) Fail(db, code);
}

bool Damaged(int code)
{
    return (code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB;
}

void RemoveDatabaseFiles(const std::string& path)
{
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, error);
}

int64_t FileSizeOr0(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<int64_t>(size);
}

}  // namespace

// A prepared statement of the connection, reset for its next use when the step that uses it
// ends.
class CrcCache::Statement final {
public:
    Statement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement) {}
    ~Statement()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value)
    {
        Check(sqlite3_bind_int64(m_statement, index, value));
        return *this;
    }
    Statement& Bind(int index, uint64_t value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& Bind(int index, const std::string& bytes)
    {
        Check(sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_STATIC));
        return *this;
    }
    // A digest, or null when there is none.
    template <size_t N>
    Statement& Bind(int index, const std::optional<std::array<uint8_t, N>>& digest)
    {
        if (digest)
            Check(sqlite3_bind_blob64(m_statement, index, digest->data(), N, SQLITE_STATIC));
        return *this;
    }
    // The stamp's four numbers from the index on.
    Statement& BindStamp(int first, const FileStamp& stamp)
    {
        return Bind(first, stamp.size)
            .Bind(first + 1, stamp.modifiedNs)
            .Bind(first + 2, stamp.inode)
            .Bind(first + 3, stamp.changedNs);
    }
    // Whether a row came; false when the statement is done.
    bool Step()
    {
        const int code = sqlite3_step(m_statement);
        if (code == SQLITE_ROW) return true;
        if (code == SQLITE_DONE) return false;
        Fail(m_db, code);
    }
    void Run()
    {
        while (Step()) {
        }
    }
    int64_t Number(int column) const { return sqlite3_column_int64(m_statement, column); }
    bool Null(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    // Valid until the next step.
    std::string_view Bytes(int column) const
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(m_statement, column));
        return data ? std::string_view(data, size) : std::string_view();
    }
    // A digest of that size, or nothing for a null or any other value.
    template <typename Digest>
    std::optional<Digest> DigestAt(int column) const
    {
        const std::string_view bytes = Bytes(column);
        if (bytes.size() != Digest().size()) return std::nullopt;
        Digest digest;
        std::copy(bytes.begin(), bytes.end(), digest.begin());
        return digest;
    }

private:
    void Check(int code)
    {
        if (code != SQLITE_OK) Fail(m_db, code);
    }

    sqlite3* m_db;
    sqlite3_stmt* m_statement;
};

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
    Flush();
    Close();
}

void CrcCache::Open()
{
    for (int attempt = 0;; ++attempt) {
        try {
            // Every use of the connection holds m_mutex: SQLite need not lock it again at each
            // call, which a rescan makes millions of.
            const int code = sqlite3_open_v2(
                m_path.c_str(), &m_db,
                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
            if (code != SQLITE_OK) Fail(m_db, code);
            sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
            // The log is folded into the database as it grows, not at every close: a close would
            // wait for the disk to take both, which costs a short scan a sixth of its time.
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            if (sqlite3_db_readonly(m_db, "main") == 1)
                throw SqliteError{SQLITE_READONLY, "the file cannot be written"};
            MakeSchema();
            return;
        } catch (const SqliteError& error) {
            Close();
            if (Damaged(error.code) && attempt == 0) {
                m_reports.push_back("The CRC cache " + m_path + " was damaged (" + error.text +
                                    "); it is made again.");
                RemoveDatabaseFiles(m_path);
                continue;
            }
            throw RomsiftError("The CRC cache " + m_path + " cannot be used (" + error.text +
                               "); files are read without it.");
        }
    }
}

void CrcCache::Close()
{
    for (const auto& [sql, statement] : m_statements) sqlite3_finalize(statement);
    m_statements.clear();
    sqlite3_close(m_db);
    m_db = nullptr;
}

void CrcCache::MakeSchema()
{
    // Until its tables are made the file holds nothing worth keeping, and a file that a crash
    // left damaged is made again: making it need not wait for the disk (a tenth of a first scan).
    Exec(m_db, "PRAGMA synchronous=OFF");
    {
        Statement journal = Use("PRAGMA journal_mode=WAL");
        if (!journal.Step() || journal.Bytes(0) != "wal")
            throw SqliteError{SQLITE_CANTOPEN, "no write-ahead log"};
    }
    const auto version = [&]() -> int64_t {
        Statement id = Use("PRAGMA application_id");
        Statement user = Use("PRAGMA user_version");
        return id.Step() && id.Number(0) == kApplicationId && user.Step() ? user.Number(0) : 0;
    };
    if (version() != kSchemaVersion)
        Write([&] {
            // Another program may have made or changed it meanwhile.
            const int64_t found = version();
            if (found == kSchemaVersion) return;
            if (found == 1) {
                for (const char* sql : kFromVersion1) Exec(m_db, sql);
                Exec(m_db, "PRAGMA user_version=" + std::to_string(kSchemaVersion));
                return;
            }
            std::vector<std::string> tables;
            {
                Statement names = Use("SELECT name FROM sqlite_master WHERE type = 'table'");
                while (names.Step()) tables.emplace_back(names.Bytes(0));
            }
            if (!tables.empty())
                m_reports.push_back(
                    "The CRC cache " + m_path +
                    " was written by another version of the program; it is made again.");
            for (const auto& table : tables) Exec(m_db, "DROP TABLE \"" + table + "\"");
            for (const char* sql : kSchema) Exec(m_db, sql);
            Exec(m_db, "PRAGMA application_id=" + std::to_string(kApplicationId));
            Exec(m_db, "PRAGMA user_version=" + std::to_string(kSchemaVersion));
        });
    Exec(m_db, "PRAGMA synchronous=NORMAL");
}

CrcCache::Statement CrcCache::Use(const char* sql)
{
    for (const auto& [text, statement] : m_statements)
        if (text == sql) return Statement(m_db, statement);
    sqlite3_stmt* statement = nullptr;
    if (const int code =
            sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr))
        Fail(m_db, code);
    m_statements.emplace_back(sql, statement);
    return Statement(m_db, statement);
}

void CrcCache::Transaction(const char* begin, const std::function<void()>& step)
{
    Exec(m_db, begin);
    try {
        step();
        Exec(m_db, "COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void CrcCache::Write(const std::function<void()>& step)
{
    Transaction("BEGIN IMMEDIATE", step);
}

template <typename Step>
auto CrcCache::Guarded(Step step) -> decltype(step())
{
    const std::lock_guard lock(m_mutex);
    try {
        if (!m_off) return step();
    } catch (const SqliteError& error) {
        TurnOff(error.code, error.text);
    }
    if constexpr (!std::is_void_v<decltype(step())>) return {};
}

void CrcCache::TurnOff(int code, const std::string& text)
{
    m_off = true;
    m_kept.clear();
    Close();
    if (Damaged(code)) {
        // Made again when next opened.
        RemoveDatabaseFiles(m_path);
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

bool CrcCache::EntryMatches(const std::string& path, const FileStamp& stamp)
{
    Statement find = Use(kFindFile);
    find.Bind(1, path);
    return find.Step() && StampOf(find, 1).SameFile(stamp);
}

bool CrcCache::TrustsStamps(const std::string& path, uint64_t device)
{
    const std::lock_guard lock(m_mutex);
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
    Flush();
    return Guarded([&]() -> std::optional<uint32_t> {
        Statement find = Use(kFindFileCrc);
        find.Bind(1, path);
        if (!find.Step() || !StampOf(find, 1).SameFile(stamp) || find.Null(5)) return std::nullopt;
        return static_cast<uint32_t>(find.Number(5));
    });
}

CrcCacheSnapshot CrcCache::Snapshot(const std::string& prefix)
{
    const auto folder = IdentityOfFile(prefix);
    if (folder && !TrustsStamps(prefix, folder->device)) return {};
    // Every path that begins with the prefix sorts from the prefix up to the prefix with its last
    // byte one higher.
    std::string end = prefix;
    if (end.empty() || static_cast<unsigned char>(end.back()) == 0xFF)
        end.push_back('\xFF');
    else
        end.back() = static_cast<char>(end.back() + 1);
    Flush();
    // A read that fails half-way gives nothing, not part of the folder.
    return Guarded([&] {
        CrcCacheSnapshot snapshot;
        snapshot.m_folder = prefix;
        Transaction("BEGIN", [&] {
            Statement files = Use(kFilesBelow);
            files.Bind(1, prefix).Bind(2, end);
            while (files.Step()) {
                const std::string_view name = files.Bytes(0).substr(prefix.size());
                CrcCacheSnapshot::Known& known = snapshot.m_files.emplace_back();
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
                while (zip < snapshot.m_files.size() &&
                       snapshot.NameOf(snapshot.m_files[zip]) < name)
                    ++zip;
                if (zip == snapshot.m_files.size()) break;
                CrcCacheSnapshot::Known& known = snapshot.m_files[zip];
                if (snapshot.NameOf(known) != name || known.crc) continue;
                if (known.entryCount++ == 0) known.entriesAt = snapshot.m_entries.size();
                snapshot.m_entries.push_back({std::string(entries.Bytes(1)),
                                              static_cast<uint32_t>(entries.Number(2)),
                                              static_cast<uint64_t>(entries.Number(3))});
                snapshot.m_entryDigests.push_back({std::nullopt, entries.DigestAt<Sha1Digest>(4),
                                                   entries.DigestAt<Md5Digest>(5)});
            }
        });
        return snapshot;
    });
}

const CrcCacheSnapshot::Known* CrcCacheSnapshot::Named(std::string_view path) const
{
    if (!path.starts_with(m_folder)) return nullptr;
    const std::string_view name = path.substr(m_folder.size());
    const auto found = std::lower_bound(
        m_files.begin(), m_files.end(), name,
        [this](const Known& known, std::string_view wanted) { return NameOf(known) < wanted; });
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
    if (!known || known->crc || position >= known->entryCount) return {};
    return m_entryDigests[known->entriesAt + position];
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
    if (!kept.stamp.settled || !TrustsStamps(kept.path, kept.stamp.device)) return;
    Guarded([&] {
        m_kept.push_back(std::move(kept));
        if (m_kept.size() >= kBatchSize) Write([&] { WriteKept(); });
    });
}

void CrcCache::Flush()
{
    Guarded([&] {
        if (!m_kept.empty()) Write([&] { WriteKept(); });
    });
}

void CrcCache::WriteKept()
{
    for (const Kept& kept : m_kept) {
        Use(kDropEntries).Bind(1, kept.path).Run();
        Statement put = Use(kPutFile);
        put.Bind(1, kept.path).BindStamp(2, kept.stamp);
        if (kept.crc) put.Bind(6, static_cast<int64_t>(*kept.crc));
        put.Bind(7, kept.digests.sha1).Bind(8, kept.digests.md5).Run();
        for (size_t position = 0; position < kept.entries.size(); ++position) {
            const ZipDirectoryEntry& entry = kept.entries[position];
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
            const bool follows = before && after && EntryMatches(from, *before);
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
    info.bytes = FileSizeOr0(m_path) + FileSizeOr0(m_path + "-wal");
    return info;
}

void CrcCache::Clear()
{
    Guarded([&] {
        m_kept.clear();
        Write([&] {
            Exec(m_db, "DELETE FROM zip_entries");
            Exec(m_db, "DELETE FROM files");
        });
        Exec(m_db, "VACUUM");
        Exec(m_db, "PRAGMA wal_checkpoint(TRUNCATE)");
    });
}
