// The last copy of a rom is never deleted, whatever the disk does behind the scan's back: two
// runs at once, a disk that ignores letter case or whose stamps lie (exFAT through FUSE), zips
// holding several roms, symbolic links.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/file_system_lock.h"
#include "support/cli_run.h"
#include "support/database_text.h"
#include "support/exfat_disk.h"
#include "support/fault_fs.h"
#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"

namespace fs = std::filesystem;

namespace {

// A home with a database that has no records, and a separate folder for the roms. Since no rom is
// known by name, the duplicates these tests make are found by content alone. A test that needs
// records writes Test.romdata again.
struct LastCopyFixture {
    TempFolder home;
    TempFolder roms;

    LastCopyFixture() { home.Write("Test.romdata", DatabaseText("Test", ".sms", "")); }

    // Builds the words without running them, since some tests hand them to two runs at once or to
    // a shell. The command's own flags and paths come last, in the order given, which matters
    // where the order of the folders decides which copy is kept.
    std::vector<std::string> Words(const std::string& command, std::vector<std::string> more) const
    {
        std::vector<std::string> words = {"--home", home.Path(), command, "--format", "Test"};
        words.insert(words.end(), more.begin(), more.end());
        return words;
    }
    CliResult Run(const std::string& command, std::vector<std::string> more) const
    {
        return RunCli(Words(command, std::move(more)));
    }
    std::string Path(const std::string& relative) const { return roms.Path() + relative; }
};

// Gives each number its own content, so a rom is a duplicate only of the file with the same number
// in the other folder.
std::string RomNumber(int i)
{
    return "rom number " + std::to_string(i);
}

// An exFAT disk mounted in the fixture's rom folder, at "ex/".
struct ExfatFixture : LastCopyFixture {
    // Members are destroyed in reverse order, so the disk goes before the folder with its image
    // file, and both go before the rom folder that holds the mount point. Keep this order when
    // adding members. The image lies outside the rom folder, so no scan comes across it.
    TempFolder images;
    ExfatDisk disk;
    // Must be called before anything is written under "ex/", as files written earlier would land
    // in the plain folder below the mount point. A false result means there is no disk to test on.
    bool Mount()
    {
        fs::create_directories(Path("ex"));
        return disk.Mount(images.Path() + "exfat.img", Path("ex"));
    }
};

}  // namespace

TEST(CliLastCopy, TwoRunsAtOnceLeaveOneCopyOfEveryRom)
{
    LastCopyFixture f;
    constexpr int kRoms = 300;
    for (int i = 0; i < kRoms; ++i) {
        f.roms.Write("A/" + std::to_string(i) + ".sms", RomNumber(i));
        f.roms.Write("B/" + std::to_string(i) + ".sms", RomNumber(i));
    }
    // The two runs get the folders in opposite order, so each plans to keep the copies that the
    // other plans to delete. If both acted on their scans without looking again, both copies of a
    // rom would go.
    const std::vector<CliResult> results = RunClisTogether(
        {f.Words("delete-duplicates", {"--permanently", "--yes", f.Path("A"), f.Path("B")}),
         f.Words("delete-duplicates", {"--permanently", "--yes", f.Path("B"), f.Path("A")})});

    int lost = 0;
    int copies = 0;
    for (int i = 0; i < kRoms; ++i) {
        const std::string name = std::to_string(i) + ".sms";
        // Is 0, 1 or 2 for each rom. With no rom lost, a total of 300 can only mean exactly one
        // copy of each.
        const int here = (ReadBytes(f.Path("A/" + name)) == RomNumber(i)) +
                         (ReadBytes(f.Path("B/" + name)) == RomNumber(i));
        lost += here == 0;
        copies += here;
    }
    EXPECT_EQ(lost, 0) << results[0].err << results[1].err;
    EXPECT_EQ(copies, kRoms) << "the run that went first deleted every duplicate";
    // Counts the files whatever their names, so a file moved aside under a temporary name and left
    // there would make it more than 300.
    EXPECT_EQ(FilesUnder(f.roms.Path()).size(), static_cast<size_t>(kRoms))
        << "nothing set aside is left";
    // Exactly one run may succeed. Two successes would mean that the second kept quiet about
    // duplicates it could not delete.
    EXPECT_EQ((results[0].status == 0) + (results[1].status == 0), 1)
        << "the second run found its kept copies gone and says so";
}

