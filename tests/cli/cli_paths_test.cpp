/*
 * Checks the text the program prints about where it keeps its files when --home names a temporary
 * folder, both from the paths command and at the end of the help.
 */
#include <gtest/gtest.h>

#include <regex>

#include "support/cli_run.h"
#include "support/temp_folder.h"

TEST(CliPaths, APortableCopyPrintsItsOneFolderForEverything)
{
    TempFolder home;
    const CliResult result = RunCli({"--home", home.Path(), "paths"});
    EXPECT_EQ(result.status, 0);
    // The expected text is written with HOME as a placeholder, and each occurrence is replaced by
    // the real folder. That path ends in a slash, so "HOMERomsift.ini" becomes a proper file path.
    EXPECT_EQ(result.out, std::regex_replace("mode\tportable\n"
                                             "databases\tHOME\n"
                                             "imports\tHOME\n"
                                             "settings\tHOMERomsift.ini\n"
                                             "log\tHOMERomsift.log\n"
                                             "cache\tHOME\n"
                                             "readme\tHOMEreadme.txt\n",
                                             std::regex("HOME"), home.Path()));
}

TEST(CliPaths, HelpEndsWithTheFilesInUse)
{
    TempFolder home;
    const CliResult result = RunCli({"--home", home.Path(), "--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(
        result.out.find("\n\nfiles in use (portable copy):\n  databases  " + home.Path() + "\n"),
        std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\n  settings   " + home.Path() + "Romsift.ini\n"), std::string::npos)
        << result.out;
}
