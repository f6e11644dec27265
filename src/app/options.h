#pragma once

// The switches of the Options menu and the tool bar that the engine reads while it works.
// The window keeps them in step with its menu items; the command line sets them from flags.
struct Options {
    bool includeSubfolders = false;          // IncludeSubs
    bool updateWhileScanning = true;         // Update1
    bool highlightAddedItems = false;        // Highlightaddeditems1
    bool updateDuringOperations = true;      // Updatelist1
    bool highlightCurrentItems = true;       // Highlightcurrentitems1
    bool beepOnScan = true;                  // Beep1
    bool messageBoxOnScan = false;           // Showmessagebox1
    bool showResultsOnScan = false;          // Showresults1
    bool beepAfterOperations = true;         // Beep2
    bool messageBoxAfterOperations = false;  // Showmessagebox2
    bool deletePermanently = true;           // Permanently1
    bool logActivities = false;              // Logall1
    bool appendLog = false;                  // Appendlog1
    // Tell why a rom is unknown: a known rom with a copier header, a footer or an overdump.
    bool diagnoseUnknownRoms = true;  // Diagnoseunknownroms1
    // Zip roms also takes roms in 7z, RAR, tar and gzip archives, and writes each as a zip.
    bool recompressArchivesToZip = false;  // Recompressarchives1
    // Scan every file, not only those with the format's extensions, for folders whose names cannot
    // be trusted.
    bool scanAnyExtension = false;  // Scananyextension1
    // Keep the CRCs of the files scanned, and read again only files that changed.
    bool useCrcCache = true;
    // Hash each rom whose CRC and size match a record carrying a SHA-1 (else an MD5), and take a
    // rom whose digest differs for unknown.
    bool verifyWithSha1 = false;
    int zipCompression = 1;
    // When another Romsift run is changing files on the same disk: wait for it to finish, or
    // refuse to start (the command line's --no-wait).
    bool waitForOtherRuns = true;

    bool operator==(const Options&) const = default;
};
