/*
 * Builds the About text as one string: version, database table, folders in use. The formats are
 * walked twice, because the padding of each row depends on the widest name of them all.
 */
#include "reports/about_text.h"

#include <algorithm>

#include "reports/database_date.h"
#include "romdb/format_list.h"
#include "text/program_version.h"
#include "text/text_format.h"

namespace {

// Characters, not bytes, so that a name in UTF-8 lines up too.
size_t ShownLength(const std::string& text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx; leaving them out counts code points, so
        // "é" (C3 A9) counts as 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string DateText(const FormatInfo& format, const std::vector<std::string>& folders)
{
    const auto date = DatabaseDate(folders, format.fileName);
    if (!date) return "(unreadable)";
    return FormatText("%04d-%02d-%02d", date->tm_year + 1900, date->tm_mon + 1, date->tm_mday);
}

}  // namespace

std::string AboutText(const std::vector<FormatInfo>& formats, const ProgramFolders& folders)
{
    std::string text = std::string("Romsift ") + kProgramVersion + "\n\n";
    if (formats.empty()) {
        text += "No databases found.\n";
    } else {
        size_t widest = 0;
        for (const FormatInfo& format : formats)
            widest = std::max(widest, ShownLength(format.displayName));
        text += "Databases (the day each was last written):\n";
        // The subtraction cannot wrap, as widest is the maximum over these same names: with a
        // widest of 10, a name of 4 gets 8 spaces.
        for (const FormatInfo& format : formats)
            text += "  " + format.displayName +
                    std::string(widest - ShownLength(format.displayName) + 2, ' ') +
                    DateText(format, folders.databaseFolders) + "  " +
                    DatabasePath(folders.databaseFolders, format.fileName) + '\n';
    }
    return text + '\n' + FoldersInUseText(folders);
}
