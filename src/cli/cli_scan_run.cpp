/*
 * Prepares one session from the command line, scans folders into its list and marks the rows that
 * a later step works on. The constructor puts verbosity, options and format in place before the
 * first scan. ScanFolders remembers each folder's full path, and SelectRows matches its pattern
 * below those paths, so it belongs after ScanFolders.
 */
#include "cli/cli_scan_run.h"

#include <deque>
#include <filesystem>
#include <vector>

#include "app/choose_format.h"
#include "app/option_switches.h"
#include "cli/cli_format_choice.h"
#include "cli/cli_rows.h"
#include "platform/platform.h"
#include "scan/scan_selected_folder.h"
#include "text/romsift_error.h"

// The host is given session.log, so session must stay declared above host in the class: members
// are built in declaration order.
CliScanRun::CliScanRun(const CliContext& context, const CliArgs& args)
    : host(context.out, context.err, context.in, session.log, StandardErrorIsTerminal(),
           StandardInputIsTerminal())
{
    // A throw in this body leaves the object unfinished, so the destructor and its host.Finish()
    // do not run.
    if (args.positional.empty()) throw CliUsageError{"needs at least one FOLDER"};
    const FormatInfo format = ChooseCliFormat(context.folders, args.Value("--format"));
    // --quiet wins when both flags are given.
    host.SetVerbosity(args.Has("--quiet")     ? CliVerbosity::Quiet
                      : args.Has("--verbose") ? CliVerbosity::Verbose
                                              : CliVerbosity::Normal);
    session.folders = context.folders;
    session.options.includeSubfolders = args.Has("--subfolders");
    // Each flag stores its own cliValue through a member pointer, so a flag can switch an option
    // off as well as on. Options without a flag are skipped.
    for (const OptionSwitch& option : OptionSwitches())
        if (!option.cliFlag.empty() && args.Has(std::string(option.cliFlag)))
            session.options.*option.member = option.cliValue;
    // A terminal user has nothing to hear and no box to close; the summary line says it all.
    session.options.beepOnScan = false;
    session.options.messageBoxOnScan = false;
    ChooseFormat(session, host, format);
    // From here on the log's lines are the scans' own.
    session.log.SetLogging(true);
}

CliScanRun::~CliScanRun()
{
    host.Finish();
}

int CliScanRun::ScanFolders(const std::vector<std::string>& folders)
{
    int status = kExitDone;
    for (const auto& folder : folders) {
        // The window always hands over a full path; so does the command line.
        const std::string path =
            folder.empty() ? folder : std::filesystem::absolute(folder).lexically_normal().string();
        // Recorded before the scan, so a folder whose scan fails still counts for patterns.
        m_folders.push_back(path);
        // A failure is remembered but does not stop the loop, and a later success does not reset
        // it.
        if (ScanSelectedFolder(session, host, path) != ScanOutcome::Done) status = kExitFailed;
        host.FlushLog();
    }
    return status;
}

void CliScanRun::SelectRows(const CliArgs& args)
{
    ListedRoms& list = session.romList;
    if (!args.Has("--select")) {
        // Unlike a pattern that matches nothing, an empty list is no error here.
        for (int i = 0; i < list.Count(); ++i) list.SetSelected(i, true);
        return;
    }
    const std::string pattern = args.Value("--select");
    if (SelectRowsMatching(list, pattern, m_folders) == 0)
        throw RomsiftError(
            "no row matches --select \"" + pattern +
            "\". A pattern is matched against the path below the FOLDER given (sub/*.sms), or, "
            "when it begins with / or *, against the whole Location, which is an absolute path "
            "(*/sub/*.sms).");
}
