#include "cli/cli_commands.h"
#include "cli/cli_format_choice.h"
#include "cli/tsv_record.h"
#include "text/romsift_error.h"
#include "zip/zip_view.h"

// A file that is no zip, or cannot be read, is named on standard error and fails the command;
// a zip without a rom of the format gets the not-found values, as the scan lists it.
int RunZipInfoCommand(const CliContext& context, const CliArgs& args)
{
    if (args.positional.empty()) throw CliUsageError{"zipinfo needs at least one ZIP"};
    const FormatInfo format = ChooseCliFormat(context.folders, args.Value("--format"));
    const std::string& extensions = format.extensionText;
    int status = kExitDone;
    for (const auto& path : args.positional) {
        try {
            if (!IsZipArchive(path)) throw RomsiftError(kNotAZip);
            WriteTsvRecord(context.out,
                           {ZipEntryCrc(path, extensions), ZipEntrySize(path, extensions),
                            ZipEntryName(path, extensions), path});
        } catch (const RomsiftError& error) {
            context.err << "romsift-cli zipinfo: " << path << ": " << error.what() << '\n';
            status = kExitFailed;
        }
    }
    return status;
}
