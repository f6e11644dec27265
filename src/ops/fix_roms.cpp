/*
 * Repairs the fixable rows of the list in one confirmed run that can be stopped. Each row in scope
 * is taken off the list, its file is repaired in place or inside its zip, and its path is
 * collected. Once the loop ends, the collected paths are identified in one pass, with the same
 * database the repairs used. Failures are gathered as text on the way and shown in a box after the
 * summary.
 */
#include "ops/fix_roms.h"

#include <optional>
#include <string>
#include <vector>

#include "app/session_database.h"
#include "ops/disk_file_changes.h"
#include "ops/fix_file.h"
#include "ops/fix_zipped_rom.h"
#include "ops/operation_prompt.h"
#include "ops/operation_scope.h"
#include "romdb/rom_database.h"
#include "scan/identify_files.h"
#include "text/romsift_error.h"
#include "text/text_format.h"
#include "zipops/zip_component.h"

namespace {

// A box names this many refused roms at most; the rest are counted.
constexpr size_t kFailuresNamed = 10;

// The count before the prompt and the loop that repairs both ask this, so the total shown and the
// rows worked on follow one rule.
bool InFixScope(const RomRowView& row, bool selectedOnly)
{
    return InScope(row, selectedOnly) && FixableRow(row);
}

// A refused repair is said beside the summary, not only in the log, which may be off.
void ShowFailures(Host& host, const std::vector<std::string>& failures)
{
    std::string text =
        FormatText("%d rom(s) could not be fixed:", static_cast<int>(failures.size()));
    // With 12 failures, ten are named and the line after the loop says "(and 2 more)".
    for (size_t i = 0; i < failures.size() && i < kFailuresNamed; ++i) text += "\r" + failures[i];
    if (failures.size() > kFailuresNamed)
        text += FormatText("\r(and %d more)", static_cast<int>(failures.size() - kFailuresNamed));
    host.messageBox(text, "Warning", Host::Icon::Warning, Host::Buttons::Ok);
}

}  // namespace

bool FixableRow(const RomRowView& row)
{
    // A zip passes by the first half of the bracket and a plain file by the second; a row of
    // another archive kind fails both.
    return IsFixableKind(row.icon) && (IsZipRow(row) || !IsArchiveRow(row));
}

OperationOutcome FixRoms(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host, FixRoms, selectedOnly);
    ListedRoms& list = session.romList;
    int count = 0;
    for (const RomRowView row : list.Rows()) count += InFixScope(row, selectedOnly);
    const std::string prompt =
        OperationPrompt("fix ", PromptForm::B, selectedOnly, count, " fixable rom(s)",
                        "- You will probably have duplicates after this operation.\r"
                        "- If your roms are zipped then this might take a few seconds per rom.");
    // A refusal returns here with confirmed still false, before a row or a file is touched.
    if (!run.Confirm(prompt)) return outcome;
    outcome.confirmed = true;

    std::vector<std::string> toIdentify;
    std::vector<std::string> failures;  // "path: why", for the box
    FileChanges& files = FilesOf(session);
    int number = 0;
    int repaired = 0;
    run.StartStoppable("Fixing roms:", count);
    // Declared outside the work so that the re-scan can use it; it stays empty when loading
    // throws.
    std::optional<RomDatabase> database;
    ZipComponent zip(session, host);
    RunWork(outcome, [&] {
        run.LockFileSystems();
        database = LoadSessionDatabase(session);
        // The index moves on only past rows out of scope, because removing row i brings the next
        // one to i. With rows A, B, C and only B out of scope, A goes at 0, B is skipped at 0, and
        // C goes at 1.
        for (int i = 0; i < list.Count();) {
            if (!InFixScope(list.Row(i), selectedOnly)) {
                ++i;
                continue;
            }
            // Asked before the row is removed, so rows not reached stay listed, while those
            // already repaired are still identified below.
            if (run.StopPressed(outcome)) break;
            host.progressPos(++number);
            host.followRow(i, true, selectedOnly);
            // An own copy of the text, as the path is needed after the row is gone.
            const std::string path(list.Row(i).location);
            const bool zipped = IsZipRow(list.Row(i));
            // The zip's own directory through libzip, which also reads zip64.
            const std::string entry =
                zipped ? zip.WantedEntry(path, session.currentFormat.extensionText) : std::string();
            const std::string fileOf = std::string(" (file ") + std::to_string(number) + " of " +
                                       std::to_string(count) + ")...";
            if (zipped) {
                host.statusText("Fixing " + entry + " in " + path + fileOf);
                session.log.LogLineFmt(" - fixing \"%s\" in \"%s\"", entry, path);
            } else {
                host.statusText("Fixing " + path + fileOf);
            }
            // The row goes whatever the repair does; identification brings the file back as
            // it is now, also when a repair failed half-way, so the list never keeps a CRC
            // the file no longer has.
            list.Remove(i);
            // Entered before the repair, so the path is not lost when the repair throws.
            toIdentify.push_back(path);
            std::string failure;
            if (!zipped) {
                session.log.LogLineFmt(" - fixing \"%s\"", path);
                files.MakeWritable(path);
                const FixedFile fixed = FixFile(session.log, *database, files, path);
                // The repair may have renamed the file, and the old path would then find nothing;
                // a zip keeps its path.
                toIdentify.back() = fixed.path;
                failure = fixed.failure;
            } else if (entry.empty()) {
                failure = "no rom to fix could be read from the zip";
            } else {
                failure = FixZippedRom(session, zip, *database, path, entry);
            }
            if (failure.empty())
                ++repaired;
            else
                failures.push_back(path + ": " + failure);
        }
    });
    outcome.failures = static_cast<int>(failures.size());

    host.progressPos(0);
    host.statusText("Re-scanning fixed roms...");
    if (database) {
        try {
            IdentifyFiles(session, host, toIdentify, *database);
        } catch (...) {
            // An error from the repairs came first and is kept over one from the re-scan.
            if (outcome.error.empty()) outcome.error = CurrentErrorText();
        }
    }
    host.setBusy(true, false);
    host.updateOperationButtons();
    // Taken before the boxes open, so the time includes the re-scan but not the user's reading.
    const int64_t elapsed = run.ElapsedMs();
    run.ShowSummary(elapsed, "%d rom(s) fixed in %s (%.2f per second)", repaired);
    session.log.LogLineFmt("Fixing complete: %d roms fixed in %lldms", repaired,
                           static_cast<long long>(elapsed));
    if (!failures.empty()) ShowFailures(host, failures);
    run.ShowErrorOrSignal(outcome, "Fix operation complete:\r");
    return outcome;
}
