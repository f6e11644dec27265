/*
 * Fills a DatFile on behalf of the DAT readers and checks the values they pass in. A reader such
 * as ReadGame appends a game's roms first and calls AddGame afterwards with the index where they
 * began.
 */
#include "romdb/dat_file.h"

#include <algorithm>
#include <cctype>

#include "romdb/record_extras.h"

bool IsDatCrc(std::string_view text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

void DatFile::AddGame(std::string_view gameName, size_t firstRom)
{
    // When every rom of the game was passed over, no entry is added to games.
    if (firstRom >= roms.size()) return;
    if (roms.size() - firstRom == 1 && roms.back().naming == DatRom::Naming::Rom) return;
    const auto index = static_cast<uint32_t>(games.size());
    games.emplace_back(gameName);
    for (size_t i = firstRom; i < roms.size(); ++i) roms[i].game = index;
}

void ReadRomHashField(std::string_view key, std::string_view value, RomHashes& hashes)
{
    if (key == "size") {
        if (const auto size = SizeFromDecimal(value)) hashes.size = size;
    } else if (key == "sha1") {
        if (const auto sha1 = Sha1FromHex(value)) hashes.sha1 = sha1;
    } else if (key == "md5") {
        if (const auto md5 = Md5FromHex(value)) hashes.md5 = md5;
    }
}

void KeepRomWithoutCrc(DatFile& dat, DatRom rom)
{
    if (!rom.hashes.sha1 && !rom.hashes.md5) {
        ++dat.withoutCrc;
        return;
    }
    // The marker tells later code to identify the rom by its digest instead.
    rom.crc = kHashOnlyCrc;
    dat.roms.push_back(std::move(rom));
}
