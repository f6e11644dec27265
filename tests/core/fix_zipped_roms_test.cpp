// Fixing roms inside zips that other programs made: the zip comes out with the repaired entry in
// the old one's place, everything else kept, and sound to every client.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ops/fix_roms.h"
#include "support/ops_fixture.h"
#include "support/shell_command.h"
#include "support/zip_check.h"

namespace {

// The header's 512 bytes are the count that the log line about removed bytes must name, and the
// rom's 64 * 1024 are the 65536 that the listing must show once the header is gone.
const std::string kHeader(512, 'H');
const std::string kRom = OpsFixture::RomBytes(64 * 1024, 'r');
const std::string kOther = "the readme";

// The extraction folder is the system's temporary folder: here one of the test's own, so what is
// left in it shows.
struct ZippedFixFixture : OpsFixture {
    // Empty when TMPDIR was not set, which tells the destructor to unset the variable instead of
    // restoring it.
    std::string savedTmp;
    // The same game is recorded twice, once with its header and once as the bare rom, so that the
    // bytes left after the fix match a record of their own and the row can turn into a good dump.
    ZippedFixFixture()
        : OpsFixture(RecordOf(kHeader + kRom, 'F', "Game", "H512") + RecordOf(kRom, ' ', "Game") +
                     RecordOf("wrong ext", 'E', "Moved", "sms") +
                     RecordOf("right ext", ' ', "Moved"))
    {
        host.answers = {Host::Answer::Yes};
        // The value is copied into a string at once, because the later setenv may make the pointer
        // from getenv invalid.
        if (const char* tmp = std::getenv("TMPDIR")) savedTmp = tmp;
        std::filesystem::create_directories(Path("tmp"));
        ::setenv("TMPDIR", Path("tmp").c_str(), 1);
    }
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // path of this test's folder.
    ~ZippedFixFixture()
    {
        if (savedTmp.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", savedTmp.c_str(), 1);
    }
    // The zip made by a shell command run in a folder holding the two files, with $Z its path.
    std::string MakeZip(const std::string& command)
    {
        // The commands run inside src, so the zip entries get bare names without a folder. Z is
        // set as a command of its own, since a shell expands "$Z" before an assignment put in
        // front of the same command takes effect.
        folder.Write("src/readme.txt", kOther);
        folder.Write("src/game.sms", kHeader + kRom);
        const std::string zip = Path("game.zip");
        EXPECT_EQ(RunShell("cd " + ShellQuote(Path("src")) + " && Z=" + ShellQuote(zip) + " && " +
                           command),
                  0)
            << command;
        // The loose files must go, as the test compares everything left in the folder with just
        // the database and the zip.
        std::filesystem::remove_all(Path("src"));
        return zip;
    }
};

}  // namespace

// Each tool packs the readme and the rom with its header, 66048 bytes in all. After the fix the
// listing must show the rom at 65536 bytes with the CRC of the bare rom, and the readme as it was.
TEST(FixZippedRoms, ZipsOfEveryToolKeepTheirOtherEntriesAndPassRealClients)
{
    const struct {
        const char* what;
        const char* command;
        // True for a tool that stores game.sms before readme.txt although it was given them the
        // other way round, so the expected listing is turned round too.
        bool sortsByName = false;
    } makers[] = {
        {"zip, zip64, comment, extra fields",
         "echo a comment | zip -q -fz -z \"$Z\" readme.txt game.sms"},
        {"7z", "7z a -tzip -bd -y \"$Z\" readme.txt game.sms >/dev/null", true},
        {"python, streamed with data descriptors",
         "python3 -c 'import sys, zipfile\n"
         "z = zipfile.ZipFile(sys.stdout.buffer, \"w\", zipfile.ZIP_DEFLATED)\n"
         "for n in (\"readme.txt\", \"game.sms\"): z.write(n)\n"
         "z.comment = b\"python\"\n"
         "z.close()' | cat >\"$Z\""},
        {"bytes before the first entry, as in a self-extractor",
         "zip -q plain.zip readme.txt game.sms && (printf 'stub of a self-extractor'; cat "
         "plain.zip) >\"$Z\" && zip -q -A \"$Z\""},
    };
    for (const auto& maker : makers) {
        SCOPED_TRACE(maker.what);
        // A new fixture for each tool gives an empty list, log and temporary folder, so nothing
        // from the tool before can satisfy a check.
        ZippedFixFixture f;
        const std::string zip = f.MakeZip(maker.command);
        // The row carries the CRC of header and rom together, which is what the entry holds before
        // the fix.
        f.AddRow(zip, CrcOf(kHeader + kRom), "Game", kKindHeadFootered);

        const OperationOutcome outcome = FixRoms(f.session, f.host, false);

        EXPECT_EQ(outcome.failures, 0);
        EXPECT_EQ(outcome.error, "");
        const std::string readme = "readme.txt 10 " + CrcOf(kOther) + "\n";
        const std::string game = "game.sms 65536 " + CrcOf(kRom) + "\n";
        EXPECT_EQ(PythonListing(zip), maker.sortsByName ? game + readme : readme + game);
        EXPECT_EQ(RealClientsReject(zip), "");
        // An ASSERT, because the next line reads row 0 and needs it to exist.
        ASSERT_EQ(f.session.romList.Count(), 1);
        EXPECT_EQ(f.session.romList.Row(0).type, "Good dump");
        EXPECT_EQ(f.host.statusTexts[0], "Fixing game.sms in " + zip + " (file 1 of 1)...");
        EXPECT_TRUE(f.Logged(" - fixing \"game.sms\" in \"" + zip + "\""));
        EXPECT_TRUE(f.Logged("   - removing 512 bytes from start of file"));
        EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), zip}))
            << "nothing left in the temporary folder or beside the zip";
    }
}

