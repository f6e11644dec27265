#include <string>

#include "cli/cli_commands.h"
#include "cli/cli_rows.h"
#include "cli/cli_scan_run.h"
#include "cli/cli_sort_dialogue.h"
#include "ops/operation.h"

// Scans the folders, then runs the operation as its tool bar button would (all rows) or, with
// --select, as its list menu item would (the rows whose Location matches). An operation that only
// the list menu offers works on the selected rows, so without --select every row is selected.
int RunOperationCommand(const CliContext& context, const CliArgs& args, const Operation& operation)
{
    CliScanRun run(context, args);
    if (args.Has("--yes") || args.Has("--no")) run.host.SetPresetAnswer(args.Has("--yes"));
    // As after a scan: nothing to hear and no box to close; the summary line says it all.
    run.session.options.beepAfterOperations = false;
    run.session.options.messageBoxAfterOperations = false;
    run.session.options.deletePermanently = args.Has("--permanently");
    run.host.SetSortAnswers(CliSortAnswersFrom(args));
    if (args.Has("--level")) run.session.options.zipCompression = std::stoi(args.Value("--level"));

    // An operation on a list that a failed scan left short would act on a part of the files.
    int status = run.ScanFolders(args.positional);
    RomList& list = run.session.romList;
    if (status == kExitDone) {
        const bool selectedOnly =
            args.Has("--select") || operation.scope == OperationScope::SelectedOnly;
        if (args.Has("--select")) {
            if (SelectRowsMatching(list, args.Value("--select")) == 0)
                context.err << "romsift-cli: no row's Location matches \"" << args.Value("--select")
                            << "\"\n";
        } else if (selectedOnly) {
            for (int i = 0; i < list.Count(); ++i) list.SetSelected(i, true);
        }
        const OperationOutcome outcome = operation.run(run.session, run.host, selectedOnly);
        run.host.FlushLog();
        if (!outcome.confirmed || outcome.failures > 0 || !outcome.error.empty())
            status = kExitFailed;
    }
    PrintRows(context.out, list);
    return status;
}
