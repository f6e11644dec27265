/*
 * Finds the database format a command works on by comparing the typed name with the formats in the
 * database folders. Having no databases at all is reported as a failure, and a wrong or absent
 * name as a usage error.
 */
#include "cli/cli_format_choice.h"

#include "cli/cli_args.h"
#include "romdb/format_list.h"
#include "text/romsift_error.h"
#include "text/text_case.h"

FormatInfo ChooseCliFormat(const ProgramFolders& folders, const std::string& name)
{
    if (name.empty()) throw CliUsageError{"--format NAME is required"};
    const auto formats = BuildFormatList(folders.databaseFolders);
    if (formats.empty()) {
        std::string text = NoDatabasesText(folders);
        // Drops the closing line feed, which the text has for direct printing but an error message
        // does not need.
        text.pop_back();
        throw RomsiftError(text);
    }
    // The first match in list order wins, by display name or by the key made from the file name.
    for (const auto& format : formats)
        if (EqualNoCase(format.displayName, name) ||
            EqualNoCase(FormatIconKey(format.fileName), name))
            return format;
    std::string known;
    for (const auto& format : formats) known += (known.empty() ? "" : ", ") + format.displayName;
    throw CliUsageError{"no format named \"" + name + "\" (there are: " + known + ")"};
}

std::string NoDatabasesText(const ProgramFolders& folders)
{
    std::string where;
    for (const std::string& folder : folders.databaseFolders)
        where += (where.empty() ? "" : " or ") + folder;
    return "no databases (*.romdata) in " + where +
           ". Make one from a DAT file with\n"
           "  romsift-cli import-dat FILE.dat --name NAME\n"
           "which writes NAME.romdata into " +
           folders.userDataFolder +
           ". No-Intro publishes a DAT file per console (https://datomatic.no-intro.org), in "
           "Logiqx XML or the clrmamepro format; both are read.\n";
}
