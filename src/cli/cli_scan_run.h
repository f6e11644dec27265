#pragma once

#include <string>
#include <vector>

#include "app/session.h"
#include "cli/cli_args.h"
#include "cli/cli_host.h"

// What the commands that scan share: a session with the named format current and logging on
// (the log's lines go to standard error), and a CliHost speaking for it.
class CliScanRun final {
public:
    // Reads --format and --subfolders; throws CliUsageError for an unknown format.
    CliScanRun(const CliContext& context, const CliArgs& args);
    CliScanRun(const CliScanRun&) = delete;
    CliScanRun& operator=(const CliScanRun&) = delete;

    // Scans the folders one after another into the one list, as repeated scans without a
    // clear. Returns kExitFailed when any scan failed (its error has been shown), else kExitDone.
    int ScanFolders(const std::vector<std::string>& folders);

    Session session;
    CliHost host;
};
