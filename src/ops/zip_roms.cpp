#include "ops/zip_roms.h"

#include <set>

#include "ops/disk_file_changes.h"
#include "ops/operation_prompt.h"
#include "ops/operation_scope.h"
#include "ops/work_ahead.h"
#include "romdb/rom_type.h"
#include "text/path_text.h"
#include "zipops/zip_component.h"

namespace {

bool IsZipCandidate(const RomRowView& row, bool selectedOnly)
{
    return InScope(row, selectedOnly) && !IsArchiveRow(row) && row.icon != kKindDuplicate;
}

// The rom's path with ".zip" for its extension; while that is taken, on the disk or by a zip
// still being written, its last four characters give way to "_.zip".
std::string ZipNameFor(FileChanges& files, const std::string& rom,
                       const std::set<std::string>& reserved)
{
    std::string name = ReplaceExtension(rom, ".zip");
    while (files.Exists(name) || reserved.count(name))
        name = name.substr(0, name.size() - 4) + "_.zip";
    return name;
}

struct Totals {
    int zipped = 0;
    int64_t before = 0;
    int64_t after = 0;
};

}  // namespace

OperationOutcome ZipRoms(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host);
    ListedRoms& list = session.romList;
    int count = 0;
    for (const RomRowView row : list.Rows()) count += IsZipCandidate(row, selectedOnly);
    const std::string prompt = OperationPrompt(
        "zip ", PromptForm::B, selectedOnly, count, " unzipped rom(s)",
        "- It could take a second or two per rom, depending on their sizes, your computer and the "
        "selected compression settings.\r"
        "- Any unzipped duplicates won't be zipped.\r"
        "- You can use the Stop Scan button to cancel the operation.");
    if (!run.Confirm(prompt)) return outcome;
    outcome.confirmed = true;

    run.StartStoppable("Zipping roms:", count);
    ZipComponent zip(session, host);
    Totals totals;
    int begun = 0;

    // Each rom is compressed on a worker thread once its zip name is chosen.
    WorkAhead<NewZipResult> packing(host);
    FileChanges& files = FilesOf(session);
    std::set<std::string> reserved;
    RunWork(outcome, [&] {
        run.LockFileSystems();
        for (int i = 0; i < list.Count(); ++i) {
            if (!IsZipCandidate(list.Row(i), selectedOnly)) continue;
            if (run.StopPressed(outcome)) break;
            host.progressPos(++begun);
            const std::string rom(list.Row(i).location);
            host.statusText("Zipping " + rom + " (file " + std::to_string(begun) + " of " +
                            std::to_string(count) + ")...");
            host.followRow(i, true, selectedOnly);
            const std::string zipName = ZipNameFor(files, rom, reserved);
            reserved.insert(zipName);
            session.log.LogLineFmt(" - zipping \"%s\" to \"%s\"", rom, zipName);
            // Once packed, back on this thread: the row follows the rom into its zip.
            const auto finish = [&, i, rom, zipName](NewZipResult result) {
                reserved.erase(zipName);
                if (!zip.FinishNewZip(result, rom, zipName)) {
                    ++outcome.failures;
                    return;
                }
                RomRow row = list.Row(i).ToRow();
                row.location = zipName;
                row.filename = FileNamePart(zipName);
                list.Replace(i, std::move(row));
                ++totals.zipped;
                totals.before += static_cast<int64_t>(result.fileSize);
                totals.after += static_cast<int64_t>(result.zipSize);
            };
            files.Make({"zip", rom, zipName, {zipName}, {rom}}, [&] {
                packing.Add(zip.StartNewZip(rom, zipName), finish);
                return true;
            });
        }
        packing.Drain();
    });

    host.progressPos(0);
    host.setBusy(true, false);
    host.updateOperationButtons();
    const int64_t elapsed = run.ElapsedMs();
    const double ms = static_cast<double>(elapsed);
    const double before = static_cast<double>(totals.before);
    // Nothing zipped, or only empty files: there is no compression to speak of.
    const double compression =
        totals.before > 0 ? (1.0 - static_cast<double>(totals.after) / before) * 100.0 : 0.0;
    run.ShowSummaryLine(FormatText(
        "%d file(s) zipped in %s (%.2f file(s) per second, %.2fKB compressed per second, "
        "average compression %.2f%%)",
        totals.zipped, ElapsedText(elapsed), totals.zipped * 1000.0 / ms,
        before / ms * 1000.0 / 1024.0, compression));
    session.log.LogLineFmt("Zipping complete: %d roms zipped (%lld bytes to %lld bytes in %lldms)",
                           totals.zipped, static_cast<long long>(totals.before),
                           static_cast<long long>(totals.after), static_cast<long long>(elapsed));
    run.ShowErrorOrSignal(outcome, "Zip operation complete:\r");
    return outcome;
}
