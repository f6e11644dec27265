/*
 * Lists the formats found in the database folders, one record each. Finding none puts a message on
 * standard error but still returns kExitDone.
 */
#include "cli/cli_commands.h"
#include "cli/cli_format_choice.h"
#include "cli/tsv_record.h"
#include "romdb/format_list.h"

int RunFormatsCommand(const CliContext& context, const CliArgs&)
{
    const auto formats = BuildFormatList(context.folders.databaseFolders);
    if (formats.empty()) context.err << "romsift-cli: " << NoDatabasesText(context.folders);
    for (const auto& format : formats)
        WriteTsvRecord(context.out, {format.displayName, format.extensionText, format.fileName});
    return kExitDone;
}
