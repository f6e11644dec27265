#include "cli/cli_commands.h"
#include "platform/replacement_file.h"
#include "platform/user_folder.h"
#include "romdb/dat_import.h"
#include "text/romsift_error.h"
#include "zipops/dat_file_reader.h"

int RunImportDatCommand(const CliContext& context, const CliArgs& args)
{
    if (args.positional.size() != 1) throw CliUsageError{"import-dat needs exactly one DAT"};
    const std::string& datPath = args.positional[0];
    DatFile dat;
    try {
        dat = ReadDatFile(datPath);
    } catch (const RomsiftError& error) {
        context.err << "romsift-cli: " << datPath << ": " << error.what() << '\n';
        return kExitFailed;
    }
    const std::string displayName = args.Has("--name") ? args.Value("--name") : dat.name;
    if (const std::string problem = DisplayNameProblem(displayName); !problem.empty())
        throw CliUsageError{problem + " Give it with --name."};
    // An installed program's first import makes the user's data folder; when that fails, the
    // write says so.
    if (!args.Has("--out")) MakeUserFolder(context.folders.userDataFolder);
    const std::string outPath =
        args.Has("--out") ? args.Value("--out")
                          : context.folders.userDataFolder + DatabaseFileName(displayName);
    try {
        ReplaceFileContent(outPath, MakeRomdataText(dat, displayName));
    } catch (const RomsiftError& error) {
        context.err << "romsift-cli: cannot write " << outPath << ": " << error.what() << '\n';
        return kExitFailed;
    }
    for (const std::string& line : ImportReport(dat, outPath)) context.err << line << '\n';
    return kExitDone;
}
