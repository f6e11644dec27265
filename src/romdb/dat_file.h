#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "romdb/rom_hashes.h"

// A rom of a DAT file that becomes a database record.
struct DatRom {
    static constexpr uint32_t kNoGame = UINT32_MAX;
    // What the record is named after, where the DAT's form does not name it after the rom's file.
    enum class Naming : uint8_t {
        Rom,         // the rom's name without its extension
        Game,        // its game's (or software's) name
        GameAndRom,  // its game's name, " - " and the rom's name
    };

    std::string name;         // as in the DAT, with extension
    std::string crc;          // eight upper-case hexadecimal digits
    RomHashes hashes;         // as far as the DAT gives them
    uint32_t game = kNoGame;  // the index of its game in DatFile::games
    Naming naming = Naming::Rom;
};

// What a DAT file gives the database: its header's name, its games and its roms, and the roms
// passed over because they can be no record.
struct DatFile {
    std::string name;
    std::vector<std::string> games;  // the games of several roms, or that name their roms
    std::vector<DatRom> roms;
    int notDumped = 0;   // marked as not dumped (nodump)
    int withoutCrc = 0;  // no CRC, SHA-1 or MD5 given

    int PassedOver() const { return notDumped + withoutCrc; }
    // Gives the roms added since `firstRom` their game, when they need it: a game of several
    // roms, or one whose roms are named after it. Most DATs hold games of one rom, and keeping
    // their names would cost a large DAT's import a name each.
    void AddGame(std::string_view gameName, size_t firstRom);
};

// Whether a DAT's crc value is eight hexadecimal digits.
bool IsDatCrc(std::string_view text);

// Keeps a rom the DAT gives no CRC as a record of its SHA-1 or MD5; one without either is
// passed over (counted in withoutCrc).
void KeepRomWithoutCrc(DatFile& dat, DatRom rom);

// Reads one of a rom's fields that the DAT forms share ("size", "sha1", "md5") into the hashes;
// a value that does not parse is passed over, as DATs write placeholders ("-", empty) for what
// they do not know.
void ReadRomHashField(std::string_view key, std::string_view value, RomHashes& hashes);
