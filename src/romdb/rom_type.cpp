/*
 * Maps a record's type code to a kind, and a kind to its name and sort rank. The kind is the index
 * into both tables, so a new RomKind needs an entry at the same position in each, and a case in
 * TypeOfCode if records can carry it.
 */
#include "romdb/rom_type.h"

#include <array>

namespace {
const std::array<const char*, kKindCount> kTypeNames = {
    "Good dump",       "Homebrew/demo",    "Hack",
    "Translation",     "Unknown",          "Head/footered",
    "Overdump",        "Fixable bad dump", "Unfixable bad dump",
    "Wrong extension", "Duplicate",        "BIOS",
    "Header/name hack"};
// Holds each rank from 0 to 12 once. Header/name hack, kind 12, has rank 3 and so sorts between
// Hack and Translation, while Unknown, kind 4, comes last of the kinds.
const std::array<int, kKindCount> kTypeSortRanks = {0, 1, 2, 4, 12, 6, 7, 8, 9, 10, 11, 5, 3};
}  // namespace

RomTypeInfo TypeOfCode(char code)
{
    int kind;
    switch (code) {
        case ' ':
            kind = kKindGoodDump;
            break;
        case 'D':
            kind = kKindHomebrew;
            break;
        case 'H':
            kind = kKindHack;
            break;
        case 'T':
            kind = kKindTranslation;
            break;
        case 'F':
            kind = kKindHeadFootered;
            break;
        case 'O':
            kind = kKindOverdump;
            break;
        case 'B':
            kind = kKindFixableBadDump;
            break;
        case 'V':
            kind = kKindUnfixableBadDump;
            break;
        case 'E':
            kind = kKindWrongExtension;
            break;
        case 'I':
            kind = kKindBios;
            break;
        case 'G':
            kind = kKindHeaderNameHack;
            break;
        default:
            // Icon 0 is also the good dump's, so only the empty name tells an unlisted code apart;
            // a lower-case "d" ends up here too.
            return {"", 0};
    }
    return {kTypeNames[static_cast<size_t>(kind)], kind};
}

RomTypeInfo TypeOfEntry(const std::string& typeEntry)
{
    // A record line too short to reach column 10 has no type code; the type column reads empty.
    return typeEntry.empty() ? RomTypeInfo{"", 0} : TypeOfCode(typeEntry[0]);
}

std::string TypeNameOfKind(int kind)
{
    return kind >= 0 && kind < kKindCount ? kTypeNames[static_cast<size_t>(kind)] : "";
}

int TypeSortRank(int kind)
{
    // A kind outside the table gets 13, one more than the highest rank, and sorts after all real
    // kinds.
    return kind >= 0 && kind < kKindCount ? kTypeSortRanks[static_cast<size_t>(kind)] : kKindCount;
}
