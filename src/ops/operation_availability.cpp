/*
 * Finds which operations have work in one pass over the rows in scope. A flag once set stays set,
 * and with no row in scope all of them stay false.
 */
#include "ops/operation_availability.h"

#include "ops/operation_scope.h"
#include "romdb/rom_type.h"

OperationAvailability AvailableOperations(const RomList& list, bool selectedOnly)
{
    OperationAvailability available;
    for (const RomRow& row : list.Rows()) {
        if (!InScope(row, selectedOnly)) continue;
        const bool zipped = IsZipRow(row);
        available.rename = true;
        available.deleteDuplicates |= row.icon == kKindDuplicate;
        available.fix |= IsFixableKind(row.icon);
        available.zip |= !zipped && row.icon != kKindDuplicate;
        available.unzip |= zipped;
    }
    return available;
}
