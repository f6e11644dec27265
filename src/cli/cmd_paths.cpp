#include "cli/cli_commands.h"
#include "cli/tsv_record.h"

// Where this copy reads and writes its files, one "what<TAB>path" record each; the database
// folders in the order they are searched, the first winning.
int RunPathsCommand(const CliContext& context, const CliArgs&)
{
    for (const auto& [what, path] : FoldersInUse(context.folders))
        WriteTsvRecord(context.out, {what, path});
    return kExitDone;
}
