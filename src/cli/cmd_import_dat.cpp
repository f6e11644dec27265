#include "cli/cli_commands.h"
#include "platform/replacement_file.h"
#include "platform/user_folder.h"
#include "romdb/dat_import.h"
#include "text/romsift_error.h"
#include "zipops/dat_file_reader.h"

namespace {

// The display name a DAT of a pack gets when it names none: its file name without the folder
// and the extension.
std::string NameOfEntry(const std::string& entry)
{
    std::string name = entry.substr(entry.find_last_of('/') + 1);
    return name.substr(0, name.rfind('.'));
}

// Reads one DAT (of a zip: the entry named) and writes its database; false when it failed, which
// has been said.
bool ImportOne(const CliContext& context, const CliArgs& args, const std::string& datPath,
               const std::string& entry)
{
    DatFile dat;
    try {
        dat = ReadDatFile(datPath, entry);
    } catch (const RomsiftError& error) {
        // A zipped DAT's error names the entry.
        context.err << "romsift-cli: " << datPath << ": " << error.what() << '\n';
        return false;
    }
    std::string displayName = args.Has("--name") ? args.Value("--name") : dat.name;
    if (displayName.empty() && !entry.empty()) displayName = NameOfEntry(entry);
    if (const std::string problem = DisplayNameProblem(displayName); !problem.empty()) {
        if (!args.Has("--all")) throw CliUsageError{problem + " Give it with --name."};
        context.err << "romsift-cli: " << datPath << ": " << entry << ": " << problem << '\n';
        return false;
    }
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
        return false;
    }
    for (const std::string& line : ImportReport(dat, outPath)) context.err << line << '\n';
    return true;
}

}  // namespace

int RunImportDatCommand(const CliContext& context, const CliArgs& args)
{
    if (args.positional.size() != 1) throw CliUsageError{"import-dat needs exactly one DAT"};
    const std::string& datPath = args.positional[0];
    if (args.Has("--dat"))
        return ImportOne(context, args, datPath, args.Value("--dat")) ? kExitDone : kExitFailed;

    std::vector<std::string> entries;
    try {
        entries = DatsInZip(datPath);
    } catch (const RomsiftError& error) {
        context.err << "romsift-cli: " << datPath << ": " << error.what() << '\n';
        return kExitFailed;
    }
    if (!args.Has("--all")) {
        if (entries.size() > 1) {
            context.err << "romsift-cli: " << datPath << ": the zip holds " << entries.size()
                        << " DAT files; import one with --dat ENTRY, or all with --all:\n";
            for (const std::string& entry : entries) context.err << entry << '\n';
            return kExitFailed;
        }
        return ImportOne(context, args, datPath, "") ? kExitDone : kExitFailed;
    }
    if (entries.empty()) {
        context.err << "romsift-cli: " << datPath << ": --all imports the DATs of a zip; this "
                    << "is no zip of DATs\n";
        return kExitFailed;
    }
    // Each DAT of the pack is a database of its own: one that fails does not stop the others.
    bool allDone = true;
    for (const std::string& entry : entries)
        allDone = ImportOne(context, args, datPath, entry) && allDone;
    return allDone ? kExitDone : kExitFailed;
}
