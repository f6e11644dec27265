#include <string>

#include "cli/change_records.h"
#include "cli/cli_commands.h"
#include "cli/cli_rows.h"
#include "cli/cli_scan_run.h"
#include "cli/cli_sort_dialogue.h"
#include "ops/operation.h"
#include "ops/planned_file_changes.h"
#include "text/text_format.h"

// Scans the folders, then runs the operation as its tool bar button would (all rows) or, with
// --select, as its list menu item would (the rows that match). An operation that only the list
// menu offers works on the selected rows, so without --select every row is selected. A dry run
// answers the question Yes, lets the operation make its changes to a plan instead of the disk,
// and prints the plan in place of the list.
int RunOperationCommand(const CliContext& context, const CliArgs& args, const Operation& operation)
{
    CliScanRun run(context, args);
    const bool dryRun = args.Has("--dry-run");
    if (args.Has("--yes") || args.Has("--no")) run.host.SetPresetAnswer(args.Has("--yes"));
    // As after a scan: nothing to hear and no box to close; the summary line says it all.
    run.session.options.beepAfterOperations = false;
    run.session.options.messageBoxAfterOperations = false;
    run.session.options.deletePermanently = args.Has("--permanently");
    run.session.options.waitForOtherRuns = !args.Has("--no-wait");
    run.host.SetSortAnswers(CliSortAnswersFrom(args));
    if (args.Has("--level")) run.session.options.zipCompression = std::stoi(args.Value("--level"));
    if (args.Has("--recompress")) run.session.options.recompressArchivesToZip = true;

    // An operation on a list that a failed scan left short would act on a part of the files.
    const int scanned = run.ScanFolders(args.positional);
    if (scanned != kExitDone) {
        if (!dryRun) PrintRows(context.out, run.session.romList);
        return scanned;
    }
    const bool selectedOnly =
        args.Has("--select") || operation.scope == OperationScope::SelectedOnly;
    if (selectedOnly) run.SelectRows(args);

    PlannedFileChanges plan;
    if (dryRun) {
        run.session.dryRun = &plan;
        run.host.SetMuted(true);
    }
    const OperationOutcome outcome = operation.run(run.session, run.host, selectedOnly);
    run.host.SetMuted(false);
    if (dryRun) {
        PrintChanges(context.out, plan.Lines());
        run.host.showStatus(FormatText("Dry run: %d change(s) planned; nothing was changed.",
                                       static_cast<int>(plan.Lines().size())));
        return outcome.error.empty() ? kExitDone : kExitFailed;
    }
    PrintRows(context.out, run.session.romList);
    // Work that did not start for an error (a sort without a folder for a kind) failed; work
    // that did not start for a No was declined.
    if (!outcome.confirmed) return run.host.ErrorShown() ? kExitFailed : kExitDeclined;
    return outcome.failures > 0 || !outcome.error.empty() ? kExitFailed : kExitDone;
}
