#include "ops/fix_roms.h"

#include <optional>
#include <string>
#include <vector>

#include "base/romsift_error.h"
#include "ops/file_steps.h"
#include "ops/fix_file.h"
#include "ops/fix_zipped_rom.h"
#include "ops/operation_prompt.h"
#include "ops/operation_scope.h"
#include "romdb/rom_database.h"
#include "scan/identify_files.h"
#include "zipops/zip_component.h"

namespace {

bool IsFixCandidate(const RomRow& row, bool selectedOnly)
{
    return InScope(row, selectedOnly) && IsFixableKind(row.icon);
}

}  // namespace

OperationOutcome FixRoms(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host);
    RomList& list = session.romList;
    int count = 0;
    for (const RomRow& row : list.Rows()) count += IsFixCandidate(row, selectedOnly);
    const std::string prompt =
        OperationPrompt("fix ", PromptForm::B, selectedOnly, count, " fixable rom(s)",
                        "- You will probably have duplicates after this operation.\r"
                        "- If your roms are zipped then this might take a few seconds per rom.");
    if (!run.Confirm(prompt)) return outcome;
    outcome.confirmed = true;

    std::vector<std::string> toIdentify;
    int number = 0;
    run.StartStoppable("Fixing roms:", count);
    std::optional<RomDatabase> database;
    ZipComponent zip(session, host);
    try {
        database = LoadRomDatabase(session.CurrentDatabasePath());
        for (int i = 0; i < list.Count();) {
            if (!IsFixCandidate(list.Row(i), selectedOnly)) {
                ++i;
                continue;
            }
            if (run.StopPressed(outcome)) break;
            host.progressPos(++number);
            host.followRow(i, true, selectedOnly);
            const std::string path = list.Row(i).location;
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
            session.seenCrcs.erase(list.Row(i).crc);
            list.Remove(i);
            try {
                if (!zipped) {
                    MakeWritable(path);
                    const FixedFile fixed = FixFile(session.log, *database, path);
                    toIdentify.push_back(fixed.path);
                    outcome.failures += fixed.failed;
                } else if (entry.empty()) {
                    toIdentify.push_back(path);
                    ++outcome.failures;
                } else {
                    toIdentify.push_back(path);
                    outcome.failures += !FixZippedRom(session, zip, *database, path, entry);
                }
            } catch (const RomsiftError&) {
                if (toIdentify.empty() || toIdentify.back() != path) toIdentify.push_back(path);
                throw;
            }
        }
    } catch (const RomsiftError& error) {
        outcome.error = error.what();
    }

    host.progressPos(0);
    host.statusText("Re-scanning fixed roms...");
    if (database) {
        try {
            IdentifyFiles(session, host, toIdentify, *database);
        } catch (const RomsiftError& error) {
            if (outcome.error.empty()) outcome.error = error.what();
        }
    }
    host.setBusy(true, false);
    host.updateOperationButtons();
    const int64_t elapsed = run.ElapsedMs();
    run.ShowSummary(elapsed, "%d rom(s) fixed in %s (%.2f per second)", number);
    session.log.LogLineFmt("Fixing complete: %d roms fixed in %lldms", number,
                           static_cast<long long>(elapsed));
    if (!outcome.error.empty())
        run.ShowError(outcome.error);
    else
        run.Signal("Fix operation complete:\r");
    return outcome;
}
