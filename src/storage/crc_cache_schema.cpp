#include "storage/crc_cache.h"
#include "storage/sqlite_statement.h"
#include "text/romsift_error.h"

namespace {

// This program's mark in the database header ("RmSf"), and the version of its tables: a file
// of the first version gains the digest columns, one with another mark or version is made again.
constexpr int kApplicationId = 0x526d5366;
constexpr int kSchemaVersion = 2;
// How long a step waits for another program's write to end; writes are short transactions.
constexpr int kBusyTimeoutMs = 2000;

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

}  // namespace

void CrcCache::Open()
{
    for (int attempt = 0;; ++attempt) {
        try {
            // Every use of the connection holds m_mutex: SQLite need not lock it again at each
            // call, which a rescan makes millions of.
            const int code = sqlite3_open_v2(
                m_path.c_str(), &m_db,
                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
            if (code != SQLITE_OK) ThrowSqliteError(m_db, code);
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
            if (SqliteDamaged(error.code) && attempt == 0) {
                m_reports.push_back("The CRC cache " + m_path + " was damaged (" + error.text +
                                    "); it is made again.");
                RemoveSqliteFiles(m_path);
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
    ExecSql(m_db, "PRAGMA synchronous=OFF");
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
                for (const char* sql : kFromVersion1) ExecSql(m_db, sql);
                ExecSql(m_db, "PRAGMA user_version=" + std::to_string(kSchemaVersion));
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
            for (const auto& table : tables) ExecSql(m_db, "DROP TABLE \"" + table + "\"");
            for (const char* sql : kSchema) ExecSql(m_db, sql);
            ExecSql(m_db, "PRAGMA application_id=" + std::to_string(kApplicationId));
            ExecSql(m_db, "PRAGMA user_version=" + std::to_string(kSchemaVersion));
        });
    ExecSql(m_db, "PRAGMA synchronous=NORMAL");
}
