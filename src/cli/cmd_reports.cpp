#include "cli/cli_commands.h"
#include "cli/cli_rows.h"
#include "cli/cli_scan_run.h"
#include "reports/results_summary.h"
#include "reports/rom_properties.h"
#include "reports/wanted_list.h"

// The three reports: each scans the folders first, then writes its text to standard output.

int RunResultsCommand(const CliContext& context, const CliArgs& args)
{
    CliScanRun run(context, args);
    const int status = run.ScanFolders(args.positional);
    ShowResults(run.session, run.host);
    return status;
}

int RunWantedListCommand(const CliContext& context, const CliArgs& args)
{
    CliScanRun run(context, args);
    run.session.secretNumberKnown = args.Has("--secret");
    const int status = run.ScanFolders(args.positional);
    ShowWantedList(run.session, run.host);
    return status;
}

int RunPropertiesCommand(const CliContext& context, const CliArgs& args)
{
    CliScanRun run(context, args);
    if (args.Has("--yes") || args.Has("--no")) run.host.SetPresetAnswer(args.Has("--yes"));
    const int status = run.ScanFolders(args.positional);
    RomList& list = run.session.romList;
    if (args.Has("--select"))
        SelectRowsMatching(list, args.Value("--select"));
    else
        for (int i = 0; i < list.Count(); ++i) list.SetSelected(i, true);
    ShowProperties(run.session, run.host);
    return status;
}
