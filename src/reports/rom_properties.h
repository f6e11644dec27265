#pragma once

#include <string>
#include <vector>

#include "reports/report_text.h"

class Host;
struct Session;

// The properties of the selected rows, in list order: file, what a zip holds, size, CRC, kind,
// name, why identification took an unknown rom for a known one, and the database's notes for
// the rom. Shows its status text and progress through the host. Throws RomsiftError when the
// database, or a selected plain file, cannot be read.
ReportText PropertiesReport(const Session& session, Host& host);

// What the report says of one row; `contains` (for a zip), `diagnosis` (for an unknown rom found
// to be a known one with a header, a footer or an overdump: which repair makes it that rom; for
// an unknown zipped rom the check cannot read, "not checked: " and why) and `notes` may be
// empty.
struct RomProperties {
    std::string location, contains, size, crc, type, name, notes;
    int kind = 0;
    bool zipped = false;
    std::string diagnosis;
    // Lower-case hexadecimal digests, those known: the file's own where a verifying scan took
    // them, else its record's. `verification` says what the file's digest said of the record.
    std::string sha1, md5, verification;
    bool digestsOfRecord = false;  // the digests are the record's, not taken of the file
    // The layout of a plain file listed by the plain rom inside it, and the file's own CRC.
    std::string layout;
};
// The properties of the selected rows, in list order; shows its status and progress as the
// report does and throws as it does.
std::vector<RomProperties> SelectedRomProperties(const Session& session, Host& host);

// More than 50 selected rows take long: whether the user wants them all the same (true at once
// for fewer).
bool ConfirmManyProperties(const Session& session, Host& host);

// Asks first when more than 50 rows are selected, then builds the report and shows it in a
// results window; a file error is shown in a box instead.
void ShowProperties(const Session& session, Host& host);
