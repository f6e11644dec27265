/*
 * Renames the rom stored inside each zipped row in scope, editing the zip but not its own name.
 * The run counts the zips, asks two questions that must both get Yes, then walks the list and
 * hands one row at a time to a helper. That helper picks the entry, builds its new name and
 * rewrites the zip through the session's file changes, so a dry run takes the same path on private
 * copies. Failures gather in the shared outcome, and successes in a counter the summary reads.
 */
#include "ops/rename_inside_zips.h"

#include <string>

#include "ops/disk_file_changes.h"
#include "ops/operation_prompt.h"
#include "ops/operation_scope.h"
#include "romdb/rom_type.h"
#include "text/path_text.h"
#include "text/romsift_error.h"
#include "zip/zip_view.h"
#include "zipops/zip_rename.h"

namespace {

bool IsZipCandidate(const RomRowView& row)
{
    // An unknown row has no catalogue name to give. Duplicates do pass, because each zip is edited
    // on its own and two of them can hold the same entry name.
    return row.icon != kKindUnknown && IsZipRow(row);
}

const char kNotes[] =
    "- This operation changes the filenames stored inside the zipped files, not the names of "
    "the zipped files themselves.\r"
    "- Its speed is limited by the speed of your hard disk; it will take longer to rename larger "
    "files.\r"
    "- You should choose No if some of the files are on read-only media, eg. CD-ROM.\r"
    "- This feature is new! It may have bugs. It has been tested with zips created by:\r"
    "   - WinZip\r"
    "   - WinRAR\r"
    "   - PKZip\r"
    "   - This program :)\r"
    "  and works fine. However, it is modifying the files directly and could possibly have "
    "problems.\r"
    "  I recommend you use the \"Test zips\" button before and after this operation.\r"
    "- It will remove any path information stored in the zips.\r"
    "- It could cause a filename collision inside a zip, if you store more than one rom in a "
    "zip.";

const char kSecondQuestion[] =
    "Are you really sure? I just want to make sure, because unlike most features of this "
    "program, this one has the potential to destroy files. I have tested it thoroughly, and "
    "it's never broken a single zipfile for me. But still... are you sure?";

// Renames the rom inside one zip row; whether it was renamed. A zip left as it was gets a log
// line saying why and counts as a failure.
bool RenameInside(Session& session, Host& host, int index, bool selectedOnly,
                  OperationOutcome& outcome)
{
    const RomRow row = session.romList.Row(index).ToRow();
    FileChanges& files = FilesOf(session);
    // The entry is looked up in the file that holds the zip's bytes, which in a dry run may be a
    // private copy already changed by the plan.
    const std::string entry =
        ZipEntryName(files.ContentsOf(row.location), session.currentFormat.extensionText);
    // Returns false so that a caller can log, count the failure and leave in one return statement.
    const auto refuse = [&](const std::string& newName, const std::string& reason) {
        session.log.LogLineFmt(" - not renaming \"%s\" to \"%s\" inside \"%s\": %s", entry, newName,
                               row.location, reason);
        ++outcome.failures;
        return false;
    };
    // This must come before the new name is built, or the error marker would be taken for an
    // entry's name.
    if (entry == kZipEntryError) {
        session.log.LogLineFmt(" - no rom to rename inside \"%s\"", row.location);
        ++outcome.failures;
        return false;
    }
    // The extension comes from the entry, not the zip: entry "abc.smc" in "abc.zip" with the row
    // name "Foo" gives "Foo.smc".
    const std::string newName = row.name + ExtensionOf(entry);
    // Already right: false without a log line or a failure, and the zip is not touched.
    if (newName == entry) return false;
    host.followRow(index, true, selectedOnly);
    // The catalogue name comes from a database file; one that would put the rom into a folder
    // of the zip, or hold no name at all, is refused as Rename roms refuses it for files.
    if (!IsPlainFileName(row.name)) return refuse(newName, "the name is not a valid file name");
    files.MakeWritable(row.location);
    ZipRenameResult result;
    // The step must work on the path it is handed, not on row.location, since a dry run passes its
    // private copy. The captured result carries the reason out, which a bare true or false could
    // not.
    files.Rewrite(row.location, "rename-inside", [&](const std::string& zip) {
        result = ZipRename(entry, newName, zip);
        return result.status == ZipRenameResult::Status::Renamed;
    });
    if (result.status == ZipRenameResult::Status::Refused) return refuse(newName, result.reason);
    if (result.status == ZipRenameResult::Status::NotFound)
        return refuse(newName, "no entry has that name any more");
    session.log.LogLineFmt(" - renaming \"%s\" to \"%s\" inside \"%s\"", entry, newName,
                           row.location);
    return true;
}

}  // namespace

