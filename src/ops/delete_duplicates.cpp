#include "ops/delete_duplicates.h"

#include <cerrno>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/session_crc_cache.h"
#include "ops/disk_file_changes.h"
#include "ops/duplicates_left.h"
#include "ops/kept_copies.h"
#include "ops/operation_prompt.h"
#include "ops/operation_scope.h"
#include "platform/file_stamp.h"
#include "platform/platform.h"
#include "romdb/rom_type.h"
#include "storage/crc_cache.h"
#include "zip/crc32.h"

namespace {

bool IsDeleteCandidate(const RomRowView& row, bool selectedOnly)
{
    return InScope(row, selectedOnly) && row.icon == kKindDuplicate;
}

// The files the rows that stay name, by identity, with the first path naming each.
std::unordered_map<FileIdentity, std::string, FileIdentityHash> KeptFiles(const RomList& list,
                                                                          bool selectedOnly)
{
    std::unordered_map<FileIdentity, std::string, FileIdentityHash> kept;
    for (const RomRowView row : list.Rows())
        if (!IsDeleteCandidate(row, selectedOnly))
            if (const auto file = IdentityOfFile(std::string(row.location)))
                kept.emplace(*file, row.location);
    return kept;
}

// The duplicates in scope, each with the roms it holds. A zip goes as a whole, so one that holds
// a file found nowhere else in the list is left out here, before the question, with the reason.
struct Candidates {
    std::vector<DuplicateFile> deletable;
    std::vector<std::pair<std::string, std::string>> zipsLeft;  // path, why
};

Candidates FindCandidates(const Session& session, const KeptCopies& kept, bool selectedOnly)
{
    Candidates found;
    for (const RomRowView listed : session.romList.Rows()) {
        if (!IsDeleteCandidate(listed, selectedOnly)) continue;
        const RomRow row = listed.ToRow();
        DuplicateFile duplicate{row.location, row.crc, IsArchiveRow(row), {row.crc}, std::nullopt};
        // A zip whose own rom has no kept copy is no duplicate of anything listed: the deletion
        // refuses it, as any such file, and counts it as not done.
        if (duplicate.zip && kept.Of(row.crc)) {
            if (const auto held = kept.HeldCrcs(row.location, ArchiveKindOf(row.location))) {
                duplicate.heldCrcs = *held;
                if (std::string why = kept.WhyNotListed(duplicate); !why.empty()) {
                    found.zipsLeft.emplace_back(row.location, std::move(why));
                    continue;
                }
            }
        }
        found.deletable.push_back(std::move(duplicate));
    }
    return found;
}

// Where the CRC cache knows the plain file unchanged since the scan (on a file system whose
// stamps can be trusted), its stamp: the file then need not be read again once set aside.
std::optional<FileStamp> VouchedStamp(Session& session, const DuplicateFile& duplicate)
{
    if (duplicate.zip || session.dryRun) return std::nullopt;
    CrcCache* cache = SessionCrcCache(session);
    if (!cache) return std::nullopt;
    const auto stamp = StampOfFile(duplicate.path);
    if (!stamp) return std::nullopt;
    const auto crc = cache->FileCrc(duplicate.path, *stamp);
    if (!crc || CrcText(*crc) != duplicate.crc) return std::nullopt;
    return stamp;
}

// Deletes each duplicate through the copy removal (app/copy_removal.h), which checks on the disk
// that the last copy of no rom goes; logs each one as it goes or stays, and why it stayed.
DuplicatesLeft DeleteEach(Session& session, Host& host, bool selectedOnly,
                          const std::vector<DuplicateFile>& duplicates, const KeptCopies& kept,
                          std::vector<std::string>& gone)
{
    DuplicatesLeft counts;
    FileChanges& files = FilesOf(session);
    const bool permanently = session.options.deletePermanently;
    // The list is as old as the scan: a link, a mount or a hard link made since, or one the scan
    // could not tell, can make a duplicate's path name the very file a kept row names.
    const auto keptFiles = KeptFiles(session.romList, selectedOnly);
    for (DuplicateFile duplicate : duplicates) {
        host.pumpEvents();
        const auto file = IdentityOfFile(duplicate.path);
        const auto keeper = file ? keptFiles.find(*file) : keptFiles.end();
        if (keeper != keptFiles.end()) {
            session.log.LogLineFmt(" - not deleting \"%s\": it is the same file as \"%s\"",
                                   duplicate.path, keeper->second);
            ++counts.changed;
            continue;
        }
        if (const std::string why = kept.WhyNotListed(duplicate); !why.empty()) {
            session.log.LogLineFmt(" - not deleting \"%s\": %s", duplicate.path, why);
            ++counts.unlisted;
            continue;
        }
        duplicate.vouchedStamp = VouchedStamp(session, duplicate);
        std::string why;
        const int error = files.RemoveCopy(
            duplicate.path, permanently,
            [&](const std::string& setAside) { return kept.WhyKeep(duplicate, setAside); }, why);
        if (error == 0) {
            session.log.LogLineFmt(" - deleting \"%s\"", duplicate.path);
            ++counts.deleted;
            gone.push_back(duplicate.path);
        } else if (error == ECANCELED) {
            session.log.LogLineFmt(" - not deleting \"%s\": %s", duplicate.path, why);
            ++counts.changed;
        } else if (error == ENOENT) {
            session.log.LogLineFmt(
                " - failed to delete \"%s\": it was gone before it could be deleted",
                duplicate.path);
            ++counts.changed;
        } else {
            session.log.LogLineFmt(" - failed to delete \"%s\": %s", duplicate.path, why);
            if (counts.failed++ == 0) counts.firstFailure = why;
        }
    }
    return counts;
}

void RemoveRowsOf(ListedRoms& list, const std::vector<std::string>& gone)
{
    const std::unordered_set<std::string_view> goneSet(gone.begin(), gone.end());
    for (int i = 0; i < list.Count();) {
        if (list.Row(i).icon == kKindDuplicate && goneSet.count(list.Row(i).location))
            list.Remove(i);
        else
            ++i;
    }
}

}  // namespace

