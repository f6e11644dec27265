/*
 * Checks the sort command, which moves roms into folders by their kind, and the address printed by
 * update-url. The fixture holds one good dump and one hack in "in", and an empty "out" beside it.
 * Its helper adds the shared options and scans "in", while each test supplies the destination
 * flags. Since sorting moves files, every case gets a fresh fixture and then looks at where both
 * roms ended up.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_run.h"
#include "support/database_text.h"
#include "support/package_version.h"
#include "support/temp_folder.h"

namespace {

// A good dump and a hack to sort, and an empty folder "out" to sort them into.
struct CliSortFixture {
    TempFolder home;
    TempFolder roms;

    CliSortFixture()
    {
        home.Write("Test.romdata", DatabaseText("Test", ".sms",
                                                RecordOf("good rom", ' ', "Good") +
                                                    RecordOf("hack rom", 'H', "Hacked")));
        roms.Write("in/good.sms", "good rom");
        roms.Write("in/hack.sms", "hack rom");
        std::filesystem::create_directories(roms.Path() + "out");
    }

    // Just "in" is scanned, so files already moved to "out" are not part of the list unless the
    // sort itself updates their rows.
    CliResult Sort(std::vector<std::string> more)
    {
        std::vector<std::string> words = {"--home", home.Path(), "sort", "--format", "Test"};
        words.insert(words.end(), more.begin(), more.end());
        words.push_back(roms.Path() + "in");
        return RunCli(words);
    }

    bool Exists(const std::string& relative) const
    {
        return std::filesystem::exists(roms.Path() + relative);
    }
};

}  // namespace

TEST(CliSort, ToLaysOutTheAutomaticFoldersAndPrintsTheRowsWhereTheyWent)
{
    CliSortFixture f;
    // With --to the good dump goes straight into the folder and the hack into a Hacks subfolder,
    // which did not exist before the run. The printed rows must carry the new paths.
    const CliResult result = f.Sort({"--to", f.roms.Path() + "out"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(f.Exists("out/good.sms"));
    EXPECT_TRUE(f.Exists("out/Hacks/hack.sms"));
    EXPECT_NE(result.out.find(f.roms.Path() + "out/Hacks/hack.sms\thack.sms\t"), std::string::npos)
        << result.out;
    EXPECT_NE(result.err.find("\n2 rom(s) sorted in "), std::string::npos) << result.err;
}

TEST(CliSort, KindDirGivesEachKindItsFolderAndAKindWithoutOneMovesNothing)
{
    {
        CliSortFixture f;
        // The hack's folder is the one it is already in, so it stays and the run still succeeds.
        // "Hack" with a capital shows that the case of a kind's name does not matter.
        const CliResult result = f.Sort({"--kind-dir", "good-dump=" + f.roms.Path() + "out",
                                         "--kind-dir", "Hack=" + f.roms.Path() + "in"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(f.Exists("out/good.sms"));
        EXPECT_TRUE(f.Exists("in/hack.sms"));
        EXPECT_NE(result.err.find("no move necessary"), std::string::npos);
    }
    {
        CliSortFixture f;
        // The hack has no folder here. The sort must find that out before the first move, or
        // good.sms would be gone from "in" and the roms left half sorted.
        const CliResult result = f.Sort({"--kind-dir", "good-dump=" + f.roms.Path() + "out"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("error: No folder for Hacks: give --kind-dir hack=DIR."),
                  std::string::npos)
            << result.err;
        EXPECT_TRUE(f.Exists("in/good.sms")) << "also the kind that has a folder stays";
    }
}

// The sort asks no question (its dialogue only asks for folders): --yes is taken, as scripts give
// it to every operation, and --no, which would promise that nothing moves, is no flag of it.
TEST(CliSort, AsksNoQuestionSoTakesYesButNotNo)
{
    {
        CliSortFixture f;
        const CliResult result = f.Sort({"--to", f.roms.Path() + "out", "--no"});
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("unknown option --no"), std::string::npos) << result.err;
        EXPECT_TRUE(f.Exists("in/good.sms") && f.Exists("in/hack.sms"));
    }
    {
        CliSortFixture f;
        const CliResult result = f.Sort({"--to", f.roms.Path() + "out", "--yes"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(f.Exists("out/good.sms") && f.Exists("out/Hacks/hack.sms"));
    }
    // Both commands take --yes without asking anything, so their help must offer it alone and not
    // speak of an answer. The rename help below, for a command that does ask, shows both flags.
    for (const char* command : {"sort", "remove"}) {
        const CliResult help = RunCli({command, "--help"});
        EXPECT_NE(help.out.find("[--select GLOB] [--yes] "), std::string::npos) << help.out;
        EXPECT_EQ(help.out.find("--no "), std::string::npos) << help.out;
        EXPECT_EQ(help.out.find("answer"), std::string::npos) << help.out;
    }
    EXPECT_NE(RunCli({"rename", "--help"}).out.find("[--yes|--no]"), std::string::npos);
}

TEST(CliSort, BadDestinationsAreRefused)
{
    struct Case {
        std::vector<std::string> flags;
        int status;
        std::string message;
    };
    const std::string out = "/nonexistent-romsift-folder";
    // In order: no destination, both ways of giving one, a kind that does not exist ("hacks" for
    // "hack"), a value without "=", and a folder that is not there. The first four are usage
    // errors with status 2; the last is well formed and fails with 1.
    const std::vector<Case> cases = {
        {{}, 2, "give --to DIR or --kind-dir KIND=DIR"},
        {{"--to", out, "--kind-dir", "hack=" + out}, 2, "give --to DIR or --kind-dir KIND=DIR"},
        {{"--kind-dir", "hacks=" + out}, 2, "unknown kind \"hacks\" (kinds: good-dump, "},
        {{"--kind-dir", "hack"}, 2, "--kind-dir needs KIND=DIR, not \"hack\""},
        {{"--to", out}, 1, "error: The destination folder " + out + " does not exist."},
    };
    for (const Case& c : cases) {
        CliSortFixture f;
        const CliResult result = f.Sort(c.flags);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(f.Exists("in/good.sms") && f.Exists("in/hack.sms")) << c.message;
    }
}

TEST(CliUpdateUrl, PrintsTheAddressTheCheckWouldOpenOrSaysThePageIsMissing)
{
    TempFolder home;
    home.Write("Test.romdata", DatabaseText("Test", ".sms", ""));
    CliResult result = RunCli({"--home", home.Path(), "update-url"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no update page is set"), std::string::npos) << result.err;

    // The second run uses the same home folder, so the added settings file is the one thing that
    // differs. The address is extended with a parameter named after the Test database and ends
    // with the program's version; what stands between them is not checked.
    home.Write("Romsift.ini", "[Links]\r\nUpdate page=https://omblix.example.net/u.htm\r\n");
    result = RunCli({"--home", home.Path(), "update-url"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("https://omblix.example.net/u.htm?Test=")) << result.out;
    EXPECT_TRUE(result.out.ends_with("&ver=" + PackageVersion() + "\n")) << result.out;
}
