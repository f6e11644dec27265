#pragma once

#include "reports/report_text.h"

class Host;
struct Session;

// The what-you-don't-have listing: every rom of the current format's database whose CRC is
// not listed, good dumps and translations only unless the secret number is known. Shows
// "Comparing lists..." and the progress through the host. Throws RomsiftError when the
// database cannot be read.
ReportText WantedListReport(const Session& session, Host& host);

// Builds the listing and shows it in a results window; a file error is shown in a box instead.
void ShowWantedList(const Session& session, Host& host);
