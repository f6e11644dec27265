#include "cli/cli_commands.h"

// Where this copy reads and writes its files, one "what<TAB>path" line each; the database
// folders in the order they are searched, the first winning.
int RunPathsCommand(const CliContext& context, const CliArgs&)
{
    const ProgramFolders& folders = context.folders;
    context.out << "mode\t" << (folders.portable ? "portable" : "installed") << '\n';
    for (const std::string& folder : folders.databaseFolders)
        context.out << "databases\t" << folder << '\n';
    context.out << "imports\t" << folders.userDataFolder << '\n'
                << "settings\t" << folders.SettingsFile() << '\n'
                << "log\t" << folders.LogFile() << '\n'
                << "cache\t" << folders.cacheFolder << '\n'
                << "readme\t" << folders.ReadmeFile() << '\n';
    return kExitDone;
}
