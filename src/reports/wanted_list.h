#pragma once

#include <string>
#include <vector>

#include "reports/report_text.h"

class Host;
struct RomDatabase;
struct Session;

// The what-you-don't-have listing: every rom of the current format's database whose CRC is
// not listed, good dumps and translations only unless the secret number is known. Shows
// "Comparing lists..." and the progress through the host. Throws RomsiftError when the
// database cannot be read.
ReportText WantedListReport(const Session& session, Host& host);

// A line of the listing: a rom, or a game of several roms of which some are missing.
struct WantedRom {
    std::string name;             // the rom's catalogue name, or the game's name
    char code;                    // the record's type code (a game's: its first missing rom's)
    int present = 0;              // of a game: its roms that are listed
    int roms = 0;                 // of a game: all its roms; 0 for a rom
    std::vector<size_t> missing;  // the records missing, by position in the database

    // "Name", or for a game "Name: 1 of 3 roms".
    std::string Caption() const;
};
// The lines of the listing, ordered by name ignoring letter case. Shows its status and progress
// as the listing does; throws RomsiftError when the database cannot be read.
std::vector<WantedRom> WantedRoms(const Session& session, Host& host);
// The same of a database already loaded.
std::vector<WantedRom> WantedRoms(const Session& session, Host& host, const RomDatabase& database);

// Builds the listing and shows it in a results window; a file error is shown in a box instead.
void ShowWantedList(const Session& session, Host& host);
