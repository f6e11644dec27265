#pragma once

#include <cstdint>
#include <string>

// How packing one file into a new zip went.
struct NewZipResult {
    std::string error;  // empty when the zip was made
    uint64_t fileSize = 0;
    uint64_t zipSize = 0;
};

// Packs a file into a new zip holding it alone, under its file name without folders, at a zip
// level (1 to 9). The zip never replaces a file: it is written as a file without a name (or, where
// the file system has none, or for a file too large to hold in memory, under a temporary name),
// flushed, read back and checked to hold the file's bytes with their CRC-32, and only then named
// zipPath, if that is still free. On any failure nothing is left at zipPath or beside it and the
// file is untouched. Two can run at once on two threads.
NewZipResult WriteNewZip(const std::string& filePath, const std::string& zipPath, int level);

// Reads a zip back: it must hold exactly one entry of this name, size and CRC-32 whose data
// inflates to that CRC. Empty, or what is wrong.
std::string CheckSingleEntryZip(const std::string& zipPath, const std::string& name, uint64_t size,
                                uint32_t crc);
