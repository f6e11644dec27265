/*
 * Checks the table of operations that buttons, menu and command line share: which entries have
 * work for a given list, and that their names are distinct and can be looked up. Lists are built
 * in memory, passed to AvailableOperations, and its flags turned into command-line names so that
 * whole sets can be compared. A missing or surplus operation therefore fails a case just as a
 * wrong one does.
 */
#include <gtest/gtest.h>

#include <set>

#include "ops/operation.h"
#include "romdb/rom_type.h"

namespace {

RomRow Row(const std::string& location, int kind, bool selected = false)
{
    RomRow row;
    row.location = location;
    row.icon = kind;
    row.selected = selected;
    return row;
}

RomList ListOf(const std::vector<RomRow>& rows)
{
    RomList list;
    for (const RomRowView row : rows) list.Append(row);
    return list;
}

// The operations that have work, by name.
std::set<std::string> Available(const RomList& list, bool selectedOnly)
{
    // The flags run parallel to Operations(): flag i belongs to entry i, which is where the name
    // is taken from.
    const std::vector<bool> available = AvailableOperations(list, selectedOnly);
    std::set<std::string> names;
    for (size_t i = 0; i < available.size(); ++i)
        if (available[i]) names.emplace(Operations()[i].cliName);
    return names;
}

TEST(OperationCatalogue, ButtonsFollowEveryRow)
{
    // Each case gives the complete set of names expected, apart from "remove", which the loop
    // below adds for a list that has rows.
    const struct {
        const char* what;
        std::vector<RomRow> rows;
        std::set<std::string> available;
    } cases[] = {
        {"empty list", {}, {}},
        {"zips only",
         {Row("/r/a.zip", kKindGoodDump), Row("/r/b.ZIP", kKindHack)},
         {"rename", "sort", "unzip", "rename-in-zips", "test"}},
        // The only plain row is a duplicate: nothing to zip.
        {"zipped good dump and a plain duplicate of it",
         {Row("/r/a.zip", kKindGoodDump), Row("/r/a.sms", kKindDuplicate)},
         {"rename", "sort", "delete-duplicates", "unzip", "rename-in-zips", "test"}},
        {"plain overdump", {Row("/r/a.sms", kKindOverdump)}, {"rename", "sort", "fix", "zip"}},
    };
    for (const auto& c : cases) {
        std::set<std::string> expected = c.available;
        // Removing from the list has no button; its rule looks at any row.
        if (!c.rows.empty()) expected.insert("remove");
        EXPECT_EQ(Available(ListOf(c.rows), false), expected) << c.what;
    }
}

TEST(OperationCatalogue, EveryFixableKindEnablesFixAndNoOtherDoes)
{
    for (int kind = 0; kind < kKindCount; ++kind) {
        const bool fixable = kind == kKindHeadFootered || kind == kKindOverdump ||
                             kind == kKindFixableBadDump || kind == kKindWrongExtension ||
                             kind == kKindHeaderNameHack;
        // count gives 0 or 1 for a set, so it compares directly with the bool.
        EXPECT_EQ(Available(ListOf({Row("/r/a.sms", kind)}), false).count("fix"), fixable) << kind;
    }
}

TEST(OperationCatalogue, MenuLooksAtTheSelectedRowsOnly)
{
    const RomList list =
        ListOf({Row("/r/a.sms", kKindGoodDump, true), Row("/r/b.zip", kKindGoodDump),
                Row("/r/c.sms", kKindDuplicate), Row("/r/d.sms", kKindOverdump)});
    // Renaming inside zips is offered over a plain rom too.
    EXPECT_EQ(Available(list, true),
              (std::set<std::string>{"rename", "sort", "zip", "rename-in-zips", "remove"}));
    const std::set<std::string> all = Available(list, false);
    EXPECT_TRUE(all.count("unzip") && all.count("delete-duplicates") && all.count("fix"));
    // With nothing selected the menu offers nothing, "remove" included, although the list has a
    // row.
    EXPECT_TRUE(Available(ListOf({Row("/r/a.sms", kKindGoodDump)}), true).empty());
}

TEST(OperationCatalogue, NamesAreDistinctAndFound)
{
    // One set takes command-line, menu item and button names together, so a name may not recur
    // even across the three sorts. Operations without a button have an empty button name, which is
    // passed over because a second empty one would count as a repeat.
    std::set<std::string_view> names;
    for (const Operation& operation : Operations()) {
        // The window and the command line call them without asking.
        EXPECT_TRUE(operation.run && operation.buttonRule && operation.menuRule)
            << operation.cliName;
        EXPECT_TRUE(names.insert(operation.cliName).second) << operation.cliName;
        EXPECT_TRUE(names.insert(operation.menuItem.name).second) << operation.menuItem.name;
        if (!operation.button.name.empty()) {
            EXPECT_TRUE(names.insert(operation.button.name).second) << operation.button.name;
        }
        // Addresses are compared: the lookup must hand back the catalogue's own entry, not an
        // equal copy.
        EXPECT_EQ(FindOperation(operation.cliName), &operation);
    }
    EXPECT_EQ(FindOperation("no-such-operation"), nullptr);
}

}  // namespace
