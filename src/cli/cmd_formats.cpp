#include "cli/cli_commands.h"
#include "romdb/format_list.h"

int RunFormatsCommand(const CliContext& context, const CliArgs&)
{
    for (const auto& format : BuildFormatList(context.folders.databaseFolders))
        context.out << format.displayName << '\t' << format.extensionText << '\t' << format.fileName
                    << '\n';
    return kExitDone;
}
