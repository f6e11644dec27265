#pragma once

#include "reports/report_text.h"

class Host;
struct Session;

// The properties of the selected rows, in list order: file, what a zip holds, size, CRC, kind,
// name and the database's notes for the rom. Shows its status text and progress through the
// host. Throws RomsiftError when the database, or a selected plain file, cannot be read.
ReportText PropertiesReport(const Session& session, Host& host);

// Asks first when more than 50 rows are selected, then builds the report and shows it in a
// results window; a file error is shown in a box instead.
void ShowProperties(const Session& session, Host& host);
