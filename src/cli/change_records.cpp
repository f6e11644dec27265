/*
 * Writes each planned change as one record through WriteTsvRecord, in plan order.
 */
#include "cli/change_records.h"

#include "cli/tsv_record.h"

void PrintChanges(std::ostream& out, const std::vector<PlannedChange>& changes)
{
    for (const PlannedChange& change : changes)
        WriteTsvRecord(out, {change.action, change.path, change.newPath});
}
