#include "cli/cli_scan_run.h"

#include <filesystem>

#include "app/choose_format.h"
#include "base/platform.h"
#include "cli/cli_format_choice.h"
#include "scan/scan_selected_folder.h"

CliScanRun::CliScanRun(const CliContext& context, const CliArgs& args)
    : host(context.out, context.err, context.in, session.log, StandardErrorIsTerminal(),
           StandardInputIsTerminal())
{
    if (args.positional.empty()) throw CliUsageError{"needs at least one FOLDER"};
    const FormatInfo format =
        ChooseCliFormat(context.folders.databaseFolders, args.Value("--format"));
    session.folders = context.folders;
    session.options.includeSubfolders = args.Has("--subfolders");
    // A terminal user has nothing to hear and no box to close; the summary line says it all.
    session.options.beepOnScan = false;
    session.options.messageBoxOnScan = false;
    ChooseFormat(session, host, format);
    // From here on the log's lines are the scans' own.
    session.log.SetLogging(true);
}

int CliScanRun::ScanFolders(const std::vector<std::string>& folders)
{
    int status = kExitDone;
    for (const auto& folder : folders) {
        // The window always hands over a full path; so does the command line.
        const std::string path =
            folder.empty() ? folder : std::filesystem::absolute(folder).lexically_normal().string();
        if (ScanSelectedFolder(session, host, path) != ScanOutcome::Done) status = kExitFailed;
        host.FlushLog();
    }
    return status;
}
