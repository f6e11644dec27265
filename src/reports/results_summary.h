#pragma once

#include "reports/report_text.h"

class Host;
struct Session;

// The results summary of the current format: the kinds listed against the kinds the database
// knows, duplicates, the total scan time and the roms the database does not know. Throws
// RomsiftError when the database, or a listed plain rom it does not know, cannot be read.
ReportText ResultsReport(const Session& session);

// Builds the summary and shows it in a results window; a file error is shown in a box instead.
void ShowResults(const Session& session, Host& host);
