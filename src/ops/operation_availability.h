#pragma once

#include "romlist/rom_list.h"

// Which operations have something to work on, over all rows (the tool bar buttons) or over the
// selected rows only (the list's context menu).
struct OperationAvailability {
    bool rename = false;            // some row at all; Sort takes the same state
    bool deleteDuplicates = false;  // some duplicate
    bool fix = false;    // some head/footered, overdump, fixable bad dump, wrong extension or
                         // header/name hack
    bool zip = false;    // some plain row that is not a duplicate
    bool unzip = false;  // some zip row; Rename in zips and Test zips take the same state
};

OperationAvailability AvailableOperations(const RomList& list, bool selectedOnly);
