#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/listed_roms.h"
#include "app/options.h"
#include "app/program_folders.h"
#include "platform/activity_log.h"
#include "platform/file_changes.h"
#include "platform/platform.h"
#include "romdb/format_info.h"
#include "romdb/format_list.h"
#include "romlist/rom_column.h"
#include "storage/crc_cache.h"

// The state the whole program shares: one per window, one per command-line run, one per test.
struct Session {
    ProgramFolders folders;
    ActivityLog log;
    Options options;

    std::vector<FormatInfo> formatList;
    FormatInfo currentFormat;  // empty file name until a format is chosen

    // The rows and what is derived from them.
    ListedRoms romList;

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
