#pragma once

#include <string>
#include <vector>

// A rom of a DAT file in the clrmamepro text format.
struct DatRom {
    std::string name;  // as in the DAT, with extension
    std::string crc;   // eight upper-case hexadecimal digits
};

struct DatFile {
    std::string name;  // the header's name
    std::vector<DatRom> roms;
};

// Throws RomsiftError naming the line of the first fault.
DatFile ParseDat(const std::string& content);

// The type code a database record gets from the catalogue name's flags:
// "[BIOS]" gives I; "(Demo", "(Aftermarket)" and "(Homebrew)" give D; "(Hack)" gives H;
// everything else a good dump (a space).
char TypeCodeFromFlags(const std::string& name);

// The database file text: the display name, the extension text, one record per rom; CR LF.
std::string MakeRomdataText(const DatFile& dat, const std::string& displayName);