OperationOutcome DeleteDuplicates(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host, DeleteDuplicates, selectedOnly);
    host.setBusy(false, false);
    const KeptCopies kept(session);
    const Candidates candidates = FindCandidates(session, kept, selectedOnly);

    const bool permanently = session.options.deletePermanently;
    const int zipsLeft = static_cast<int>(candidates.zipsLeft.size());
    const std::string prompt = OperationPrompt(
        "delete ", PromptForm::B, selectedOnly, static_cast<int>(candidates.deletable.size()),
        " duplicate rom(s)",
        std::string("- If you have modified any of the scanned roms outside this program you "
                    "should choose No.\r"
                    "- You should also choose No if you're not sure every zip file contains only "
                    "one rom.\r") +
            (zipsLeft > 0 ? FormatText("- %d duplicate zip file(s) holding a file found nowhere "
                                       "else in the list will be left.\r",
                                       zipsLeft)
                          : std::string()) +
            (permanently ? "- The files will be permanently deleted."
                         : "- The deleted files will be recoverable from the Trash."));
    if (!run.Confirm(prompt)) {
        host.setBusy(true, false);
        host.updateOperationButtons();
        return outcome;
    }
    outcome.confirmed = true;
    run.Start();
    session.log.LogLine("Deleting duplicates:");
    for (const auto& [path, why] : candidates.zipsLeft)
        session.log.LogLineFmt(" - leaving \"%s\": %s", path, why);
    DuplicatesLeft counts;
    RunWork(outcome, [&] {
        run.LockFileSystems();
        host.statusText("Deleting duplicates...");
        std::vector<std::string> gone;
        counts = DeleteEach(session, host, selectedOnly, candidates.deletable, kept, gone);
        RemoveRowsOf(session.romList, gone);
    });
    outcome.failures = static_cast<int>(candidates.deletable.size()) - counts.deleted;

    run.ShowSummary(run.ElapsedMs(), "%d duplicate rom(s) deleted in %s (%.2f per second)",
                    counts.deleted);
    session.log.LogLineFmt("Deleting complete: %d files deleted", counts.deleted);
    host.setBusy(true, false);
    host.updateOperationButtons();
    if (outcome.error.empty() && counts.Left() > 0)
        host.messageBox(counts.WhyText(), "Warning", Host::Icon::Warning, Host::Buttons::Ok);
    run.ShowErrorOrSignal(outcome, "Delete operation complete:\r");
    return outcome;
}
