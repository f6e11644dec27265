/*
 * Unpacks the archives in scope one after another on the calling thread, then identifies what came
 * out. For each archive the files are extracted beside it, the archive is removed if all of them
 * arrived and still match their CRCs, and its row leaves the list either way. Paths to be listed
 * again gather in one vector during the walk and are identified in a single pass after it. Changes
 * to the disk go through the session's FileChanges, so a dry run takes the same path.
 */
#include "ops/unzip_roms.h"

#include <optional>

#include "ops/disk_file_changes.h"
#include "ops/operation_prompt.h"
#include "ops/operation_scope.h"
#include "platform/platform.h"
#include "romdb/rom_database.h"
#include "romdb/rom_type.h"
#include "scan/file_crc32.h"
#include "scan/identify_files.h"
#include "text/path_text.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "zip/crc32.h"
#include "zipops/zip_component.h"

namespace {

// Why the zip, set aside, must stay: a file extracted from it is no longer there with its entry's
// CRC (two names that are one file on the disk, another program). Empty when it may go.
std::string WhyKeepZip(const ExtractResult& result)
{
    // Pairs each written file with the entry at the same index, so both lists must be in the same
    // order; the first mismatch decides the reason given.
    for (size_t i = 0; i < result.written.size() && i < result.entries.size(); ++i)
        if (FileCrc32(result.written[i]) != CrcText(result.entries[i].crc))
            return "the file extracted from it, \"" + result.written[i] +
                   "\", is gone or has changed";
    return {};
}

bool IsUnzipCandidate(const RomRowView& row, bool selectedOnly)
{
    return InScope(row, selectedOnly) && IsArchiveRow(row);
}

}  // namespace

