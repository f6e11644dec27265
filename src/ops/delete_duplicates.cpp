#include "ops/delete_duplicates.h"

#include <vector>

#include "ops/file_steps.h"
#include "ops/operation_prompt.h"
#include "ops/operation_scope.h"
#include "romdb/rom_type.h"

namespace {

bool IsDeleteCandidate(const RomRow& row, bool selectedOnly)
{
    return InScope(row, selectedOnly) && row.icon == kKindDuplicate;
}

// The shell reports one result for the whole list, which says nothing about a file it did delete
// before failing or one it left behind; the disk does. Rows go only for files that are gone, and
// only files that were there before count as deleted.
struct DeleteCounts {
    int deleted = 0;
    int left = 0;
};

DeleteCounts RemoveDeletedRows(Session& session, bool selectedOnly,
                               const std::vector<std::string>& paths,
                               const std::vector<bool>& existedBefore)
{
    DeleteCounts counts;
    for (size_t p = 0; p < paths.size(); ++p) {
        if (PathTaken(paths[p])) {
            session.log.LogLineFmt("   - failed to delete \"%s\"", paths[p]);
            ++counts.left;
        } else if (existedBefore[p]) {
            ++counts.deleted;
        }
    }
    RomList& list = session.romList;
    for (int i = 0; i < list.Count();) {
        const RomRow& row = list.Row(i);
        if (IsDeleteCandidate(row, selectedOnly) && !PathTaken(row.location))
            list.Remove(i);
        else
            ++i;
    }
    return counts;
}

}  // namespace

OperationOutcome DeleteDuplicates(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host);
    host.setBusy(false, false);
    std::vector<std::string> paths;
    for (const RomRow& row : session.romList.Rows())
        if (IsDeleteCandidate(row, selectedOnly)) paths.push_back(row.location);

    const bool permanently = session.options.deletePermanently;
    const std::string prompt = OperationPrompt(
        "delete ", PromptForm::B, selectedOnly, static_cast<int>(paths.size()), " duplicate rom(s)",
        std::string("- If you have modified any of the scanned roms outside this program you "
                    "should choose No.\r"
                    "- You should also choose No if you're not sure every zip file contains only "
                    "one rom.\r") +
            (permanently ? "- The files will be permanently deleted."
                         : "- The deleted files will be recoverable from the Recycle Bin."));
    if (!run.Confirm(prompt)) {
        host.setBusy(true, false);
        host.updateOperationButtons();
        return outcome;
    }
    outcome.confirmed = true;
    run.Start();
    session.log.LogLine("Deleting duplicates:");
    DeleteCounts counts;
    RunWork(outcome, [&] {
        for (const std::string& path : paths) session.log.LogLineFmt(" - deleting \"%s\"", path);
        std::vector<bool> existedBefore;
        for (const std::string& path : paths) existedBefore.push_back(PathTaken(path));

        host.statusText("Deleting duplicates...");
        host.deleteFiles(paths, permanently);
        counts = RemoveDeletedRows(session, selectedOnly, paths, existedBefore);
        outcome.failures = counts.left;
    });

    run.ShowSummary(run.ElapsedMs(), "%d duplicate rom(s) deleted in %s (%.2f per second)",
                    counts.deleted);
    session.log.LogLineFmt("Deleting complete: %d files deleted", counts.deleted);
    host.setBusy(true, false);
    host.updateOperationButtons();
    if (!outcome.error.empty())
        run.ShowError(outcome.error);
    else
        run.Signal("Delete operation complete:\r");
    return outcome;
}
