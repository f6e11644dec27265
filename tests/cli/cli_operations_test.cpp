/*
 * Runs the operations that change roms or the list (fix, rename, delete-duplicates, remove and
 * rename-in-zips) and checks the files on disk as well as what is printed. CliOpsFixture sets up a
 * home folder with a small database and a rom folder, and its Run puts the words together so that
 * the tests name only the command and its flags. The operations scan first, then act, then print
 * the list as it stands afterwards. Status 3 stands for a question answered No, next to 1 for work
 * that was not fully done and 2 for wrong flags.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/cli_run.h"
#include "support/database_text.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "zip/zip_view.h"

namespace {

// 512 bytes of header and 9 of rom, 521 in all. Cutting the header off leaves exactly the contents
// of the good Alpha record.
const std::string kHeadered = std::string(512, 'H') + "alpha rom";

// A program folder with its own database, and a rom folder: a headered rom, a good dump named
// wrongly and a copy of it in a subfolder.
struct CliOpsFixture {
    TempFolder home;
    TempFolder roms;

    CliOpsFixture()
    {
        // The first record marks the headered file as fixable, with H512 as the fix data that
        // removes 512 bytes. The second is needed as well: it is what the repaired file matches
        // when it is listed as a good dump.
        home.Write("Test.romdata", DatabaseText("Test", ".sms",
                                                RecordOf(kHeadered, 'F', "Alpha", "H512") +
                                                    RecordOf("alpha rom", ' ', "Alpha") +
                                                    RecordOf("beta rom", ' ', "Beta")));
        roms.Write("h.sms", kHeadered);
        // This file is met before the copy in the subfolder, so it counts as the rom and the other
        // one as its duplicate.
        roms.Write("b.sms", "beta rom");
        roms.Write("sub/copy.sms", "beta rom");
    }

    // The extra words go in ahead of the rom folder, which always comes last. A folder among them
    // is therefore scanned first, and a flag at their end that wants a value takes the rom folder
    // as that value.
    CliResult Run(const std::string& command, std::vector<std::string> more = {})
    {
        std::vector<std::string> words = {"--home",   home.Path(), command,
                                          "--format", "Test",      "--subfolders"};
        words.insert(words.end(), more.begin(), more.end());
        words.push_back(roms.Path());
        return RunCli(words);
    }

    std::string Path(const std::string& relative) const { return roms.Path() + relative; }

    // Builds one line of the list: name, full path, file name, CRC, type and icon number, with
    // tabs between them. For "sub/copy.sms" the third column is copy.sms, without its folder.
    std::string Row(const std::string& name, const std::string& relative, const std::string& crc,
                    const std::string& type, int icon) const
    {
        return name + "\t" + Path(relative) + "\t" +
               std::filesystem::path(relative).filename().string() + "\t" + crc + "\t" + type +
               "\t" + std::to_string(icon) + "\n";
    }
};

}  // namespace

TEST(CliOperations, FixRepairsAndPrintsTheListAfterwards)
{
    CliOpsFixture f;
    const CliResult result = f.Run("fix", {"--yes"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadBytes(f.Path("h.sms")), "alpha rom");
    // The row of h.sms carries the CRC of the 9 bytes that are left, so the list was made after
    // the repair and not kept from the scan.
    EXPECT_EQ(result.out, f.Row("Beta", "b.sms", CrcOf("beta rom"), "Good dump", 0) +
                              f.Row("Beta", "sub/copy.sms", CrcOf("beta rom"), "Duplicate", 10) +
                              f.Row("Alpha", "h.sms", CrcOf("alpha rom"), "Good dump", 0));
    // The newline in front pins the count: without it a text such as 11 rom(s) fixed would match
    // too.
    EXPECT_NE(result.err.find("\n1 rom(s) fixed in "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("   - removing 512 bytes from start of file\n"), std::string::npos);
}

TEST(CliOperations, UnansweredPromptOffTheTerminalIsNoAndChangesNothing)
{
    // The same outcome is expected with no answer at all and with --no, and each pass gets a fresh
    // fixture so that neither can hide a change made by the other.
    for (const std::vector<std::string>& answer : {std::vector<std::string>{}, {"--no"}}) {
        CliOpsFixture f;
        const CliResult result = f.Run("fix", answer);
        EXPECT_EQ(result.status, 3) << "answered No";
        EXPECT_EQ(ReadBytes(f.Path("h.sms")), kHeadered);
        EXPECT_NE(result.err.find("Are you sure you want to fix all 1 fixable rom(s)?"),
                  std::string::npos);
        EXPECT_EQ(result.err.find("fixed in"), std::string::npos);
        EXPECT_NE(result.out.find(f.Row("Alpha", "h.sms", CrcOf(kHeadered), "Head/footered", 5)),
                  std::string::npos)
            << "the list as the scan left it";
    }
}

TEST(CliOperations, SelectLimitsTheOperationToTheMatchingRows)
{
    CliOpsFixture f;
    // A good dump under a wrong name inside the selected folder, so there is one row that rename
    // has something to do for.
    f.roms.Write("sub/wrong name.sms", "alpha rom");
    // The pattern is matched against the whole path and selects two rows, this file and the
    // duplicate copy.sms. The duplicate is passed over, hence 1 of 2 in the summary while the
    // question speaks of 2.
    const CliResult result = f.Run("rename", {"--yes", "--select", "*/sub/*"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(f.Path("sub/Alpha.sms")));
    EXPECT_TRUE(std::filesystem::exists(f.Path("h.sms"))) << "outside the selection";
    EXPECT_TRUE(std::filesystem::exists(f.Path("sub/copy.sms"))) << "duplicates keep their names";
    EXPECT_NE(result.err.find("rename the 2 selected rom(s)?"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\n1 of 2 rom(s) renamed in "), std::string::npos) << result.err;
}

TEST(CliOperations, DeleteDuplicatesPermanentlyOrToTheTrash)
{
    {
        CliOpsFixture f;
        const CliResult result = f.Run("delete-duplicates", {"--yes", "--permanently"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_FALSE(std::filesystem::exists(f.Path("sub/copy.sms")));
        EXPECT_EQ(ReadBytes(f.Path("b.sms")), "beta rom");
        EXPECT_EQ(result.out.find("copy.sms"), std::string::npos);
        EXPECT_NE(result.err.find("\n1 duplicate rom(s) deleted in "), std::string::npos);
    }
    {
        CliOpsFixture f;
        TempFolder data;
        // setenv may invalidate the pointer that getenv returned, so the text is copied before the
        // change. Afterwards the pointer serves only to tell whether the variable was set at all.
        const char* before = std::getenv("XDG_DATA_HOME");
        const std::string saved = before ? before : "";
        ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        // The Trash is looked for under XDG_DATA_HOME, so the deleted rom lands in the temporary
        // folder and not in the Trash of whoever runs the test.
        const CliResult result = f.Run("delete-duplicates", {"--yes", "--to-trash"});
        // The variable is put back before any check is made. One that was not set is removed
        // again, since an empty value is not the same as none.
        if (before)
            ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_FALSE(std::filesystem::exists(f.Path("sub/copy.sms")));
        EXPECT_EQ(ReadBytes(data.Path() + "Trash/files/copy.sms"), "beta rom") << "recoverable";
        EXPECT_NE(result.err.find("recoverable from the Trash"), std::string::npos);
    }
}

TEST(CliOperations, DeleteDuplicatesNeverTakesACopyThatIsTheSameFileAsAKeptOne)
{
    {
        // a.sms, a link to b.sms, is met first.
        CliOpsFixture f;
        // The link is taken as the rom to keep, which makes b.sms look like a duplicate of it.
        // Deleting b.sms would leave the link pointing at nothing and lose the contents.
        std::filesystem::create_symlink(f.Path("b.sms"), f.Path("a.sms"));
        const CliResult result = f.Run("delete-duplicates", {"--yes", "--permanently"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(ReadBytes(f.Path("a.sms")), "beta rom") << "the link still leads to the rom";
        EXPECT_FALSE(std::filesystem::exists(f.Path("sub/copy.sms"))) << "the real copy went";
    }
    {
        // The same folder given twice, once through a link.
        CliOpsFixture f;
        TempFolder other;
        const std::string link = other.Path() + "link";
        std::filesystem::create_directory_symlink(f.roms.Path(), link);
        // The link is scanned before the real folder, so each file turns up under two paths, three
        // files as six. A path that leads to a file already met must not count as a copy, which
        // leaves sub/copy.sms as the one file to delete.
        const CliResult result = f.Run("delete-duplicates", {"--yes", "--permanently", link + "/"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(ReadBytes(f.Path("b.sms")), "beta rom");
        EXPECT_EQ(ReadBytes(f.Path("h.sms")), kHeadered);
        EXPECT_FALSE(std::filesystem::exists(f.Path("sub/copy.sms")));
        EXPECT_NE(result.err.find("\n1 duplicate rom(s) deleted in "), std::string::npos)
            << result.err;
    }
}

TEST(CliOperations, RemoveTakesRowsOffTheListOnly)
{
    CliOpsFixture f;
    CliResult result = f.Run("remove", {"--select", "*/b.sms"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(f.Path("b.sms")));
    // With b.sms off the list the copy is no longer a duplicate: its row changes from Duplicate
    // with icon 10 to Good dump with icon 0.
    EXPECT_NE(result.out.find(f.Row("Beta", "sub/copy.sms", CrcOf("beta rom"), "Good dump", 0)),
              std::string::npos)
        << "the copy left behind is the rom now\n"
        << result.out;
    // Each run scans afresh, so the row removed above is back before this one takes everything
    // off. No --yes is needed, as no file is touched.
    result = f.Run("remove");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "") << "without --select every row goes";
}

