#pragma once

#include <string>
#include <vector>

#include "app/session.h"
#include "cli/cli_args.h"
#include "cli/cli_host.h"

// What the commands that scan share: a session with the named format current and logging on
// (the log's lines go to standard error as -q/-v say), and a CliHost speaking for it.
class CliScanRun final {
public:
    // Reads --format, --subfolders, --no-diagnosis, --no-cache, --quiet and --verbose; throws
    // CliUsageError for an unknown format.
    CliScanRun(const CliContext& context, const CliArgs& args);
    // Ends what standard error shows (the summary line of a quiet run).
    ~CliScanRun();
    CliScanRun(const CliScanRun&) = delete;
    CliScanRun& operator=(const CliScanRun&) = delete;

    // Scans the folders one after another into the one list, as repeated scans without a
    // clear. Returns kExitFailed when any scan failed (its error has been shown), else kExitDone.
    int ScanFolders(const std::vector<std::string>& folders);

    // Selects the rows that --select's pattern matches (every row without one) and unselects
    // the rest. A pattern that begins with "/" or "*" is matched against the Location, any other
    // against the path below each folder scanned. Throws RomsiftError when no row matches.
    void SelectRows(const CliArgs& args);

    Session session;
    CliHost host;

private:
    std::vector<std::string> m_folders;  // the folders scanned, as full paths
};
