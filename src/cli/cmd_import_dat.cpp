#include <fstream>

#include "base/romsift_error.h"
#include "base/text_lines.h"
#include "cli/cli_commands.h"
#include "romdb/dat_import.h"

int RunImportDatCommand(const CliContext& context, const CliArgs& args)
{
    if (args.positional.size() != 1) throw CliUsageError{"import-dat needs exactly one DAT"};
    const std::string& datPath = args.positional[0];
    const auto content = ReadWholeFile(datPath);
    if (!content) {
        context.err << "romsift-cli: cannot read " << datPath << '\n';
        return kExitFailed;
    }
    DatFile dat;
    try {
        dat = ParseDat(*content);
    } catch (const RomsiftError& error) {
        context.err << "romsift-cli: " << datPath << ": " << error.what() << '\n';
        return kExitFailed;
    }
    const std::string displayName = args.Has("--name") ? args.Value("--name") : dat.name;
    if (displayName.empty() || displayName.find('"') != std::string::npos)
        throw CliUsageError{"the display name must be given (--name) and hold no double quote"};
    const std::string outPath =
        args.Has("--out") ? args.Value("--out") : context.programFolder + displayName + ".romdata";
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << MakeRomdataText(dat, displayName);
    out.flush();
    if (!out) {
        context.err << "romsift-cli: cannot write " << outPath << '\n';
        return kExitFailed;
    }
    context.err << "Wrote " << dat.roms.size() << " record(s) to " << outPath << '\n';
    return kExitDone;
}
