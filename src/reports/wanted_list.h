#pragma once

#include <string>
#include <vector>

#include "reports/report_text.h"

class Host;
struct Session;

// The what-you-don't-have listing: every rom of the current format's database whose CRC is
// not listed, good dumps and translations only unless the secret number is known. Shows
// "Comparing lists..." and the progress through the host. Throws RomsiftError when the
// database cannot be read.
ReportText WantedListReport(const Session& session, Host& host);

// A rom of the listing: its catalogue name and its record's type code.
struct WantedRom {
    std::string name;
    char code;
};
// The roms of the listing, ordered by name ignoring letter case. Shows its status and progress
// as the listing does; throws RomsiftError when the database cannot be read.
std::vector<WantedRom> WantedRoms(const Session& session, Host& host);

// Builds the listing and shows it in a results window; a file error is shown in a box instead.
void ShowWantedList(const Session& session, Host& host);
