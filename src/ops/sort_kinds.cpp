/*
 * Holds one table of rom kinds with their labels and subfolders, and answers lookups from it. The
 * table's order decides the order of the kinds SortKindsInScope returns, and AutomaticSubfolder
 * turns its "/" into the platform's separator.
 */
#include "ops/sort_kinds.h"

#include "ops/operation_scope.h"
#include "romdb/rom_type.h"
#include "text/path_text.h"

const std::array<SortKind, 13>& SortKindsInAskingOrder()
{
    static const std::array<SortKind, 13> kinds{{
        {kKindGoodDump, "Good dumps", ""},
        {kKindHomebrew, "Homebrew/demos", "Homebrew & demos/"},
        {kKindHack, "Hacks", "Hacks/"},
        {kKindHeaderNameHack, "Header hacks", "Hacks/Header & name hacks/"},
        {kKindTranslation, "Translations", "Translations/"},
        {kKindBios, "BIOSes", "BIOSes/"},
        {kKindHeadFootered, "Headered and footered roms", "Fixable/Headered & footered/"},
        {kKindOverdump, "Overdumps", "Fixable/Overdumps/"},
        {kKindFixableBadDump, "Fixable bad dumps", "Fixable/Bad dumps/"},
        {kKindUnfixableBadDump, "Unfixable bad dumps", "Bad dumps/"},
        {kKindWrongExtension, "Roms with the wrong extension", "Fixable/Wrong extension/"},
        {kKindDuplicate, "Duplicates", "Duplicates/"},
        {kKindUnknown, "Unknown roms", "Unknown/"},
    }};
    return kinds;
}

// An empty result has two causes: good dumps, whose subfolder is empty in the table, and a kind
// the table does not hold.
std::string AutomaticSubfolder(int kind)
{
    for (const SortKind& entry : SortKindsInAskingOrder()) {
        if (entry.kind != kind) continue;
        std::string subfolder = entry.subfolder;
        for (char& c : subfolder)
            if (c == '/') c = PathSeparator();
        return subfolder;
    }
    return {};
}

std::vector<int> SortKindsInScope(const RomList& list, bool selectedOnly)
{
    // Flags first, then a walk over the table, so each kind appears once and in asking order: rows
    // unknown, hack, unknown give hack, unknown. Icons outside 0 to kKindCount - 1 are passed
    // over, as they would index beyond the array.
    std::array<bool, kKindCount> present{};
    for (const RomRowView row : list.Rows())
        if (InScope(row, selectedOnly) && row.icon >= 0 && row.icon < kKindCount)
            present[static_cast<size_t>(row.icon)] = true;
    std::vector<int> kinds;
    for (const SortKind& entry : SortKindsInAskingOrder())
        if (present[static_cast<size_t>(entry.kind)]) kinds.push_back(entry.kind);
    return kinds;
}
