#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"
#include "romlist/rom_list.h"

// Where an operation is started from, which says which rows it works on.
enum class OperationScope {
    AllOrSelected,  // a tool bar button (every row) and a list menu item (the selected rows)
    SelectedOnly,   // a list menu item only, below the selection items
};

// How the window's list repaints while the operation runs.
enum class ListRepaint {
    AsBusyState,         // as the busy state leaves it: frozen unless "Update list" is checked
    AtTheEnd,            // not until the end, whatever the option says: the changes show at once
    AtTheEndUnlessAsked  // not until the end unless "Update list" is checked (no busy state)
};

// The window's controls of an operation. Captions carry the "&" of their Alt letter; hints are
// "short|long" (a CR in the short part starts a second tool tip line). A button with no name is
// no button.
struct OperationButton {
    std::string_view name;
    std::string_view caption;
    int image = 0;  // in the Toolbar icon strip
    std::string_view hint;
    bool separatorBefore = false;
};
struct OperationMenuItem {
    std::string_view name;
    std::string_view caption;
    std::string_view hint;
};

using RowTest = bool (*)(const RomRowView& row);

// One bulk operation: everything the window and the command line need to offer and run it.
struct Operation {
    std::string_view cliName;  // the command line's subcommand; also how code names the operation
    OperationScope scope;
    // The operation has work while some row in scope passes: the button looks at every row, the
    // menu item at the selected ones.
    RowTest buttonRule;
    RowTest menuRule;
    OperationFunction run;
    ListRepaint repaint;
    OperationButton button;
    OperationMenuItem menuItem;
};

// Every operation, in the order of the tool bar and the list menu.
std::span<const Operation> Operations();
// Null when no operation has that name.
const Operation* FindOperation(std::string_view cliName);

// For each operation, in catalogue order: whether some row in scope passes its rule (the button's
// over every row, the menu item's over the selected rows).
std::vector<bool> AvailableOperations(const RomList& list, bool selectedOnly);
