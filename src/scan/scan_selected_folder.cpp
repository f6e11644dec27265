/*
 * Runs one scan from the chosen folder to the closing message: it lists the folders, loads the
 * tables, passes each prepared folder in order to IdentifyFiles and sums up the result. The stop
 * flag in the session is looked at between folders, so the counts of the folder being identified
 * are still added. An error during the scan is held as text until the summary has been shown,
 * while one in loading the tables ends the scan before it is marked busy.
 */
#include "scan/scan_selected_folder.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "app/session.h"
#include "app/session_crc_cache.h"
#include "host/host.h"
#include "platform/time_text.h"
#include "romdb/rom_database.h"
#include "scan/files_not_read.h"
#include "scan/folders_ahead.h"
#include "scan/identify_files.h"
#include "scan/list_folders_to_scan.h"
#include "text/romsift_error.h"
#include "text/text_format.h"

namespace {

const char kNoScanCaption[] = "You can't scan that!";

// Without a current format there is nothing to look up and no extension to collect.
RomDatabase LoadScanTables(const Session& session)
{
    if (session.currentFormat.fileName.empty()) return {};
    return LoadRomDatabase(session.CurrentDatabasePath());
}

}  // namespace

ScanOutcome ScanSelectedFolder(Session& session, Host& host, const std::string& selectedPath)
{
    // Checked before the session is touched, so the list keeps its sort order when no folder was
    // chosen.
    if (selectedPath.empty()) {
        host.messageBox("Please choose a folder to scan", kNoScanCaption, Host::Icon::Warning,
                        Host::Buttons::Ok);
        return ScanOutcome::NoFolder;
    }
    session.sortColumn.reset();
    session.sortDirection = 1;
    const uint32_t startTick = TickCount();
    // The list is added to, so this scan's share is the count afterwards less this one.
    const int rowsBefore = session.romList.Count();
    // The folders are listed, and their files looked up in the cache, on other threads while
    // the files of the folders before them are identified. Without subfolders the one folder is
    // known before anything is shown, and its files are listed while the tables load.
    std::vector<std::string> folders;
    // Filled at one of two places, once the folders are known; declared after them, so it is
    // destroyed first.
    std::optional<FoldersAhead> ahead;
    // Must run after folders is filled. The cache is handed over as a call, in which
    // SessionCrcCache runs before session.crcCache is read.
    const auto prepareFolders = [&] {
        ahead.emplace(
            folders, session.currentFormat.extensionText,
            [&session] {
                SessionCrcCache(session);
                return session.crcCache;
            },
            session.options.scanAnyExtension);
    };
    if (!session.options.includeSubfolders) {
        folders = ListFoldersToScan(session, host, selectedPath);
        prepareFolders();
    }
    RomDatabase database;
    // Failing here returns before setBusy and the summary, so neither has to be undone.
    try {
        database = LoadScanTables(session);
    } catch (...) {
        host.messageBox(CurrentErrorText(), "Error!", Host::Icon::Error, Host::Buttons::Ok);
        return ScanOutcome::Failed;
    }
    // Clears a Stop left from earlier, which would otherwise end this scan before its first
    // folder.
    session.stopRequested = false;
    host.setBusy(false, true);

    // These live outside the try so that the summary can use what was counted before an error.
    bool stopped = false;
    std::optional<std::string> failure;
    int unreadableZips = 0;
    int otherArchives = 0;
    try {
        session.log.LogLineFmt("Scanning for \"%s\" roms in \"%s\" (including subfolders: %s)",
                               session.currentFormat.displayName, selectedPath,
                               BoolText(session.options.includeSubfolders));
        host.statusText("Building list of folders to scan...");
        session.log.LogLine(" - building folder list");
        // With an error code the check does not throw: a path that cannot be examined counts as no
        // folder and gets the same message.
        std::error_code error;
        if (!std::filesystem::is_directory(selectedPath, error))
            throw RomsiftError(FormatText("The folder \"%s\" does not exist.", selectedPath));
        if (!ahead) {
            folders = ListFoldersToScan(session, host, selectedPath);
            prepareFolders();
        }
        // Identification clears the stop flag when it starts, so a Stop pressed while the
        // folders were listed is honoured here or not at all.
        stopped = session.stopRequested;
        for (size_t i = 0; i < folders.size() && !stopped; ++i) {
            PreparedFolder folder = ahead->Take(i);
            host.statusText("Scanning " + folders[i] + "...");
            session.log.LogLineFmt(" - scanning \"%s\"", folders[i]);
            for (const std::string& archive : folder.otherArchives)
                LogOtherArchive(session.log, archive);
            otherArchives += static_cast<int>(folder.otherArchives.size());
            // The folder's files and cache answers are moved away here, so its other archives are
            // logged and counted first.
            unreadableZips += IdentifyFiles(session, host, std::move(folder.files), database,
                                            std::move(folder.looked));
            stopped = session.stopRequested;
        }
    } catch (...) {
        // Kept rather than shown now, so that the steps below also run for a failed scan.
        failure = CurrentErrorText();
    }

    host.setBusy(true, true);
    // The tables are not needed after identification, so they are given up here instead of at
    // return.
    database = {};
    host.updateOperationButtons();
    const int64_t elapsed = ElapsedMs(startTick);
    // Stopped and failed scans count towards the total time too.
    session.totalScanTimeMs += elapsed;
    const int rowsNow = session.romList.Count();
    const int found = rowsNow - rowsBefore;
    // With 120 rows before, 150 now and 2000 ms elapsed, 30 roms were found, at 15.00 per second.
    host.showStatus(FormatText("Scan complete in %s; %d rom(s) found (%.2f per second) (%d total).",
                               ElapsedText(elapsed), found,
                               found / (static_cast<double>(elapsed) * 0.001), rowsNow));
    session.log.LogLineFmt("Scan complete in %dms. Total rom count: %d", static_cast<int>(elapsed),
                           rowsNow);
    LogNotReadSummary(session.log, unreadableZips, otherArchives);
    host.pumpEvents();

    if (failure) {
        host.messageBox(*failure, "Error!", Host::Icon::Error, Host::Buttons::Ok);
        return ScanOutcome::Failed;
    }
    if (stopped) return ScanOutcome::Stopped;
    // The beep goes before the box: with both options on, only the beep is given.
    if (session.options.beepOnScan)
        host.playAsterisk();
    else if (session.options.messageBoxOnScan)
        host.messageBox("Scan complete", "Information", Host::Icon::Information, Host::Buttons::Ok);
    return ScanOutcome::Done;
}
