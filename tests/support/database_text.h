#pragma once

#include <string>

// Text of database files for fixtures.

// The CRC text of the bytes, as the database and the rom list write it.
std::string CrcOf(const std::string& bytes);

// A record line: CRC text, type code, catalogue name and, when given, the fix data after a tab.
std::string RecordLine(const std::string& crc, char code, const std::string& name,
                       const std::string& fix = {});
// The record line of a rom of these bytes.
std::string RecordOf(const std::string& bytes, char code, const std::string& name,
                     const std::string& fix = {});

// A whole database: the display name and extension text header lines, then the records.
std::string DatabaseText(const std::string& displayName, const std::string& extensionText,
                         const std::string& records);

// "Test format" with extensions .aaa and .bbb and four records of known kinds, whose roms are
// made with BytesWithCrc: a good dump, a hack, a homebrew/demo and an unknown type code.
inline constexpr char kTestFormatDatabase[] =
    "!Test format\r\n"
    "!.aaa.bbb\r\n"
    "11111111   Good One\r\n"
    "22222222 H Hacked One\r\n"
    "33333333 D Demo One\r\n"
    "44444444 x Odd Code\r\n";
