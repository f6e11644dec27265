/*
 * Checks that DisplayPath tidies dots and doubled slashes, drops a trailing slash except on the
 * root, and answers "Not found" for paths that lead nowhere.
 */
#include "text/display_path.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

TEST(DisplayPath, SpellsExistingPathsWithoutTrailingSeparator)
{
    TempFolder folder;
    folder.Write("Games/Roms/x.sms", "x");
    const std::string roms = folder.Path() + "Games/Roms";
    struct Case {
        std::string path;
        std::string expected;
    };
    // The lower-case entry needs a file system that tells upper and lower case apart.
    const Case cases[] = {
        {roms + "/", roms},
        {roms, roms},
        {folder.Path() + "Games/./Roms/../Roms//", roms},
        {roms + "/x.sms", roms + "/x.sms"},
        {"/", "/"},
        {roms + "/missing/", "Not found"},
        {folder.Path() + "games/roms/", "Not found"},
        {"", "Not found"},
        {"Games/Roms", "Not found"},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayPath(c.path), c.expected) << c.path;
}
