// SQLite is loaded the first time the CRC cache is opened, not when the program starts
// (platform/on_demand_library.h): a run without the cache never loads it. Each SQLite function
// the program calls is defined here.
#include <sqlite3.h>

#include <cstdarg>

#include "platform/on_demand_library.h"

namespace {

// One object serves every definition below, so they all take their functions from the same
// library.
OnDemandLibrary sqlite(ROMSIFT_SQLITE3_SONAME, "The CRC cache cannot be used");

}  // namespace

extern "C" {
// C linkage and the exact signatures make these the functions that sqlite3.h declares, so callers
// include the usual header and call them by their usual names. Each entry gives the library,
// return type, name, parameters and the arguments to pass on; the last two are in parentheses so
// that their commas do not split them into more macro arguments.
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_open_v2,
                  (const char* name, sqlite3** db, int flags, const char* vfs),
                  (name, db, flags, vfs))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_close, (sqlite3 * db), (db))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_busy_timeout, (sqlite3 * db, int ms), (db, ms))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_db_readonly, (sqlite3 * db, const char* name), (db, name))
ROMSIFT_ON_DEMAND(sqlite, const char*, sqlite3_errmsg, (sqlite3 * db), (db))
ROMSIFT_ON_DEMAND(sqlite, const char*, sqlite3_errstr, (int code), (code))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_exec,
                  (sqlite3 * db, const char* sql, int (*callback)(void*, int, char**, char**),
                   void* context, char** error),
                  (db, sql, callback, context, error))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_prepare_v3,
                  (sqlite3 * db, const char* sql, int bytes, unsigned int flags,
                   sqlite3_stmt** statement, const char** tail),
                  (db, sql, bytes, flags, statement, tail))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_finalize, (sqlite3_stmt * statement), (statement))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_reset, (sqlite3_stmt * statement), (statement))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_clear_bindings, (sqlite3_stmt * statement), (statement))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_step, (sqlite3_stmt * statement), (statement))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_bind_int64,
                  (sqlite3_stmt * statement, int index, sqlite3_int64 value),
                  (statement, index, value))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_bind_blob64,
                  (sqlite3_stmt * statement, int index, const void* bytes, sqlite3_uint64 size,
                   void (*destructor)(void*)),
                  (statement, index, bytes, size, destructor))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_column_type, (sqlite3_stmt * statement, int column),
                  (statement, column))
ROMSIFT_ON_DEMAND(sqlite, sqlite3_int64, sqlite3_column_int64,
                  (sqlite3_stmt * statement, int column), (statement, column))
ROMSIFT_ON_DEMAND(sqlite, const void*, sqlite3_column_blob, (sqlite3_stmt * statement, int column),
                  (statement, column))
ROMSIFT_ON_DEMAND(sqlite, int, sqlite3_column_bytes, (sqlite3_stmt * statement, int column),
                  (statement, column))

// Every option the program sets takes an int and an int* for its former value.
int sqlite3_db_config(sqlite3* db, int option, ...)
{
    // Looked up at the first call and kept; the language runs this once even when threads meet
    // here, and tries again at the next call if the lookup throws. The pointer keeps the header's
    // variadic type, as calling a variadic function through another type is undefined.
    static auto* const function =
        reinterpret_cast<decltype(&::sqlite3_db_config)>(sqlite.Function("sqlite3_db_config"));
    // C++ cannot hand a "..." on to another function, so the two arguments are taken out by type
    // and passed again.
    va_list arguments;
    va_start(arguments, option);
    // The reads follow the order of the call: Open's 1 becomes the value and its null the former.
    // An option with other arguments, such as SQLITE_DBCONFIG_LOOKASIDE with a pointer and two
    // ints, cannot go through here.
    const int value = va_arg(arguments, int);
    int* const former = va_arg(arguments, int*);
    va_end(arguments);
    return function(db, option, value, former);
}
}
