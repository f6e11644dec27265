#pragma once

#include <string>
#include <string_view>
#include <vector>

// A rom of a DAT file that becomes a database record.
struct DatRom {
    std::string name;  // as in the DAT, with extension
    std::string crc;   // eight upper-case hexadecimal digits
};

// What a DAT file gives the database: its header's name and its roms, and the roms passed over
// because they can be no record.
struct DatFile {
    std::string name;
    std::vector<DatRom> roms;
    int notDumped = 0;   // marked as not dumped (nodump)
    int withoutCrc = 0;  // no CRC given

    int PassedOver() const { return notDumped + withoutCrc; }
};

// Whether a DAT's crc value is eight hexadecimal digits.
bool IsDatCrc(std::string_view text);