OperationOutcome UnzipRoms(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host, UnzipRoms, selectedOnly);
    ListedRoms& list = session.romList;
    int count = 0;
    bool otherKinds = false;
    for (const RomRowView row : list.Rows()) {
        if (!IsUnzipCandidate(row, selectedOnly)) continue;
        ++count;
        // One archive that is not a zip is enough to change the wording for the whole run.
        otherKinds = otherKinds || !IsZipRow(row);
    }
    // Among zips alone the question is the one it has always been; other kinds are named.
    const std::string archive = otherKinds ? "archive" : "zipfile";
    const std::string prompt = OperationPrompt(
        otherKinds ? "extract " : "unzip ", PromptForm::B, selectedOnly, count,
        otherKinds ? " archived rom(s) (zip, 7z, RAR, tar, gzip)" : " zipped rom(s)",
        "- You can use the Stop Scan button to cancel the operation.\r"
        "- All files in the " +
            std::string(otherKinds ? "archives" : "zips") +
            " will be extracted, regardless of whether or not they're roms.\r"
            "- If successful, the " +
            archive +
            " will be deleted.\r"
            "- Any path information in the " +
            archive +
            " will be ignored.\r"
            "- This WILL unzip duplicates too.\r"
            "- No files will be overwritten.\r"
            "- Extracted files will then be re-scanned.");
    if (!run.Confirm(prompt)) return outcome;
    outcome.confirmed = true;

    run.StartStoppable("Unzipping roms:", count);
    ZipComponent zip(session, host);
    zip.extractMode = ExtractMode::NoOverwrite;
    int begun = 0;
    int unzipped = 0;
    int64_t bytes = 0;
    std::vector<std::string> toIdentify;
    FileChanges& files = FilesOf(session);
    // An extracted file is identified when its extension is found in the format's extension
    // text with ".zip" added (so nested zips are listed too).
    const std::string listedExtensions = LowerText(session.currentFormat.extensionText + ".zip");

    RunWork(outcome, [&] {
        run.LockFileSystems();
        // The loop header has no increment because removing a row brings the next one to the same
        // index; only a skipped row moves i on. With a rom at 0 and zips at 1 and 2, i becomes 1,
        // the first zip is removed, and the second is then found at 1 as well.
        for (int i = 0; i < list.Count();) {
            if (!IsUnzipCandidate(list.Row(i), selectedOnly)) {
                ++i;
                continue;
            }
            const RomRow row = list.Row(i).ToRow();
            // Checked before the archive is touched, so a stop leaves this row and the ones after
            // it on the list.
            if (run.StopPressed(outcome)) break;
            host.progressPos(++begun);
            host.statusText("Unzipping " + row.location + " (file " + std::to_string(begun) +
                            " of " + std::to_string(count) + ")...");
            session.log.LogLineFmt(" - unzipping \"%s\"", row.location);
            host.followRow(i, true, selectedOnly);

            zip.extractFolder = FolderPart(row.location);
            const ExtractResult result = zip.ExtractFiles(files, row.location);
            for (const ZipEntryInfo& entry : result.entries)
                bytes += static_cast<int64_t>(entry.size);
            for (const std::string& file : result.written) {
                // Both sides are in lower case, so the case of the file's extension does not
                // matter. An empty extension is ruled out first because a search for an empty
                // string succeeds in any text.
                const std::string extension = LowerText(ExtensionOf(file));
                // A file that a dry run only plans has no bytes to identify.
                if (!extension.empty() && listedExtensions.find(extension) != std::string::npos &&
                    !files.ContentsOf(file).empty())
                    toIdentify.push_back(file);
            }
            bool deleted = false;
            if (result.readable && result.extracted == static_cast<int>(result.entries.size())) {
                std::string why;
                // The check runs while the archive is set aside and looks at the extracted files,
                // not at the archive, so it ignores the path it is given. A reason returned there
                // brings the archive back to its name and gives a nonzero error, which counts as
                // not deleted.
                const int error = files.RemoveCopy(
                    row.location, true,
                    [&result](const std::string&) { return WhyKeepZip(result); }, why);
                deleted = error == 0;
                if (error) zip.Message("Cannot delete " + row.location + " (" + why + ")");
            } else {
                host.messageBox(
                    "At least one file was not able to be successfully extracted from\r" +
                        row.location + "\rThis zipfile won't be deleted.",
                    "Error!", Host::Icon::Information, Host::Buttons::Ok);
            }
            if (deleted) {
                ++unzipped;
            } else {
                // The row is removed below even when the archive stays, so its path is queued here
                // to get a row again.
                toIdentify.push_back(row.location);
                ++outcome.failures;
            }
            list.Remove(i);
        }
    });

    // Runs after a stop as well, so files extracted before it are still identified.
    host.statusText("Scanning extracted files...");
    try {
        const RomDatabase database = LoadRomDatabase(session.CurrentDatabasePath());
        IdentifyFiles(session, host, toIdentify, database);
    } catch (...) {
        // An error from the extraction is kept in preference to one from this later step.
        if (outcome.error.empty()) outcome.error = CurrentErrorText();
    }
    host.progressPos(0);
    host.setBusy(true, false);
    host.updateOperationButtons();
    const int64_t elapsed = run.ElapsedMs();
    const double ms = static_cast<double>(elapsed);
    // The count takes in only archives that were deleted, while the bytes are the listed sizes
    // from failed ones too. With 12 deleted and 20971520 bytes in 4000 ms, it shows 3.00 and
    // 5.00MB per second.
    run.ShowSummaryLine(
        FormatText("%d rom(s) unzipped in %s (%.2f per second, %.2fMB unzipped per second)",
                   unzipped, ElapsedText(elapsed), unzipped * 1000.0 / ms,
                   static_cast<double>(bytes) / 1048576.0 * 1000.0 / ms));
    session.log.LogLineFmt("Unzipping complete: %d zipfiles unzipped (%lld bytes in %lldms)",
                           unzipped, static_cast<long long>(bytes),
                           static_cast<long long>(elapsed));
    run.ShowErrorOrSignal(outcome, "Unzip operation complete:\r");
    return outcome;
}
