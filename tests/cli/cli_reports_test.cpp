/*
 * Checks the reports that results, wydh and properties print about a scan, as text for reading
 * and, with --tsv, as records for other programs. CliReportsTest supplies a database of three
 * records and two roms that share a CRC, so the figures in the tests can be worked out by hand.
 * The last test builds its own folders, because with --verify the SHA-1 decides and its database
 * must carry one. Text that changes from run to run, such as the scan time, is cut off before
 * comparing.
 */
#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/tsv_records.h"
#include "support/zip_bytes.h"
#include "zip/rom_digester.h"

namespace {

// A home folder holding one small database, so the reports' figures are known.
class CliReportsTest : public ::testing::Test {
protected:
    CliReportsTest()
    {
        // Two good records and one marked B give the totals the reports must show. One good game
        // is present, one is missing, and the notes follow the name after a tab.
        home.Write("Tiny.romdata",
                   "!Tiny\r\n!.tny\r\n"
                   "11111111   Kept Game\tkept notes\r\n"
                   "22222222   Missing Game\r\n"
                   "33333333 B Broken Game\r\n");
        roms.Write("kept.tny", BytesWithCrc(0x11111111));
        // The bytes differ from those of kept.tny, but the CRC is the same. As long as only the
        // CRC is compared, the two roms count as copies of each other.
        roms.Write("copy.zip", MakeZipBytes({{"copy.tny", BytesWithCrc(0x11111111, "zip")}}));
    }

    // The rom folder goes last, after the extra words, so a flag among them that needs a value
    // must bring its own.
    CliResult Run(const std::string& command, std::vector<std::string> extra = {})
    {
        std::vector<std::string> words = {"--home", home.Path(), command, "--format", "Tiny"};
        words.insert(words.end(), extra.begin(), extra.end());
        words.push_back(roms.Path());
        return RunCli(words);
    }

    TempFolder home, roms;
};

}  // namespace

TEST_F(CliReportsTest, ResultsSummaryOnStandardOutput)
{
    const CliResult result = Run("results");
    // Everything before the scan time is fixed. The zipped copy is counted as a duplicate and not
    // as a second rom, so it is 1 of the 2 good ones.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find("Total scan time")),
              "Tiny results\n\nYou have:\n\nCommercial roms:\t1\tof 2\n"
              "Total:\t\t\t1\t(1 \"good\" and 0 \"bad\")\n\nYou have 1 duplicate roms.\n\n"
              "This program knows about 2 \"good\" roms and 1 \"bad\" ones.\n\n");
    EXPECT_NE(result.err.find("Scan complete in"), std::string::npos);
}

TEST_F(CliReportsTest, WantedListWithAndWithoutTheSecretNumber)
{
    CliResult result = Run("wydh");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\n- Missing Game\n\nTotal: 1 roms.\n"), std::string::npos)
        << result.out;
    // Without --secret the bad dump is not mentioned at all, and the total stays at 1; with it the
    // total rises to 2.
    EXPECT_EQ(result.out.find("Broken"), std::string::npos);
    result = Run("wydh", {"--secret"});
    EXPECT_NE(result.out.find("\n- Broken Game [*Bad]\n- Missing Game\n\nTotal: 2 roms.\n"),
              std::string::npos)
        << result.out;
    // The closing line is 22 characters long with its newline, so this compares the very end of
    // the output. With a shorter output the subtraction would wrap around and substr would throw.
    EXPECT_EQ(result.out.substr(result.out.size() - 22), "(Secret number known)\n");
}

