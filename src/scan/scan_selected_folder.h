#pragma once

#include <string>

class Host;
struct Session;

enum class ScanOutcome {
    Done,      // every folder identified; the after-scan signal was given
    Stopped,   // the stop flag ended it; the summary was shown, no signal
    Failed,    // a database, zip or folder error ended it; the error was shown in a box
    NoFolder,  // no folder was chosen; only the warning was shown
};

// The whole scan of the selected folder (and its subfolders when the options include them)
// into the rom list, which it adds to and never clears.
ScanOutcome ScanSelectedFolder(Session& session, Host& host, const std::string& selectedPath);
