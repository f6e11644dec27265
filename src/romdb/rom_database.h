#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "romdb/record_extras.h"

// The record lines of one database file as four parallel tables; position i of each
// describes one record. CrcTable is sorted (ignoring letter case) and searched by halving.
struct RomDatabase {
    std::vector<std::string> crcTable;
    std::vector<std::string> nameTable;
    std::vector<std::string> typeTable;
    std::vector<std::string> fixTable;
    // crcTable's CRCs as numbers, when every one is eight hexadecimal digits (then in the same
    // order): a scan looks up every file, and comparing numbers costs less than comparing texts.
    std::vector<uint32_t> crcValues;
    // Each record's size, hashes and game, from the extras line that follows its record line.
    RecordExtrasTable extras;

    // Position of the CRC text in crcTable (letter case aside), or -1.
    int Find(const std::string& crc) const;
    int Count() const { return static_cast<int>(crcTable.size()); }
};

// Builds the tables from a database file's text. Throws nothing.
RomDatabase ParseRomDatabase(const std::string& content);

// Loads the tables from the file as it is now, and from the record lines given beside it (CR
// LF after each); throws RomsiftError("Cannot open file %s") when it cannot be read.
RomDatabase LoadRomDatabase(const std::string& path, const std::string& moreRecords = {});

// The record lines (comments and empty lines removed) in table order.
std::vector<std::string> SortedRecordLines(const std::string& content);