// The plain new name, roms/moved.sms, belongs to the second entry, so the renamed one must become
// roms/moved_.sms. It keeps its folder and its place as the first entry.
TEST(FixZippedRoms, AWrongExtensionRenamesTheEntryInItsPlaceWithoutTakingAnotherEntrysName)
{
    ZippedFixFixture f;
    const std::string zip = f.Path("moved.zip");
    RunPythonZip(zip,
                 "z = zipfile.ZipFile(path, 'w')\n"
                 "z.writestr('roms/moved.bin', 'wrong ext')\n"
                 "z.writestr('roms/moved.sms', 'another')\n"
                 "z.close()\n");
    f.session.currentFormat.extensionText = ".bin.sms";
    f.AddRow(zip, CrcOf("wrong ext"), "Moved", kKindWrongExtension);

    FixRoms(f.session, f.host, false);

    EXPECT_EQ(PythonListing(zip), "roms/moved_.sms 9 " + CrcOf("wrong ext") +
                                      "\nroms/moved.sms 7 " + CrcOf("another") + "\n");
    EXPECT_TRUE(f.Logged("   - changing extension to \"sms\""));
}

TEST(FixZippedRoms, AZipThatCannotBeReadIsReportedAndComesBackUnchanged)
{
    ZippedFixFixture f;
    f.AddRow(f.folder.Write("broken.zip", "PK but no zip"), CrcOf(kHeader + kRom), "Game",
             kKindHeadFootered);

    const OperationOutcome outcome = FixRoms(f.session, f.host, false);

    // The unreadable zip is counted as a failure and the run still reaches its closing status and
    // summary box, rather than ending with an exception.
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(ReadBytes(f.Path("broken.zip")), "PK but no zip");
    EXPECT_EQ(f.host.boxes[1].caption, "Zip error");
    // rfind with position 0 tests for a prefix, so the rest of the status text, which follows
    // "fixed in ", is left open.
    EXPECT_EQ(f.host.statuses.back().rfind("0 rom(s) fixed in ", 0), 0u);
    EXPECT_EQ(f.host.boxes.back().text, "1 rom(s) could not be fixed:\r" + f.Path("broken.zip") +
                                            ": no rom to fix could be read from the zip");
}
