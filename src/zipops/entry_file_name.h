#pragma once

#include <string>

// The name an entry is extracted under: the last part of its stored name, "/" and "\" both
// counting as separators, so no stored name leads out of the folder extracted to. Empty when that
// part can name no file there: empty, "." or "..".
std::string EntryFileName(const std::string& storedName);
