#include "cli/cli_commands.h"
#include "cli/tsv_record.h"

// Where this copy reads and writes its files, one "what<TAB>path" record each; the database
// folders in the order they are searched, the first winning.
int RunPathsCommand(const CliContext& context, const CliArgs&)
{
    const ProgramFolders& folders = context.folders;
    WriteTsvRecord(context.out, {"mode", folders.portable ? "portable" : "installed"});
    for (const std::string& folder : folders.databaseFolders)
        WriteTsvRecord(context.out, {"databases", folder});
    WriteTsvRecord(context.out, {"imports", folders.userDataFolder});
    WriteTsvRecord(context.out, {"settings", folders.SettingsFile()});
    WriteTsvRecord(context.out, {"log", folders.LogFile()});
    WriteTsvRecord(context.out, {"cache", folders.cacheFolder});
    WriteTsvRecord(context.out, {"readme", folders.ReadmeFile()});
    return kExitDone;
}
