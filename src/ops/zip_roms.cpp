#include "ops/zip_roms.h"

#include <set>

#include "archive/archive_kind.h"
#include "archive/archive_listing.h"
#include "ops/disk_file_changes.h"
#include "ops/operation_prompt.h"
#include "ops/operation_scope.h"
#include "ops/work_ahead.h"
#include "platform/work_folder.h"
#include "romdb/rom_type.h"
#include "text/path_text.h"
#include "text/romsift_error.h"
#include "zip/crc32.h"
#include "zipops/zip_component.h"

namespace {

bool IsZipCandidate(const RomRowView& row, bool selectedOnly, bool recompress)
{
    if (!InScope(row, selectedOnly) || row.icon == kKindDuplicate) return false;
    return !IsArchiveRow(row) || (recompress && !IsZipRow(row));
}

// The zip an archive of another kind becomes: its name without the ending that tells its kind
// ("Game.tar.gz" and "Game.sms.gz" become "Game.zip").
std::string ZipNameForArchive(const std::string& archive)
{
    return archive.substr(0, archive.size() - ArchiveEnding(archive).size()) + ".zip";
}

// Writes the archive's one file as a zip, and removes the archive once the zip on the disk holds
// that file with the archive's CRC. The file is extracted (and checked) into a private folder
// first. Whether the rom now lives in the zip; a failure is reported and leaves the archive.
bool RecompressToZip(ZipComponent& zip, FileChanges& files, const std::string& archive,
                     const std::string& zipName, NewZipResult& packed)
{
    const WorkFolder work(DefaultExtractionFolder());
    if (work.Path().empty()) {
        zip.Message("Cannot create a folder in " + DefaultExtractionFolder());
        return false;
    }
    DiskFileChanges own;
    const std::string folder = zip.extractFolder;
    zip.extractFolder = work.Path();
    const ExtractResult extracted = zip.ExtractFiles(own, archive);
    zip.extractFolder = folder;
    if (!extracted.readable || extracted.extracted != static_cast<int>(extracted.entries.size()))
        return false;
    if (extracted.written.size() != 1) {
        zip.Message(archive + ": it holds " + std::to_string(extracted.entries.size()) +
                    " files; only an archive of one file is recompressed to a zip");
        return false;
    }
    packed = zip.StartNewZip(extracted.written.front(), zipName).get();
    if (!packed.error.empty()) {
        zip.Message(packed.error);
        return false;
    }
    const std::string crc = CrcText(extracted.entries.front().crc);
    std::string why;
    const int error = files.RemoveCopy(
        archive, true,
        [&](const std::string&) {
            ArchiveListing listing;
            try {
                listing = ListArchive(zipName);
            } catch (const RomsiftError&) {  // gone meanwhile: it holds nothing
            }
            return listing.entries.size() == 1 && CrcText(listing.entries.front().crc) == crc
                       ? std::string()
                       : "the zip " + zipName + " does not hold it";
        },
        why);
    if (error == 0 || error == ENOENT) return true;
    // The archive stays: a zip beside it would only be a duplicate.
    files.Remove(zipName);
    zip.Message("Cannot delete " + archive + " (" + why + ")");
    return false;
}

// The zip's name (the rom's path with ".zip" for its extension); while that is taken, on the disk
// or by a zip still being written, its last four characters give way to "_.zip".
std::string FreeZipName(FileChanges& files, std::string name, const std::set<std::string>& reserved)
{
    while (files.Exists(name) || reserved.count(name))
        name = name.substr(0, name.size() - 4) + "_.zip";
    return name;
}

// Covers only roms that were zipped successfully; before and after are bytes.
struct Totals {
    int zipped = 0;
    int64_t before = 0;
    int64_t after = 0;
};

}  // namespace

OperationOutcome ZipRoms(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host, ZipRoms, selectedOnly);
    ListedRoms& list = session.romList;
    int count = 0;
    const bool recompress = session.options.recompressArchivesToZip;
    for (const RomRowView row : list.Rows()) count += IsZipCandidate(row, selectedOnly, recompress);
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
            if (!IsZipCandidate(list.Row(i), selectedOnly, recompress)) continue;
            if (run.StopPressed(outcome)) break;
            host.progressPos(++begun);
            const std::string rom(list.Row(i).location);
            host.statusText("Zipping " + rom + " (file " + std::to_string(begun) + " of " +
                            std::to_string(count) + ")...");
            host.followRow(i, true, selectedOnly);
            const bool archived = IsArchiveRow(list.Row(i));
            const std::string zipName = FreeZipName(
                files, archived ? ZipNameForArchive(rom) : ReplaceExtension(rom, ".zip"), reserved);
            reserved.insert(zipName);
            session.log.LogLineFmt(" - zipping \"%s\" to \"%s\"", rom, zipName);
            // Once packed, back on this thread: the row follows the rom into its zip.
            const auto listInZip = [&, i, zipName](const NewZipResult& result) {
                RomRow row = list.Row(i).ToRow();
                row.location = zipName;
                row.filename = FileNamePart(zipName);
                list.Replace(i, std::move(row));
                ++totals.zipped;
                totals.before += static_cast<int64_t>(result.fileSize);
                totals.after += static_cast<int64_t>(result.zipSize);
            };
            const auto finish = [&, rom, zipName, listInZip](NewZipResult result) {
                reserved.erase(zipName);
                if (!zip.FinishNewZip(result, rom, zipName)) {
                    ++outcome.failures;
                    return;
                }
                listInZip(result);
            };
            files.Make({"zip", rom, zipName, {zipName}, {rom}}, [&] {
                if (!archived) {
                    packing.Add(zip.StartNewZip(rom, zipName), finish);
                    return true;
                }
                // Extracted on this thread: the extraction speaks to the host.
                packing.Drain();
                NewZipResult packed;
                reserved.erase(zipName);
                if (!RecompressToZip(zip, files, rom, zipName, packed)) {
                    ++outcome.failures;
                    return false;
                }
                listInZip(packed);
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
