#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_stamp.h"

// A failed SQLite call: its result code and the connection's message.
struct SqliteError {
    int code;
    std::string text;
};

[[noreturn]] void ThrowSqliteError(sqlite3* db, int code);
void ExecSql(sqlite3* db, const std::string& sql);
// Whether the code says the file is damaged or no database, which making it again mends.
bool SqliteDamaged(int code);
// Removes the database with its write-ahead log and shared memory.
void RemoveSqliteFiles(const std::string& path);

// A prepared statement of the connection, reset for its next use when the step that uses it
// ends.
class SqliteStatement final {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement) {}
    ~SqliteStatement()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, int64_t value)
    {
        Check(sqlite3_bind_int64(m_statement, index, value));
        return *this;
    }
    SqliteStatement& Bind(int index, uint64_t value)
    {
        return Bind(index, static_cast<int64_t>(value));
    }
    SqliteStatement& Bind(int index, const std::string& bytes)
    {
        Check(sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_STATIC));
        return *this;
    }
    // A digest, or null when there is none.
    template <size_t N>
    SqliteStatement& Bind(int index, const std::optional<std::array<uint8_t, N>>& digest)
    {
        if (digest)
            Check(sqlite3_bind_blob64(m_statement, index, digest->data(), N, SQLITE_STATIC));
        return *this;
    }
    // The stamp's four numbers from the index on.
    SqliteStatement& BindStamp(int first, const FileStamp& stamp)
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
        ThrowSqliteError(m_db, code);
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
        if (code != SQLITE_OK) ThrowSqliteError(m_db, code);
    }

    sqlite3* m_db;
    sqlite3_stmt* m_statement;
};
