#include "ops/delete_duplicates.h"

#include <unordered_map>
#include <vector>

#include "base/platform.h"
#include "ops/disk_file_changes.h"
#include "ops/kept_copies.h"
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
    FileChanges& files = FilesOf(session);
    for (size_t p = 0; p < paths.size(); ++p) {
        if (files.Exists(paths[p])) {
            session.log.LogLineFmt("   - failed to delete \"%s\"", paths[p]);
            ++counts.left;
        } else if (existedBefore[p]) {
            ++counts.deleted;
        }
    }
    RomList& list = session.romList;
    for (int i = 0; i < list.Count();) {
        const RomRow& row = list.Row(i);
        if (IsDeleteCandidate(row, selectedOnly) && !files.Exists(row.location))
            list.Remove(i);
        else
            ++i;
    }
    return counts;
}

// The files the rows that stay name, by identity, with the first path naming each.
std::unordered_map<FileIdentity, std::string, FileIdentityHash> KeptFiles(const RomList& list,
                                                                          bool selectedOnly)
{
    std::unordered_map<FileIdentity, std::string, FileIdentityHash> kept;
    for (const RomRow& row : list.Rows())
        if (!IsDeleteCandidate(row, selectedOnly))
            if (const auto file = IdentityOfFile(row.location)) kept.emplace(*file, row.location);
    return kept;
}

// The list is as old as the scan: a link, a mount or a hard link made since, or one the scan
// could not tell, can make a duplicate's path name the very file a kept row names. Deleting it
// would delete that copy too, so it is left out here, just before the deletion.
std::vector<std::string> LeaveOutKeptFiles(Session& session, bool selectedOnly,
                                           const std::vector<std::string>& paths)
{
    const auto kept = KeptFiles(session.romList, selectedOnly);
    std::vector<std::string> deletable;
    for (const std::string& path : paths) {
        const auto file = IdentityOfFile(path);
        const auto keeper = file ? kept.find(*file) : kept.end();
        if (keeper == kept.end()) {
            deletable.push_back(path);
            continue;
        }
        session.log.LogLineFmt("   - not deleting \"%s\": it is the same file as \"%s\"", path,
                               keeper->second);
    }
    return deletable;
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
        FileChanges& files = FilesOf(session);
        for (const std::string& path : paths) session.log.LogLineFmt(" - deleting \"%s\"", path);
        const std::vector<std::string> deletable =
            LeaveOutChangedKeptCopies(session, LeaveOutKeptFiles(session, selectedOnly, paths));
        std::vector<bool> existedBefore;
        for (const std::string& path : deletable) existedBefore.push_back(files.Exists(path));

        host.statusText("Deleting duplicates...");
        files.Delete(host, deletable, permanently);
        counts = RemoveDeletedRows(session, selectedOnly, deletable, existedBefore);
        outcome.failures = counts.left + static_cast<int>(paths.size() - deletable.size());
    });

    run.ShowSummary(run.ElapsedMs(), "%d duplicate rom(s) deleted in %s (%.2f per second)",
                    counts.deleted);
    session.log.LogLineFmt("Deleting complete: %d files deleted", counts.deleted);
    host.setBusy(true, false);
    host.updateOperationButtons();
    run.ShowErrorOrSignal(outcome, "Delete operation complete:\r");
    return outcome;
}
