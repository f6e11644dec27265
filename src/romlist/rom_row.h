#pragma once

#include <string>

// One row of the rom list. Location is the file's full path (the zip's for a zipped rom).
struct RomRow {
    std::string name;
    std::string location;
    std::string filename;
    std::string crc;
    std::string type;
    int icon = 0;
    bool selected = false;

    bool operator==(const RomRow&) const = default;
};

// A row whose Location ends in ".zip" in any letter case.
bool IsZipRow(const RomRow& row);
