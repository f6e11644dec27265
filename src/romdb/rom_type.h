#pragma once

#include <string>

// Row kinds: the icon index every row carries.
enum RomKind : int {
    kKindGoodDump = 0,
    kKindHomebrew = 1,
    kKindHack = 2,
    kKindTranslation = 3,
    kKindUnknown = 4,
    kKindHeadFootered = 5,
    kKindOverdump = 6,
    kKindFixableBadDump = 7,
    kKindUnfixableBadDump = 8,
    kKindWrongExtension = 9,
    kKindDuplicate = 10,
    kKindBios = 11,
    kKindHeaderNameHack = 12,
    kKindCount = 13
};

struct RomTypeInfo {
    std::string typeName;  // empty for a code outside the table
    int icon = 0;
};

// The type code of a record (column 10) to its type name and icon; compared exactly.
RomTypeInfo TypeOfCode(char code);
// The type code of a record line's type table entry ("" counts as a space, a good dump).
RomTypeInfo TypeOfEntry(const std::string& typeEntry);

// The type name shown for a row kind ("Unknown", "Duplicate" included).
std::string TypeNameOfKind(int kind);

// Rank of each kind when the list is sorted by its Type column.
int TypeSortRank(int kind);
