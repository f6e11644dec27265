/*
 * Has each archive in scope unpacked and checked, leaving files and rows as they are. The
 * candidates are counted first, for the question and the progress figures, and nothing starts
 * until the user confirms. Tests then begin through the WorkAhead, whose finishing step runs on
 * the calling thread and adds to the byte total and outcome of the whole run, so the queue has to
 * be drained before the summary reads them.
 */
#include "ops/test_zips.h"

#include "ops/operation_prompt.h"
#include "ops/operation_scope.h"
#include "ops/work_ahead.h"
#include "zipops/zip_component.h"

namespace {

bool IsTestCandidate(const RomRowView& row, bool selectedOnly)
{
    return InScope(row, selectedOnly) && IsArchiveRow(row);
}

}  // namespace

OperationOutcome TestZips(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host);
    const RomList& list = session.romList.List();
    int count = 0;
    for (const RomRowView row : list.Rows()) count += IsTestCandidate(row, selectedOnly);
    const std::string prompt = OperationPrompt(
        "test ", PromptForm::B, selectedOnly, count, " zipped rom(s)",
        "- You can use the Stop Scan button to cancel the operation.\r"
        "- All files in the zips will be tested, regardless of whether or not they're roms.\r"
        "- An error message will be shown for each problem found.\r"
        "- Because it has to unzip the files to test them, this operation is slow for large "
        "files.");
    if (!run.Confirm(prompt)) return outcome;
    outcome.confirmed = true;

    run.StartStoppable("Testing zips...", count);
    ZipComponent zip(session, host);
    int tested = 0;
    int64_t bytes = 0;
    // Zips are read and checked on worker threads; their problems are reported here, in order.
    WorkAhead<ZipTestResult> testing(host);
    RunWork(outcome, [&] {
        for (int i = 0; i < list.Count(); ++i) {
            if (!IsTestCandidate(list.Row(i), selectedOnly)) continue;
            if (run.StopPressed(outcome)) break;
            host.progressPos(++tested);
            const std::string location(list.Row(i).location);
            host.statusText("Testing " + location + " (file " + std::to_string(tested) + " of " +
                            std::to_string(count) + ")...");
            host.followRow(i, true, selectedOnly);
            // The row number is captured by value because the loop has moved on when this step
            // runs: the first zip's step can run while the fifth is being added, and a reference
            // to i would then record the wrong row.
            testing.Add(zip.StartTest(location), [&, row = i](ZipTestResult test) {
                const ExtractResult result = zip.FinishTest(test);
                for (const ZipEntryInfo& entry : result.entries)
                    bytes += static_cast<int64_t>(entry.size);
                // An archive fails as a whole: 4 of 5 entries extracted makes one failure and one
                // problem row.
                if (!result.readable ||
                    result.extracted != static_cast<int>(result.entries.size())) {
                    ++outcome.failures;
                    outcome.problemRows.push_back(row);
                }
            });
        }
        // Reached after a stop too, since the break leaves only the loop, so zips already begun
        // are still finished.
        testing.Drain();
    });

    host.progressPos(0);
    host.setBusy(true, false);
    host.updateOperationButtons();
    const int64_t elapsed = run.ElapsedMs();
    const double ms = static_cast<double>(elapsed);
    // For example, 30 zips holding 10485760 bytes in 2000 ms show as 15.00 files and 5.00MB per
    // second.
    run.ShowSummaryLine(
        FormatText("%d zip(s) tested in %s (%.2f files per second, %.2fMB unzipped per second)",
                   tested, ElapsedText(elapsed), tested * 1000.0 / ms,
                   static_cast<double>(bytes) / 1048576.0 * 1000.0 / ms));
    session.log.LogLineFmt("Testing complete: %d zipfiles tested (%lld bytes in %lldms)", tested,
                           static_cast<long long>(bytes), static_cast<long long>(elapsed));
    run.ShowErrorOrSignal(outcome, "Unzip operation complete:\r");
    return outcome;
}
