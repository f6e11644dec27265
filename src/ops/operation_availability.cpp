#include "ops/operation_availability.h"

#include "romdb/rom_type.h"

namespace {
bool IsFixableKind(int kind)
{
    switch (kind) {
    case kKindHeadFootered:
    case kKindOverdump:
    case kKindFixableBadDump:
    case kKindWrongExtension:
    case kKindHeaderNameHack: return true;
    default: return false;
    }
}
}  // namespace

OperationAvailability AvailableOperations(const RomList& list, bool selectedOnly)
{
    OperationAvailability available;
    for (const RomRow& row : list.Rows()) {
        if (selectedOnly && !row.selected) continue;
        const bool zipped = IsZipRow(row);
        available.rename = true;
        available.deleteDuplicates |= row.icon == kKindDuplicate;
        available.fix |= IsFixableKind(row.icon);
        available.zip |= !zipped && row.icon != kKindDuplicate;
        available.unzip |= zipped;
    }
    return available;
}
