#pragma once

#include <string>
#include <vector>

#include "app/session.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

// A program folder holding one database file that is the session's current format, a folder
// to put roms in, and a scripted host. Logging is on.
class ScanFixture {
public:
    explicit ScanFixture(const std::string& databaseText,
                         const std::string& displayName = "Test format",
                         const std::string& extensionText = ".aaa.bbb");

    // Writes a file below the rom folder and returns its full path.
    std::string Rom(const std::string& relative, const std::string& bytes) const;
    // Each row as "Name|Filename|CRC|Type|icon", in list order.
    std::vector<std::string> RowTexts() const;
    // The rows' Locations relative to the rom folder, in list order.
    std::vector<std::string> RowLocations() const;

    TempFolder home;
    TempFolder roms;
    // The CRC cache, kept out of the folders whose files the tests list.
    TempFolder cache;
    Session session;
    TestHost host{&session};
};
