#pragma once

#include <string>
#include <vector>

// One database file: what the selector shows, the rom extensions and the file name.
struct FormatInfo {
    std::string displayName;
    std::string extensionText;  // ".aaa.bbb"
    std::string fileName;       // "Base.romdata", without folder

    bool operator==(const FormatInfo&) const = default;
};

// ".aaa.bbb" gives {"aaa", "bbb"}.
std::vector<std::string> FormatExtensions(const std::string& extensionText);

// Whether ".ext" (with its full stop, lower case) is one of the extensions of the text,
// as a whole: ".aa" is not one of ".aaa.bbb".
bool HasExtension(const std::string& extensionText, const std::string& dottedExtension);

// The base name that keys the "Icons" settings: the file name up to the first ".romdata".
std::string FormatIconKey(const std::string& fileName);
