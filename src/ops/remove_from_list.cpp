/*
 * Shortens the session's list by its selected rows, then gives duplicates that lost their first
 * copy a kind of their own. Both steps run inside one RunWork, in that order, because a duplicate
 * is orphaned only once its first copy has gone. An error from either is shown last, after the
 * buttons and progress bar are reset.
 */
#include "ops/remove_from_list.h"

#include "app/session_database.h"
#include "romdb/rom_database.h"
#include "romdb/rom_type.h"

namespace {

void RemoveSelectedRows(Session& session, Host& host)
{
    ListedRoms& list = session.romList;
    int selected = 0;
    for (const RomRowView row : list.Rows()) selected += row.selected;
    host.progressRange(selected);
    int removed = 0;
    // Only a row that stays moves the index on, since Remove brings the next row to place i: with
    // rows 0 and 1 of three selected, both are removed at i = 0.
    for (int i = 0; i < list.Count();) {
        const RomRowView row = list.Row(i);
        if (!row.selected) {
            ++i;
            continue;
        }
        list.Remove(i);
        host.progressPos(++removed);
    }
}

void PromoteOrphanedDuplicates(Session& session, const RomDatabase& database)
{
    session.romList.PromoteOrphanedDuplicates([&database](const RomRowView& row) {
        RomRow promoted = row.ToRow();
        // A negative record means the database lacks this CRC; any other value indexes typeTable.
        const int record = database.Find(promoted.crc);
        if (record < 0) {
            promoted.type = TypeNameOfKind(kKindUnknown);
            promoted.icon = kKindUnknown;
        } else {
            // A code outside the type table gives what identification gives it: no type name
            // and icon 0. The row must stop being a duplicate either way, or Delete duplicates
            // would take the only listed copy.
            const RomTypeInfo type = TypeOfEntry(database.typeTable[static_cast<size_t>(record)]);
            promoted.type = type.typeName;
            promoted.icon = type.icon;
        }
        return promoted;
    });
}

}  // namespace

OperationOutcome RemoveFromList(Session& session, Host& host)
{
    OperationOutcome outcome;
    outcome.confirmed = true;
    host.statusText("Removing selected files from list...");
    RunWork(outcome, [&] {
        RemoveSelectedRows(session, host);
        PromoteOrphanedDuplicates(session, LoadSessionDatabase(session));
    });
    host.updateOperationButtons();
    host.progressPos(0);
    if (!outcome.error.empty()) OperationRun(session, host).ShowError(outcome.error);
    return outcome;
}
