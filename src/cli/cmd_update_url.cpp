#include "app/database_folder.h"
#include "app/settings_file.h"
#include "cli/cli_commands.h"
#include "reports/update_check.h"
#include "romdb/format_list.h"

// The address the window's update check would open; nothing goes online.
int RunUpdateUrlCommand(const CliContext& context, const CliArgs&)
{
    const std::string page =
        ReadSettings(context.programFolder + kSettingsFileName, {}).updatePageAddress;
    if (page.empty()) {
        context.err << "romsift-cli update-url: no update page is set: add \"Update page=\" and "
                       "its address to the [Links] section of "
                    << context.programFolder + kSettingsFileName << '\n';
        return kExitFailed;
    }
    context.out << UpdateAddress(page, BuildFormatList(DatabaseFolder(context.programFolder)),
                                 DatabaseFolder(context.programFolder))
                << '\n';
    return kExitDone;
}