TEST_F(CliReportsTest, PropertiesOfEveryRowOrOfTheSelectedOnes)
{
    CliResult result = Run("properties");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Filename:\t" + roms.Path() + "kept.tny\n"), std::string::npos);
    EXPECT_NE(result.out.find("Notes:\t\tkept notes\n"), std::string::npos);
    EXPECT_NE(result.out.find("Contains:\tcopy.tny\n"), std::string::npos);
    result = Run("properties", {"--select", "*.zip"});
    EXPECT_EQ(result.out.find("kept.tny"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Filename:\t" + roms.Path() + "copy.zip\n"), std::string::npos);
}

TEST_F(CliReportsTest, PropertiesOfManyRowsAskAndAnswerNoWithoutATerminal)
{
    // Together with the two roms of the fixture this makes 53 rows, enough for the program to ask
    // before it prints them all. Each file holds its own number as text, so no two are alike.
    for (int i = 0; i < 51; ++i) roms.Write("more" + std::to_string(i) + ".tny", std::to_string(i));
    CliResult result = Run("properties");
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Are you sure you want to proceed? No (give --yes to answer Yes)"),
              std::string::npos)
        << result.err;
    // With --yes the question is answered and the report printed, down to the last of the added
    // files.
    result = Run("properties", {"--yes"});
    EXPECT_NE(result.out.find("more50.tny"), std::string::npos);
}

TEST_F(CliReportsTest, TsvGivesOneRecordALineWithTheKindAsAColumn)
{
    CliResult result = Run("results", {"--tsv"});
    EXPECT_EQ(result.status, 0) << result.err;
    auto records = TsvRecords(result.out);
    // The checks below index up to 10, so a shorter list has to stop the test here. A record's
    // position is its icon number: 0 for Good dump, 7 for Fixable bad dump, 10 for Duplicate.
    ASSERT_EQ(records.size(), 13u) << "every kind, in icon order";
    // After the kind come the number found and the number the database knows: 1 of 2 here.
    // Duplicates have no records of their own, so their last column is 0.
    EXPECT_EQ(records[0], (std::vector<std::string>{"Good dump", "1", "2"}));
    EXPECT_EQ(records[7], (std::vector<std::string>{"Fixable bad dump", "0", "1"}));
    EXPECT_EQ(records[10], (std::vector<std::string>{"Duplicate", "1", "0"}));

    result = Run("wydh", {"--tsv", "--secret"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The kind gets a column of its own here, where the text form adds [*Bad] to the name.
    EXPECT_EQ(TsvRecords(result.out),
              (std::vector<std::vector<std::string>>{{"Broken Game", "Fixable bad dump"},
                                                     {"Missing Game", "Good dump"}}));

    result = Run("properties", {"--tsv"});
    EXPECT_EQ(result.status, 0) << result.err;
    // copy.zip comes first and is therefore the good dump, with kept.tny as its duplicate; the
    // notes appear only with the first. Empty columns are kept, so each record has eleven, and the
    // size of 7 is three letters plus the four bytes that set the CRC.
    EXPECT_EQ(TsvRecords(result.out), (std::vector<std::vector<std::string>>{
                                          {roms.Path() + "copy.zip", "copy.tny", "7", "11111111",
                                           "Good dump", "Kept Game", "kept notes", "", "", "", ""},
                                          {roms.Path() + "kept.tny", "", "7", "11111111",
                                           "Duplicate", "Kept Game", "", "", "", "", ""}}));
}

// The fixdat of what is missing imports back as the roms that were not found, and is well-formed
// XML.
TEST_F(CliReportsTest, WantedListWritesAFixdatThatImportsBack)
{
    const std::string fixdat = home.Path() + "Tiny fixdat.dat";
    CliResult result = Run("wydh", {"--fixdat", fixdat});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("1 game(s) written to " + fixdat + ".\n"), std::string::npos)
        << result.err;
    EXPECT_NE(result.out.find("\n- Missing Game\n"), std::string::npos) << "the listing as well";
    // xmllint has to be installed: if the shell cannot find it, the status is not 0 and the test
    // fails.
    EXPECT_EQ(RunShell("xmllint --noout " + ShellQuote(fixdat)), 0);

    result =
        RunCli({"--home", home.Path(), "import-dat", fixdat, "--out", home.Path() + "b.romdata"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Neither the game that was found nor the bad dump, which was not asked for with --secret, may
    // come back. The record had no size, so no size line appears either.
    EXPECT_EQ(ReadBytes(home.Path() + "b.romdata"),
              "!Tiny (fixdat)\r\n!.tny\r\n22222222   Missing Game\r\n");

    // The folders in this path do not exist and are not created; the report fails with 1 and names
    // the file it could not write.
    result = Run("wydh", {"--fixdat", home.Path() + "no/such/folder/x.dat"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("romsift-cli: cannot write " + home.Path() + "no/such/folder/x.dat"),
              std::string::npos)
        << result.err;
}

// Under Verify the digests decide: the kept rom's SHA-1 matches its record, the zipped one of
// the same CRC and size does not, and Properties and the results say so.
TEST(CliVerify, PropertiesAndResultsShowTheDigestsAndWhatTheySaid)
{
    TempFolder home, roms;
    const std::string rom = BytesWithCrc(0x11111111, "rom");
    const std::string other = BytesWithCrc(0x11111111, "zip");
    RomHashes hashes;
    DigestBytes({.sha1 = true, .md5 = true}, rom.data(), rom.size(), hashes);
    // The record holds the size and the SHA-1 of the kept rom. The other rom has the same size and
    // CRC, so nothing but the digest can tell them apart.
    home.Write("Tiny.romdata", "!Tiny\r\n!.tny\r\n11111111   Kept Game\r\n!+size=7\tsha1=" +
                                   HexText(*hashes.sha1) + "\r\n");
    roms.Write("kept.tny", rom);
    roms.Write("copy.zip", MakeZipBytes({{"copy.tny", other}}));
    const auto run = [&](const std::string& command, std::vector<std::string> extra) {
        std::vector<std::string> words = {"--home", home.Path(), command, "--format", "Tiny"};
        words.insert(words.end(), extra.begin(), extra.end());
        words.push_back(roms.Path());
        return RunCli(words);
    };
    CliResult result = run("properties", {"--verify", "--tsv"});
    ASSERT_EQ(result.status, 0) << result.err;
    RomHashes otherHashes;
    DigestBytes({.sha1 = true}, other.data(), other.size(), otherHashes);
    // Without --verify the zip would be the good dump, as it is met first. Here it is Unknown,
    // shown with its own SHA-1 and the name its CRC would have given it, and kept.tny takes its
    // place as the good dump.
    EXPECT_EQ(TsvRecords(result.out),
              (std::vector<std::vector<std::string>>{
                  {roms.Path() + "copy.zip", "copy.tny", "7", "11111111", "Unknown", "Unknown rom",
                   "", "", HexText(*otherHashes.sha1), "", "CRC matches Kept Game, SHA-1 does not"},
                  {roms.Path() + "kept.tny", "", "7", "11111111", "Good dump", "Kept Game", "", "",
                   HexText(*hashes.sha1), "", "the digest matches the database's"}}));
    // Read again, without the digests the cache keeps since the run above.
    result = run("properties", {"--no-cache", "--select", "*.zip"});
    // The zip matches by CRC again, so the digest shown is the one in the record and not that of
    // its bytes. The words in brackets are what tells the reader so.
    EXPECT_NE(result.out.find("SHA-1:\t\t" + HexText(*hashes.sha1) + " (the database's)"),
              std::string::npos)
        << "without Verify the record's digest: " << result.out;
    result = run("results", {"--verify"});
    // The kept rom is the one verified and the zipped one is the one whose digest disagrees, so
    // both counts are 1.
    EXPECT_NE(result.out.find("1 roms were verified with SHA-1 (or MD5); 1 whose CRC matches a "
                              "record but whose digest does not are unknown."),
              std::string::npos)
        << result.out;
}