// --yes answers both questions; a zip left as it was fails the run, a No changes nothing.
TEST(CliOperations, RenameInZipsRenamesTheRomsInsideAndFailsForAZipLeftAlone)
{
    CliOpsFixture f;
    const std::string zip = f.roms.Write("z.zip", MakeZipBytes({{"dir/x.sms", "beta rom"}}));
    // Renaming a.sms to Alpha.sms would leave two entries that differ only in case from each
    // other, and this counts as a clash.
    const std::string clash =
        f.roms.Write("clash.zip", MakeZipBytes({{"a.sms", "alpha rom"}, {"ALPHA.sms", "other"}}));

    // The No comes first because both runs share the zips: after the Yes there would be no old
    // name left to check.
    CliResult result = f.Run("rename-in-zips", {"--no"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(ZipEntryName(zip, ".sms"), "dir/x.sms");

    result = f.Run("rename-in-zips", {"--yes"});
    EXPECT_EQ(result.status, 1) << "a zip was left as it was";
    // The new name replaces the whole entry name, so the folder dir/ goes as well.
    EXPECT_EQ(ZipEntryName(zip, ".sms"), "Beta.sms");
    EXPECT_EQ(ZipEntryName(clash, ".sms"), "a.sms");
    EXPECT_NE(result.err.find(" - renaming \"dir/x.sms\" to \"Beta.sms\" inside \"" + zip + "\"\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(" - not renaming \"a.sms\" to \"Alpha.sms\" inside \"" + clash +
                              "\": two of its entries would be named \"Alpha.sms\"\n"),
              std::string::npos);
    EXPECT_NE(result.err.find("\n1 of 2 rom(s) renamed inside zip(s) in "), std::string::npos);
}

TEST(CliOperations, BadFlagsAreUsageErrors)
{
    // The remove case relies on Run placing the rom folder last: --select takes it as its pattern,
    // and no FOLDER is left. For delete-duplicates, --yes alone is not enough, because it does not
    // say which way to delete.
    const struct {
        const char* command;
        std::vector<std::string> flags;
        const char* message;
    } cases[] = {
        {"delete-duplicates", {"--yes"}, "give --permanently or --to-trash"},
        {"delete-duplicates", {"--permanently", "--to-trash"}, "give --permanently or --to-trash"},
        {"fix", {"--yes", "--no"}, "give --yes or --no, not both"},
        {"rename", {"--permanently"}, "unknown option --permanently"},
        {"remove", {"--select"}, "needs at least one FOLDER"},
    };
    for (const auto& c : cases) {
        CliOpsFixture f;
        const CliResult result = f.Run(c.command, c.flags);
        EXPECT_EQ(result.status, 2) << c.command;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // The rom is still headered, so the command line was refused before any work was done.
        EXPECT_EQ(ReadBytes(f.Path("h.sms")), kHeadered);
    }
}

TEST(CliOperations, DatabaseLinesThatDoNotFitTheRomsChangeNoFileAndFailTheRun)
{
    CliOpsFixture f;
    // A catalogue name that reaches into a subfolder, and a header longer than the rom.
    f.home.Write("Test.romdata", DatabaseText("Test", ".sms",
                                              RecordOf(kHeadered, 'F', "Alpha", "H4096") +
                                                  RecordOf("beta rom", ' ', "sub/Beta")));

    // The record asks for 4096 bytes to be removed from a file of 521. The fix must be refused as
    // a whole, not cut the file down to nothing.
    CliResult result = f.Run("fix", {"--yes"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(ReadBytes(f.Path("h.sms")), kHeadered);
    EXPECT_NE(result.err.find("   - failed: the fix data does not fit the file\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.out.find(f.Row("Alpha", "h.sms", CrcOf(kHeadered), "Head/footered", 5)),
              std::string::npos)
        << "listed again as it was";

    // The folder sub exists in the fixture, so a plain move to sub/Beta.sms could succeed. That
    // b.sms stays in place shows that the name itself was refused.
    result = f.Run("rename", {"--yes"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(ReadBytes(f.Path("b.sms")), "beta rom");
    EXPECT_FALSE(std::filesystem::exists(f.Path("sub/Beta.sms")));
    EXPECT_NE(result.err.find(" - renaming \"" + f.Path("b.sms") + "\" to \"sub/Beta.sms\"\n"),
              std::string::npos)
        << result.err;
}

TEST(CliOperations, FixRunTwiceGivesAWrongExtensionOnce)
{
    TempFolder home, roms;
    // Both extensions belong to the format, so w.bin is scanned at all; the record's fix data then
    // says that sms is the right one.
    home.Write("Test.romdata",
               DatabaseText("Test", ".sms.bin", RecordOf("wrong ext", 'E', "Wrong", "sms")));
    roms.Write("w.bin", "wrong ext");
    const std::vector<std::string> words = {"--home", home.Path(), "fix",      "--format",
                                            "Test",   "--yes",     roms.Path()};
    CliResult result = RunCli(words);
    EXPECT_EQ(result.status, 0) << result.err;
    // The contents still match the same record after the first run, so the file is offered for
    // fixing again. The extension already being right has to be noticed, or the file could end up
    // as w.sms.sms.
    result = RunCli(words);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find(" - fixing \"" + roms.Path() + "w.sms\"\n   - no change necessary\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(FilesUnder(roms.Path()), std::vector<std::string>{roms.Path() + "w.sms"});
}
