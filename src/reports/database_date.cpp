/*
 * Resolves the file name against the database folders and turns that file's modification time into
 * local time, if readable.
 */
#include "reports/database_date.h"

#include "platform/platform.h"
#include "romdb/format_list.h"

std::optional<std::tm> DatabaseDate(const std::vector<std::string>& databaseFolders,
                                    const std::string& fileName)
{
    std::time_t written = 0;
    if (!FileModifiedTime(DatabasePath(databaseFolders, fileName), written)) return std::nullopt;
    return LocalTime(written);
}
