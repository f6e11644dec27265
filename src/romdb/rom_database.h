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
    // The records known by a digest alone (kHashOnlyCrc) come last, after crcRecords records
    // of a CRC; they are found by their SHA-1, else their MD5, each index sorted by digest.
    size_t crcRecords = 0;
    std::vector<std::pair<Sha1Digest, uint32_t>> sha1Index;
    std::vector<std::pair<Md5Digest, uint32_t>> md5Index;
    // Each record's size, hashes and game, from the extras line that follows its record line.
    RecordExtrasTable extras;

    // Position of the CRC text in crcTable (letter case aside), or -1.
    int Find(const std::string& crc) const;
    // Position of the record known by a digest alone that the file's SHA-1 or MD5 is, or -1.
    int FindByDigest(const RomHashes& file) const;
    bool HasHashOnlyRecords() const { return crcRecords < crcTable.size(); }
    int Count() const { return static_cast<int>(crcTable.size()); }
};

// Builds the tables from a database file's text. Throws nothing.
RomDatabase ParseRomDatabase(const std::string& content);

// Loads the tables from the file as it is now, and from the record lines given beside it (CR
// LF after each); throws RomsiftError("Cannot open file %s") when it cannot be read.
RomDatabase LoadRomDatabase(const std::string& path, const std::string& moreRecords = {});

// The record lines (comments and empty lines removed) in table order.
std::vector<std::string> SortedRecordLines(const std::string& content);
