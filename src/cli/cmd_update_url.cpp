/*
 * Prints the update address built from the settings file's page, the formats found and the
 * database folders. Without a page it fails, and the explanation goes to standard error, so a
 * script reading standard output gets nothing.
 */
#include "app/settings_file.h"
#include "cli/cli_commands.h"
#include "reports/update_check.h"
#include "romdb/format_list.h"

// The address the window's update check would open; nothing goes online.
int RunUpdateUrlCommand(const CliContext& context, const CliArgs&)
{
    const std::string page = ReadSettings(context.folders.SettingsFile(), {}).updatePageAddress;
    if (page.empty()) {
        context.err << "romsift-cli update-url: no update page is set: add \"Update page=\" and "
                       "its address to the [Links] section of "
                    << context.folders.SettingsFile() << '\n';
        return kExitFailed;
    }
    const auto& folders = context.folders.databaseFolders;
    context.out << UpdateAddress(page, BuildFormatList(folders), folders) << '\n';
    return kExitDone;
}
