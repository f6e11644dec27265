#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/crc_set.h"
#include "app/file_identity_set.h"
#include "app/options.h"
#include "app/program_folders.h"
#include "platform/activity_log.h"
#include "platform/file_changes.h"
#include "platform/platform.h"
#include "romdb/format_info.h"
#include "romdb/format_list.h"
#include "romdb/repair_diagnosis.h"
#include "romlist/location_index.h"
#include "romlist/rom_column.h"
#include "romlist/rom_list.h"
#include "storage/crc_cache.h"

// The state the whole program shares: one per window, one per command-line run, one per test.
struct Session {
    ProgramFolders folders;
    ActivityLog log;
    Options options;

    std::vector<FormatInfo> formatList;
    FormatInfo currentFormat;  // empty file name until a format is chosen

    RomList romList;
    // CRC of every row that is not a duplicate; Location of every row.
    CrcSet seenCrcs;
    LocationIndex seenPaths;
    // The CRCs of unknown roms that identification found to be known roms with a copier header,
    // a footer or an overdump; kept, as seenCrcs is, until the list is cleared.
    std::unordered_map<std::string, RepairDiagnosis> diagnoses;
    // The list state seenPaths was last brought in step with (RomList::Revision, row count and
    // RomList::OrderRevision), so identification rebuilds it only when something other than
    // itself changed the rows.
    uint64_t seenPathsRevision = UINT64_MAX;
    int seenPathsRows = -1;
    uint64_t seenPathsOrder = UINT64_MAX;
    // Device and inode of every listed file, so that a second path to one of them is passed over
    // as a path listed already is. Taking them costs a system call per row, and they matter only
    // once a CRC comes round again, so identification fills them then; false until it has, and
    // again whenever seenPaths is rebuilt.
    FileIdentitySet seenFiles;
    bool seenFilesInStep = false;

    int64_t totalScanTimeMs = 0;
    bool stopRequested = false;
    // None keeps the rows in the order they were added.
    std::optional<RomColumn> sortColumn;
    int sortDirection = 1;  // +1 forwards, -1 backwards
    bool secretNumberKnown = false;
    // Set for a dry run: the operations' changes go to this recorder instead of the disk.
    FileChanges* dryRun = nullptr;
    // The CRC cache while the option is on (SessionCrcCache opens it), and the disk's
    // FileChanges that keep it true (FilesOf makes them). The cache is shared with the thread
    // that reads it a folder ahead of a scan, which may still hold it when the option goes off.
    std::shared_ptr<CrcCache> crcCache;
    bool crcCacheTried = false;
    std::unique_ptr<FileChanges> diskFiles;
    CrcCache* diskFilesCache = nullptr;

    std::string CurrentDatabasePath() const
    {
        return DatabasePath(folders.databaseFolders, currentFormat.fileName);
    }
};
