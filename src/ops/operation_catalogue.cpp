/*
 * Holds one constant table of the bulk operations and the small row tests that say when each has
 * work. Operations hands the table out as a span, FindOperation searches it by command line name,
 * and AvailableOperations runs its rules over the rows of a list. The flags that
 * AvailableOperations returns are matched to operations by position alone, so they mean something
 * only beside the span from Operations.
 */
#include "ops/delete_duplicates.h"
#include "ops/fix_roms.h"
#include "ops/operation.h"
#include "ops/operation_scope.h"
#include "ops/remove_from_list.h"
#include "ops/rename_inside_zips.h"
#include "ops/rename_roms.h"
#include "ops/sort_roms.h"
#include "ops/test_zips.h"
#include "ops/unzip_roms.h"
#include "ops/zip_roms.h"
#include "romdb/rom_type.h"

namespace {

// Passes whatever row it is given, so an operation with this rule is available as soon as one row
// is in scope and unavailable when the list, or the selection, is empty.
bool AnyRow(const RomRowView&)
{
    return true;
}

bool DuplicateRow(const RomRowView& row)
{
    return row.icon == kKindDuplicate;
}

// Roms in other archives too: Zip roms recompresses them when its option says so.
bool PlainRowToZip(const RomRowView& row)
{
    return !IsZipRow(row) && row.icon != kKindDuplicate;
}

// RemoveFromList takes no scope flag, so this adapter gives it the OperationFunction signature the
// table needs. The flag can be dropped because the operation is offered as SelectedOnly.
OperationOutcome RemoveSelectedFromList(Session& session, Host& host, bool)
{
    return RemoveFromList(session, host);
}

// Entries are filled in by position: name, scope, button rule, menu rule, function, repaint,
// button, menu item. A field added in the middle of Operation must be added at the same place in
// each entry. The empty braces in "remove" leave the button's name empty, which means no button.
constexpr Operation kOperations[] = {
    {"rename",
     OperationScope::AllOrSelected,
     AnyRow,
     AnyRow,
     RenameRoms,
     ListRepaint::AtTheEnd,
     {"RenameButton", "Re&name", 8,
      "Rename roms\rAlt+N|Rename rom files to the name given in the 'Name' column  (shortcut: "
      "Alt+N)"},
     {"Rename1", "Re&name...", ""}},
    {"delete-duplicates",
     OperationScope::AllOrSelected,
     DuplicateRow,
     DuplicateRow,
     DeleteDuplicates,
     ListRepaint::AtTheEnd,
     {"DeleteButton", "De&lete", 9,
      "Delete duplicates\rAlt+L|Delete all roms which are exact duplicates of others  (shortcut: "
      "Alt+L)"},
     {"Deleteduplicates1", "De&lete duplicates...", ""}},
    {"fix",
     OperationScope::AllOrSelected,
     FixableRow,
     FixableRow,
     FixRoms,
     ListRepaint::AsBusyState,
     {"FixButton", "Fi&x", 10,
      "Fix fixable roms\rAlt+X|Fix all headered & footered roms, fixable bad dumps and overdumps  "
      "(shortcut: Alt+X)"},
     {"Fixroms1", "Fi&x...", ""}},
    {"sort",
     OperationScope::AllOrSelected,
     AnyRow,
     AnyRow,
     SortRoms,
     ListRepaint::AsBusyState,
     {"MoveButton", "Sor&t", 11,
      "Sort roms\rAlt+T|Move roms to folders of your choice according to their type  (shortcut: "
      "Alt+T)"},
     {"Sort1", "Sor&t...", ""}},
    {"zip",
     OperationScope::AllOrSelected,
     PlainRowToZip,
     PlainRowToZip,
     ZipRoms,
     ListRepaint::AsBusyState,
     {"ZipButton", "&Zip", 12,
      "Zip unzipped roms\rAlt+Z|Individually zip all unzipped roms  (shortcut: Alt+Z)", true},
     {"Zip1", "&Zip...", ""}},
    {"unzip",
     OperationScope::AllOrSelected,
     IsArchiveRow,
     IsArchiveRow,
     UnzipRoms,
     ListRepaint::AsBusyState,
     {"UnzipButton", "&Unzip", 13,
      "Unzip zipped roms\rAlt+U|Unzip all zipped roms (shortcut: Alt+U)"},
     {"Unzip1", "&Unzip...", ""}},
    // The list menu offers renaming inside zips whatever the selected rows are.
    {"rename-in-zips",
     OperationScope::AllOrSelected,
     IsZipRow,
     AnyRow,
     RenameInsideZips,
     ListRepaint::AsBusyState,
     {"tbRenameInZips", "Rena&me", 16,
      "Rename in zips\rAlt+M|Rename roms inside zips (shortcut: Alt+M)"},
     {"Renameinzips1", "Rena&me in zips...", ""}},
    {"test",
     OperationScope::AllOrSelected,
     IsArchiveRow,
     IsArchiveRow,
     TestZips,
     ListRepaint::AsBusyState,
     {"tbTestZips", "T&est", 17, "Test zips\rAlt+E|Test integrity of zips (shortcut: Alt+E)"},
     {"Testzips1", "T&est zips...", ""}},
    {"remove",
     OperationScope::SelectedOnly,
     AnyRow,
     AnyRow,
     RemoveSelectedFromList,
     ListRepaint::AtTheEndUnlessAsked,
     {},
     {"Removefromlist1", "&Remove from list",
      "Remove the selected rom(s) from the list, so any operations won't affect them. This will "
      "not delete any files."}},
};

}  // namespace

// The span refers to static storage, so it and pointers into it stay valid for the whole run of
// the program.
std::span<const Operation> Operations()
{
    return kOperations;
}

// The comparison is exact and case-sensitive: "Zip" does not find "zip". The pointer leads into
// the table, so the caller must not delete it.
const Operation* FindOperation(std::string_view cliName)
{
    for (const Operation& operation : kOperations)
        if (operation.cliName == cliName) return &operation;
    return nullptr;
}

std::vector<bool> AvailableOperations(const RomList& list, bool selectedOnly)
{
    std::vector<bool> available(std::size(kOperations), false);
    // Counts the operations for which no row has passed yet, so the scan can end as soon as it
    // reaches zero. A list with no duplicate row never gets there and is read to its end.
    size_t unavailable = available.size();
    for (const RomRowView row : list.Rows()) {
        if (unavailable == 0) break;
        if (!InScope(row, selectedOnly)) continue;
        for (size_t i = 0; i < available.size(); ++i) {
            const RowTest rule = selectedOnly ? kOperations[i].menuRule : kOperations[i].buttonRule;
            // The flag is tested before the rule so that an operation lowers the count once only.
            // If two duplicate rows each lowered it, the count could reach zero while another
            // operation was still untested.
            if (!available[i] && rule(row)) {
                available[i] = true;
                --unavailable;
            }
        }
    }
    return available;
}
