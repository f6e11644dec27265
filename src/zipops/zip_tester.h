#pragma once

#include <string>
#include <vector>

#include "zipops/zip_reader.h"

// A problem a test met: a CRC error in an entry, or anything else, with its text.
struct ZipProblem {
    bool crcError = false;
    std::string text;  // for a CRC error the entry's name, else the whole message
};

struct ZipTestResult {
    std::string zipPath;
    bool readable = false;
    std::vector<ZipEntryInfo> entries;  // the file entries (folders left out)
    int passed = 0;
    std::vector<ZipProblem> problems;
};

// Decompresses every file entry of the zip and checks its size and CRC-32, writing nothing.
// Uses no shared state, so two can run at once on two threads.
ZipTestResult TestZipFile(const std::string& zipPath);
