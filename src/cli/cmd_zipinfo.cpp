#include "base/romsift_error.h"
#include "cli/cli_commands.h"
#include "cli/cli_format_choice.h"
#include "scan/zip_view.h"

int RunZipInfoCommand(const CliContext& context, const CliArgs& args)
{
    if (args.positional.empty()) throw CliUsageError{"zipinfo needs at least one ZIP"};
    const FormatInfo format =
        ChooseCliFormat(context.folders.databaseFolders, args.Value("--format"));
    int status = kExitDone;
    for (const auto& path : args.positional) {
        try {
            context.out << ZipEntryCrc(path, format.extensionText) << '\t'
                        << ZipEntrySize(path, format.extensionText) << '\t'
                        << ZipEntryName(path, format.extensionText) << '\t' << path << '\n';
        } catch (const RomsiftError& error) {
            context.err << "romsift-cli: " << path << ": " << error.what() << '\n';
            status = kExitFailed;
        }
    }
    return status;
}
