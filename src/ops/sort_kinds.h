#pragma once

#include <array>
#include <string>
#include <vector>

#include "romlist/rom_list.h"

// What the sort asks about each kind of rom: its place in the order of questions, the text the
// dialogue shows, and the sub-folder the Automatic layout gives it.
struct SortKind {
    int kind;               // row kind, the icon index
    const char* label;      // what the dialogue shows: "Good dumps"
    const char* subfolder;  // under the Automatic folder, '/' between names; "" for the folder
};

// Every kind, in the order the dialogue asks about them.
const std::array<SortKind, 13>& SortKindsInAskingOrder();

// The Automatic sub-folder of a kind in the platform's spelling, ending with the separator, or
// empty for the chosen folder itself.
std::string AutomaticSubfolder(int kind);

// The kinds of the rows in scope, in the order the dialogue asks about them.
std::vector<int> SortKindsInScope(const RomList& list, bool selectedOnly);
