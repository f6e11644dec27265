#pragma once

#include <string>
#include <vector>

#include "romdb/rom_hashes.h"

// A fixdat: a Logiqx XML DAT of exactly what a collection lacks, for other tools and groups to
// fill the gaps from.

struct FixdatRom {
    std::string name;  // the file name: the catalogue name and the format's extension
    std::string crc;
    RomHashes hashes;
};

struct FixdatGame {
    std::string name;
    std::vector<FixdatRom> roms;
};

// The DAT's text: a header naming the format, the date and "fixdat", then a <game> per game with
// a <rom> per missing rom (name, size, CRC, SHA-1 and MD5, those known).
std::string MakeFixdatText(const std::string& formatName, const std::string& date,
                           const std::vector<FixdatGame>& games);
