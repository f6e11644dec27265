#include "ops/rename_roms.h"

#include "archive/archive_kind.h"
#include "ops/disk_file_changes.h"
#include "ops/operation_prompt.h"
#include "ops/operation_scope.h"
#include "romdb/rom_type.h"
#include "text/path_text.h"
#include "text/text_case.h"

namespace {

constexpr int kMaxPasses = 10;

bool IsRenameCandidate(const RomRowView& row)
{
    return row.icon != kKindDuplicate && row.icon != kKindUnknown;
}

// Written before the attempt, so it stands also for a rename that fails.
void LogRename(ActivityLog& log, const std::string& current, const std::string& targetName)
{
    log.LogLineFmt(" - renaming \"%s\" to \"%s\"", current, targetName);
}

struct PassResult {
    int count = 0;
    int failures = 0;
};

// Counts into result as it goes, so an error that ends the pass leaves the count of what was done.
void RenamePass(Session& session, Host& host, bool selectedOnly, PassResult& result)
{
    ListedRoms& list = session.romList;
    FileChanges& files = FilesOf(session);
    int position = -1;
    for (int i = 0; i < list.Count(); ++i) {
        const RomRowView listed = list.Row(i);
        if (!InScope(listed, selectedOnly)) continue;
        ++position;
        if (!IsRenameCandidate(listed)) continue;
        host.progressPos(position);
        const RomRow row = listed.ToRow();
        const std::string& current = row.location;
        const std::string name(FileNamePart(current));
        // An archive keeps the whole ending that tells its kind (".tar.gz").
        if (name == row.name + ArchiveEnding(name)) continue;
        const std::string wanted = row.name + LowerText(ArchiveEnding(current));
        // The catalogue name comes from a database file; one that names another folder, or no
        // file at all, must not move the rom out of its own. It fails like a refused rename,
        // without touching the disk.
        if (!IsPlainFileName(row.name)) {
            LogRename(session.log, current, wanted);
            ++result.failures;
            continue;
        }
        // A file that cannot have its name keeps an underscored one; a later pass then finds its
        // own path as the free target, and the rename onto itself must not count.
        const std::string target = files.FreePathLike(FolderPart(current) + wanted, current);
        if (target == current) --result.count;
        LogRename(session.log, current, std::string(FileNamePart(target)));
        if (files.Move(current, target) != 0) {
            ++result.failures;
            continue;
        }
        RomRow renamed = row;
        renamed.location = target;
        renamed.filename = FileNamePart(target);
        list.Replace(i, std::move(renamed));
        ++result.count;
    }
}

}  // namespace

OperationOutcome RenameRoms(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host, RenameRoms, selectedOnly);
    const int inScope = CountInScope(session.romList, selectedOnly);
    host.progressRange(inScope - 1);
    const std::string prompt = OperationPrompt(
        "rename ", PromptForm::A, selectedOnly, inScope, " rom(s)",
        "- If there's a filename collision then underscores will be added to the name.\r"
        "- Duplicates won't be renamed.\r"
        "- If the file does not need to be renamed then it won't be included in the number "
        "reported as renamed.");
    if (!run.Confirm(prompt)) return outcome;
    outcome.confirmed = true;
    run.Start();

    PassResult first;  // the pass the summary reports
    RunWork(outcome, [&] {
        run.LockFileSystems();
        int previous = 0;
        for (int pass = 1; pass <= kMaxPasses; ++pass) {
            host.statusText("Renaming roms... (pass " + std::to_string(pass) + ")");
            session.log.LogLineFmt("Renaming roms (pass %d):", pass);
            PassResult later;
            PassResult& result = pass == 1 ? first : later;
            RenamePass(session, host, selectedOnly, result);
            outcome.failures = result.failures;
            if (result.count == 0) session.log.LogLine(" - no renaming required");
            if (result.count == previous || result.count == 0) break;
            previous = result.count;
        }
    });
    const int reported = first.count;

    const int64_t elapsed = run.ElapsedMs();
    run.ShowSummary(elapsed, "%d of %d rom(s) renamed in %s (%.2f per second)", reported,
                    CountInScope(session.romList, selectedOnly));
    session.log.LogLineFmt("Rename complete: %d roms renamed", reported);
    host.progressPos(0);
    run.ShowErrorOrSignal(outcome, "Rename operation complete:\r");
    return outcome;
}
