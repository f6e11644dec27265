#pragma once

#include <string>
#include <string_view>

// Letter-case helpers for single-byte texts (names, extensions, keys, CRC texts).
char LowerChar(char c);
std::string LowerText(std::string_view text);
std::string UpperText(std::string_view text);
// <0, 0 or >0, comparing without regard to letter case.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

struct LessNoCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const
    {
        return CompareNoCase(a, b) < 0;
    }
};

// The order a folder lists its entries in, the same on every machine: ignoring letter case,
// then, for names that differ in case alone, exactly (by byte).
struct LessInListingOrder {
    bool operator()(std::string_view a, std::string_view b) const
    {
        const int noCase = CompareNoCase(a, b);
        return noCase != 0 ? noCase < 0 : a < b;
    }
};
