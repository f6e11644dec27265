#pragma once

#include <vector>

#include "reports/report_text.h"
#include "scan/scan_selected_folder.h"

class Host;
struct Session;

// The results summary of the current format: the kinds listed against the kinds the database
// knows, duplicates, the total scan time and the roms the database does not know. Throws
// RomsiftError when the database, or a listed plain rom it does not know, cannot be read.
ReportText ResultsReport(const Session& session);

// One kind of rom: how many rows of the list have it and how many records of the database give
// it (none for unknown roms and duplicates).
struct KindTally {
    int kind;
    int listed;
    int known;
};
// Every kind, in the order of their icons. Throws RomsiftError when the database cannot be read.
std::vector<KindTally> KindTallies(const Session& session);

// Builds the summary and shows it in a results window; a file error is shown in a box instead.
void ShowResults(const Session& session, Host& host);

// After a scan that ran to its end, the summary follows when the options ask for it.
void ShowResultsAfterScan(const Session& session, Host& host, ScanOutcome outcome);