OperationOutcome RenameInsideZips(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host, RenameInsideZips, selectedOnly);
    ListedRoms& list = session.romList;
    int inScope = 0;
    int count = 0;
    for (const RomRowView row : list.Rows()) {
        if (!InScope(row, selectedOnly)) continue;
        ++inScope;
        // Unknown zips count here too: with five rows in scope, four of them zips and one of those
        // unknown, the total is 4 and at most 3 can be renamed.
        count += IsZipRow(row);
    }
    // Nothing to ask about and nothing to do: no question, and none answered No.
    if (count == 0) {
        outcome.confirmed = true;
        return outcome;
    }
    // Enter answers No to both questions: the work rewrites the user's zips.
    if (!run.Confirm(OperationPrompt("rename the roms inside ", PromptForm::A, selectedOnly, count,
                                     " zipped rom(s)", kNotes),
                     Host::Buttons::YesNoDefaultNo))
        return outcome;
    if (host.messageBox(kSecondQuestion, "Are you sure?", Host::Icon::Question,
                        Host::Buttons::YesNoDefaultNo) != Host::Answer::Yes)
        return outcome;
    outcome.confirmed = true;

    run.Start();
    session.log.LogLine("Renaming roms inside zips:");
    host.statusText("Renaming roms inside zips...");
    // Kept outside the work so that the summary can still report what was done when an error or a
    // stop ends the loop early.
    int renamed = 0;
    // Cleared before the loop, or a stop left from earlier work would end this run at its first
    // zip.
    session.stopRequested = false;
    host.setBusy(false, false);
    host.progressRange(inScope - 1);
    RunWork(outcome, [&] {
        int position = -1;
        for (int i = 0; i < list.Count(); ++i) {
            const RomRowView row = list.Row(i);
            if (!InScope(row, selectedOnly)) continue;
            // Advances for rows that are skipped below as well, so it runs from 0 to inScope - 1
            // and matches the progress range.
            ++position;
            if (!IsZipCandidate(row)) continue;
            // Events are handled just before the stop check so that a click on Stop is seen. A
            // stop takes effect only between zips, never halfway through one.
            host.pumpEvents();
            if (session.stopRequested) {
                outcome.stopped = true;
                break;
            }
            host.progressPos(position);
            try {
                renamed += RenameInside(session, host, i, selectedOnly, outcome);
            } catch (...) {
                // The error ends the run; its box and the log say which zip it stopped at.
                const std::string error = CurrentErrorText();
                const std::string zip(list.Row(i).location);
                session.log.LogLineFmt(" - cannot rename inside \"%s\": %s", zip, error);
                throw RomsiftError(zip + ": " + error);
            }
        }
    });

    host.setBusy(true, false);
    host.updateOperationButtons();
    host.progressPos(0);
    const int64_t elapsed = run.ElapsedMs();
    run.ShowSummary(elapsed, "%d of %d rom(s) renamed inside zip(s) in %s (%.2f per second)",
                    renamed, count);
    if (renamed == 0) session.log.LogLine(" - no renaming required");
    session.log.LogLineFmt("Rename inside zips complete: %d roms renamed", renamed);
    run.ShowErrorOrSignal(outcome, "Rename inside zips operation complete:\r");
    return outcome;
}
