/*
 * Writes small databases into temporary folders and compares the format list built from them. The
 * first line of a database gives the display name and the second the extensions, while the file
 * name is kept to find the database again. The later tests cover matching of extensions and what
 * happens when several folders hold the same file name.
 */
#include "romdb/format_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace {

std::vector<std::string> DisplayNames(const std::vector<FormatInfo>& formats)
{
    std::vector<std::string> names;
    for (const auto& format : formats) names.push_back(format.displayName);
    return names;
}

}  // namespace

// The display names decide the order, not the file names: b comes from b.romdata and C from
// c.romdata, yet [A] from a.romdata is last. A case-exact sort would put C before b. The text file
// is passed over for its extension.
TEST(FormatList, SortedIgnoringCaseWithBracketedNamesLast)
{
    TempFolder folder;
    folder.Write("c.romdata", "!C\r\n!.ccc\r\n");
    folder.Write("a.romdata", "![A]\r\n!.aaa\r\n");
    folder.Write("b.romdata", "!b\r\n!.bbb.bb2\r\n");
    folder.Write("notes.txt", "!Z\r\n!.zzz\r\n");
    const auto formats = BuildFormatList({folder.Path()});
    EXPECT_EQ(DisplayNames(formats), (std::vector<std::string>{"b", "C", "[A]"}));
    EXPECT_EQ(formats[0], (FormatInfo{"b", ".bbb.bb2", "b.romdata"}));
}

TEST(FormatList, OnlyBracketedNamesKeepTheirOrder)
{
    TempFolder folder;
    folder.Write("y.romdata", "![Y]\r\n!.y\r\n");
    folder.Write("x.romdata", "![X]\r\n!.x\r\n");
    EXPECT_EQ(DisplayNames(BuildFormatList({folder.Path()})),
              (std::vector<std::string>{"[X]", "[Y]"}));
}

// A missing second line leaves the extensions empty but keeps the format in the list, and a
// missing folder gives an empty list, not an error.
TEST(FormatList, ShortFileGivesEmptyPartsAndNoFolderGivesNoFormats)
{
    TempFolder folder;
    folder.Write("short.romdata", "!Only a name");
    const auto formats = BuildFormatList({folder.Path()});
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0], (FormatInfo{"Only a name", "", "short.romdata"}));
    EXPECT_TRUE(FormatExtensions("").empty());
    EXPECT_TRUE(BuildFormatList({folder.Path() + "missing/"}).empty());
}

TEST(FormatInfo, ExtensionsAndIconKey)
{
    EXPECT_EQ(FormatExtensions(".aaa.bbb"), (std::vector<std::string>{"aaa", "bbb"}));
    EXPECT_TRUE(HasExtension(".aaa.bbb", ".bbb"));
    // An extension must match as a whole: ".aa" is merely the start of ".aaa", and ".aaaa" goes
    // beyond it.
    EXPECT_FALSE(HasExtension(".aaa.bbb", ".aa"));
    EXPECT_FALSE(HasExtension(".aaa.bbb", ".aaaa"));
    EXPECT_EQ(FormatIconKey("Game Gear.romdata"), "Game Gear");
    EXPECT_EQ(FormatIconKey("x.ROMDATA"), "x.ROMDATA") << "the key cut is case-exact";
}

// The order of the folders sets the precedence, so the user's folder has to come first in the
// list.
TEST(FormatList, AUsersDatabaseHidesTheShippedOneOfTheSameName)
{
    TempFolder user, shipped;
    user.Write("Game Gear.romdata", "!My Game Gear\r\n!.gg\r\n");
    user.Write("Extra.romdata", "!Extra\r\n!.ext\r\n");
    // A folder with a database's name must be skipped in both the list and the path lookup, or the
    // shipped SG-1000 would vanish.
    std::filesystem::create_directory(user.Path() + "SG-1000.romdata");
    shipped.Write("Game Gear.romdata", "!Game Gear\r\n!.gg\r\n");
    shipped.Write("SG-1000.romdata", "!SG-1000\r\n!.sg\r\n");
    const std::vector<std::string> folders = {user.Path(), shipped.Path()};

    EXPECT_EQ(DisplayNames(BuildFormatList(folders)),
              (std::vector<std::string>{"Extra", "My Game Gear", "SG-1000"}))
        << "a folder of the same name hides nothing";
    EXPECT_EQ(DatabasePath(folders, "Game Gear.romdata"), user.Path() + "Game Gear.romdata");
    EXPECT_EQ(DatabasePath(folders, "SG-1000.romdata"), shipped.Path() + "SG-1000.romdata");
    // A name found in neither folder gives a path in the first one.
    EXPECT_EQ(DatabasePath(folders, "Gone.romdata"), user.Path() + "Gone.romdata");
}