TEST(CliLastCopy, AnotherRunChangingTheDiskMakesARunWaitOrRefuse)
{
    LastCopyFixture f;
    f.roms.Write("a.sms", "rom a");
    f.roms.Write("copy/a.sms", "rom a");
    // The test itself plays the other run by holding the lock on the rom folder. It is held
    // through a pointer so that it can be let go in the middle of the test.
    auto held = std::make_unique<FileSystemLocks>();
    // An empty string means the lock was taken.
    ASSERT_EQ(held->TryLock({f.roms.Path()}), "");

    const CliResult refused = f.Run("delete-duplicates", {"--permanently", "--yes", "--no-wait",
                                                          "--subfolders", f.roms.Path()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Another Romsift run is changing files on the disk of "),
              std::string::npos)
        << refused.err;
    EXPECT_TRUE(fs::exists(f.Path("copy/a.sms")));

    // A run that waits: started in the background, it says so, and finishes once the lock goes.
    TempFolder io;
    std::string command = ShellQuote(RomsiftCliPath());
    for (const std::string& word :
         f.Words("delete-duplicates", {"--permanently", "--yes", "--subfolders", f.roms.Path()}))
        command += " " + ShellQuote(word);
    // The subshell runs in the background so that the test can go on. Standard error can be read
    // while the program runs, but the status file gets its content only after the program has
    // ended, which the loops below use as the sign that it is done.
    RunShell("(" + command + " </dev/null >/dev/null 2>" + ShellQuote(io.Path() + "err") +
             "; echo $? >" + ShellQuote(io.Path() + "status") + ") &");
    // The second condition ends the loop when the program finishes without ever waiting; the
    // checks after it then fail instead of the test hanging here.
    while (ReadBytes(io.Path() + "err").find("Waiting for another Romsift run") ==
               std::string::npos &&
           ReadBytes(io.Path() + "status").empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(f.Path("copy/a.sms"))) << "nothing changes while it waits";
    // Lets the lock go, which is what the waiting run needs to continue.
    held.reset();
    while (ReadBytes(io.Path() + "status").empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadBytes(io.Path() + "status"), "0\n") << ReadBytes(io.Path() + "err");
    EXPECT_FALSE(fs::exists(f.Path("copy/a.sms"))) << ReadBytes(io.Path() + "err");
    EXPECT_EQ(ReadBytes(f.Path("a.sms")), "rom a");
}

TEST(CliLastCopy, AStaleCachedCrcOnExfatDeletesNothing)
{
    // Each case puts another rom over b.sms with b.sms's size and time (on exFAT its change time
    // too), and its inode number or one that comes back equal.
    const struct {
        const char* what;
        bool removeFirst;
        bool remount;
    } cases[] = {{"cp -p over it", false, false}, {"rm, cp -p and a remount", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExfatFixture f;
        REQUIRE_FAULT(f.Mount(), "an exFAT disk through FUSE");
        f.roms.Write("ex/a.sms", "rom a");
        f.roms.Write("ex/b.sms", "rom a");
        f.roms.Write("y.sms", "rom y");  // as long as "rom a", on another disk
        // Times long past, so that the cache would take what the scan reads.
        ASSERT_EQ(
            RunShell("touch -d '2020-01-01 00:00:00' " + ShellQuote(f.Path("ex/a.sms")) + " " +
                     ShellQuote(f.Path("ex/b.sms")) + " " + ShellQuote(f.Path("y.sms"))),
            0);
        // This scan reads b.sms while it still holds "rom a". A CRC remembered from here would be
        // wrong after the swap, so the program has to say that it does not use the cache for this
        // disk.
        const CliResult scanned = f.Run("scan", {f.Path("ex")});
        ASSERT_EQ(scanned.status, 0) << scanned.err;
        EXPECT_NE(scanned.err.find("The CRC cache is not used for"), std::string::npos)
            << scanned.err;
        // Removing the file first makes cp create a new one; otherwise cp writes into the existing
        // file.
        if (c.removeFirst) fs::remove(f.Path("ex/b.sms"));
        // -p carries over the time from 2020, and "rom y" has the same five bytes of length as
        // "rom a", so size and time give no hint of the change.
        ASSERT_EQ(
            RunShell("cp -p " + ShellQuote(f.Path("y.sms")) + " " + ShellQuote(f.Path("ex/b.sms"))),
            0);
        if (c.remount) {
            ASSERT_TRUE(f.disk.Remount());
        }

        // With the old CRC for b.sms both files would count as "rom a", and one of them would be
        // deleted as a duplicate. Read afresh they differ, so there is nothing to delete and the
        // run succeeds.
        const CliResult result =
            f.Run("delete-duplicates", {"--permanently", "--yes", f.Path("ex")});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(ReadBytes(f.Path("ex/b.sms")), "rom y") << "the only copy of its rom";
        EXPECT_EQ(ReadBytes(f.Path("ex/a.sms")), "rom a");
    }
}

TEST(CliLastCopy, OneExfatFolderGivenTwiceInAnotherLetterCaseLosesNothing)
{
    ExfatFixture f;
    REQUIRE_FAULT(f.Mount(), "an exFAT disk through FUSE");
    f.roms.Write("ex/roms/x.sms", "rom x");
    f.roms.Write("ex/roms/z.sms", "rom z");
    // exFAT ignores letter case, so both paths lead to the same folder and each file is listed
    // twice, seemingly as its own duplicate. Deleting the second x.sms would delete the only one.
    const CliResult result = f.Run("delete-duplicates", {"--permanently", "--yes", "--no-cache",
                                                         f.Path("ex/roms"), f.Path("ex/ROMS")});
    EXPECT_EQ(ReadBytes(f.Path("ex/roms/x.sms")), "rom x");
    EXPECT_EQ(ReadBytes(f.Path("ex/roms/z.sms")), "rom z");
    EXPECT_EQ(FilesUnder(f.Path("ex")).size(), 2u) << "nothing set aside is left";
    // The plan did hold duplicates, and none of them could be deleted, so the run reports a
    // failure although no rom was lost.
    EXPECT_EQ(result.status, 1) << "no duplicate could go: " << result.err;
    EXPECT_NE(result.err.find("is gone or has changed since the scan"), std::string::npos)
        << result.err;
}

TEST(CliLastCopy, AZipHoldingARomFoundNowhereElseStays)
{
    // In both cases one rom of the zip also lies loose elsewhere and the other is only in the zip.
    // In the first, "rom four" is in both places but "rom five" is not, so the zip holds 1 of 2
    // files found nowhere else and has to stay as a whole.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string zip;
    } cases[] = {
        {"four loose in one folder, four and five zipped in another",
         {{"one/four.sms", "rom four"},
          {"two/fourfive.zip", MakeZipBytes({{"four.sms", "rom four"}, {"five.sms", "rom five"}})}},
         "two/fourfive.zip"},
        {"a zip that Unzip extracted only in part",
         {{"one/a.sms", "rom a"},
          {"one/part/ab.zip", MakeZipBytes({{"a.sms", "rom a"}, {"b.sms", "rom b"}})}},
         "one/part/ab.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LastCopyFixture f;
        for (const auto& [path, bytes] : c.files) f.roms.Write(path, bytes);
        const CliResult result =
            f.Run("delete-duplicates", {"--permanently", "--yes", "--subfolders", f.roms.Path()});
        // Leaving such a zip is a decision and not a failure, so the status stays 0.
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(fs::exists(f.Path(c.zip)));
        EXPECT_NE(result.err.find("1 duplicate zip file(s) holding a file found nowhere else in "
                                  "the list will be left."),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(" - leaving \"" + f.Path(c.zip) + "\": it holds 1 of 2 file(s)"),
                  std::string::npos)
            << result.err;
    }
}

TEST(CliLastCopy, SortMovesTheRomNotALinkToIt)
{
    LastCopyFixture f;
    f.roms.Write("roms/y.sms", "rom y");
    // The link's target is relative, so moving the link to another folder would leave it pointing
    // at nothing. Its name also comes before "y.sms" in the alphabet, so a run that goes by name
    // would meet the link first.
    fs::create_symlink("y.sms", f.Path("roms/a-link.sms"));
    fs::create_directory(f.Path("sorted"));
    const CliResult result = f.Run("sort", {"--to", f.Path("sorted"), "--yes", f.Path("roms")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(fs::exists(f.Path("roms/y.sms")));
    std::vector<std::string> moved;
    for (const auto& entry : fs::recursive_directory_iterator(f.Path("sorted"))) {
        // Needs its own check, because is_regular_file follows a link and would accept one that
        // leads to a file.
        EXPECT_FALSE(entry.is_symlink()) << entry.path();
        if (entry.is_regular_file()) moved.push_back(ReadBytes(entry.path().string()));
    }
    EXPECT_EQ(moved, std::vector<std::string>{"rom y"});
}

TEST(CliLastCopy, RenamesOnExfatWhichHasNeitherANoReplaceRenameNorHardLinks)
{
    ExfatFixture f;
    REQUIRE_FAULT(f.Mount(), "an exFAT disk through FUSE");
    // Replaces the empty database of the fixture, so that both roms now have a name to be given.
    f.home.Write("Test.romdata",
                 DatabaseText("Test", ".sms",
                              RecordOf("rom a", ' ', "Alpha") + RecordOf("rom b", ' ', "Beta")));
    f.roms.Write("ex/a.sms", "rom a");
    f.roms.Write("ex/b.sms", "rom b");
    // Takes the name that "rom b" should get. That rom must then become "Beta_.sms", while "rom a"
    // finds Alpha.sms free.
    f.roms.Write("ex/Beta.sms", "someone else's");
    const CliResult result = f.Run("rename", {"--yes", f.Path("ex")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadBytes(f.Path("ex/Alpha.sms")), "rom a");
    EXPECT_EQ(ReadBytes(f.Path("ex/Beta.sms")), "someone else's") << "never renamed over";
    EXPECT_EQ(ReadBytes(f.Path("ex/Beta_.sms")), "rom b");
    EXPECT_EQ(FilesUnder(f.Path("ex")).size(), 3u);
    EXPECT_NE(result.err.find(" - 2 file(s) were renamed on a disk that has neither"),
              std::string::npos)
        << result.err;
}
