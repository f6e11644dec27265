/*
 * Turns failed SQLite calls into SqliteError exceptions, and recognises and removes a damaged
 * database.
 */
#include "storage/sqlite_statement.h"

#include <filesystem>

void ThrowSqliteError(sqlite3* db, int code)
{
    throw SqliteError{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

void ExecSql(sqlite3* db, const std::string& sql)
{
    if (const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr))
        ThrowSqliteError(db, code);
}

bool SqliteDamaged(int code)
{
    // Extended codes keep the primary one in the low byte: 267 masks to 11, SQLITE_CORRUPT.
    return (code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB;
}

void RemoveSqliteFiles(const std::string& path)
{
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, error);
}
