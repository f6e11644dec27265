/*
 * Runs the command line's scan on temporary folders and checks its exit status, the rows on
 * standard output and the messages on standard error. The roms are made-up bytes given the size
 * and CRC of a database record, so that a scan recognises them. Each test writes its own folder,
 * runs the program and reads the tab-separated rows: name, location, file name, CRC, type in words
 * and type as a number.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "support/cli_run.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"

namespace {

// Records of the shipped Master System database, and their roms' sizes.
const uint32_t kHapCrc = 0x4342DB9D;   // 11 Hap Gam-Boy (Korea) (Unl)
const uint32_t kAtCrc = 0xBA5EC0E3;    // 128 Hap (Korea) (Unl)
const uint32_t kDemoCrc = 0x50FD512C;  // 2048 (World) (Aftermarket) (Unl), Homebrew/demo
const std::map<uint32_t, size_t> kSizes = {{kHapCrc, 524288}, {kAtCrc, 1048576}, {kDemoCrc, 32768}};

// A CRC missing from kSizes makes at() throw. Another prefix gives other bytes with the same size
// and CRC, which makes a duplicate that is not a byte for byte copy.
std::string RomOf(uint32_t crc, const std::string& prefix = "rom")
{
    return SizedBytesWithCrc(crc, kSizes.at(crc), prefix);
}

}  // namespace

TEST(CliScan, SeveralFoldersScanIntoOneListWithRowsOnStandardOutput)
{
    TempFolder one, two;
    one.Write("a.sms", RomOf(kHapCrc));
    one.Write("b.zip", MakeZipBytes({{"inside.sms", RomOf(kAtCrc)}}));
    two.Write("copy.sms", RomOf(kHapCrc, "other bytes"));
    two.Write("what.sms", "123456789");
    const CliResult result =
        RunCli({"scan", "--format", "Master System", "-v", one.Path(), two.Path()});
    EXPECT_EQ(result.status, 0) << result.err;
    // Folder one's rows come before folder two's. The zip's row has the zip's own path and name
    // but the CRC of inside.sms. Because both folders fill one list, copy.sms is a duplicate of
    // a.sms from the other folder. CBF43926 is the CRC-32 of "123456789", which the database does
    // not know.
    EXPECT_EQ(result.out, "128 Hap (Korea) (Unl)\t" + one.Path() +
                              "b.zip\tb.zip\tBA5EC0E3\tGood dump\t0\n"
                              "11 Hap Gam-Boy (Korea) (Unl)\t" +
                              one.Path() +
                              "a.sms\ta.sms\t4342DB9D\tGood dump\t0\n"
                              "11 Hap Gam-Boy (Korea) (Unl)\t" +
                              two.Path() +
                              "copy.sms\tcopy.sms\t4342DB9D\tDuplicate\t10\n"
                              "Unknown rom\t" +
                              two.Path() + "what.sms\twhat.sms\tCBF43926\tUnknown\t4\n");
    // Each folder holds two files, so the count for one scan is 2 while the running total reaches
    // 4 after the second.
    EXPECT_NE(result.err.find("; 2 rom(s) found ("), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("(4 total)."), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(" - scanning \"" + two.Path() + "\"\n"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find('\r'), std::string::npos) << "no progress bar when not on a terminal";
}

TEST(CliScan, SortOrdersTheWholeListAfterTheScans)
{
    TempFolder folder;
    folder.Write("x.sms", "123456789");
    folder.Write("y.sms", RomOf(kHapCrc));
    folder.Write("z.sms", RomOf(kDemoCrc));
    // The file names run against the CRC order, so filename gives another sequence than crc. By
    // name, digits sort before letters: "11 Hap", "2048", "Unknown rom", which name:desc turns
    // round. "CRC:desc" also shows that the key's letter case does not matter.
    const struct {
        const char* sort;
        const char* crcs;  // the CRC column of each row
    } cases[] = {
        {"crc", "4342DB9D 50FD512C CBF43926"},      {"CRC:desc", "CBF43926 50FD512C 4342DB9D"},
        {"type", "4342DB9D 50FD512C CBF43926"},     {"type:desc", "CBF43926 50FD512C 4342DB9D"},
        {"filename", "CBF43926 4342DB9D 50FD512C"}, {"name:desc", "CBF43926 50FD512C 4342DB9D"}};
    for (const auto& c : cases) {
        const CliResult result =
            RunCli({"scan", "--format", "Master System", "--sort", c.sort, folder.Path()});
        ASSERT_EQ(result.status, 0) << result.err;
        std::string crcs;
        size_t at = 0;
        while (at < result.out.size()) {
            const size_t end = result.out.find('\n', at);
            const std::string line = result.out.substr(at, end - at);
            size_t tab = 0;
            // Each pass moves just past the next tab, so three passes reach the fourth column,
            // whose 8 hex digits are the CRC. In an "Unknown rom" row the first tab is at 11, so
            // the first pass gives 12.
            for (int i = 0; i < 3; ++i) tab = line.find('\t', tab) + 1;
            crcs += (crcs.empty() ? "" : " ") + line.substr(tab, 8);
            at = end + 1;
        }
        EXPECT_EQ(crcs, c.crcs) << c.sort;
    }
}

TEST(CliScan, BadInputAndMissingFolders)
{
    TempFolder folder;
    folder.Write("a.sms", RomOf(kHapCrc));
    CliResult result =
        RunCli({"scan", "--format", "Master System", "--sort", "size", folder.Path()});
    // Mistakes in the command line itself give status 2, while a scan that fails gives 1.
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--sort takes name, location, filename, crc or type"),
              std::string::npos);
    result = RunCli({"scan", "--format", "Master System"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("needs at least one FOLDER"), std::string::npos);

    // A folder that does not exist fails its own scan; the others still list their rows.
    result = RunCli({"scan", "--format", "Master System", folder.Path() + "gone", folder.Path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("error: The folder \"" + folder.Path() + "gone\" does not exist."),
              std::string::npos)
        << result.err;
    // The missing folder was named first, so this row shows that the scan went on past it.
    EXPECT_NE(result.out.find("\ta.sms\t4342DB9D\t"), std::string::npos);
}

TEST(CliScan, SubfoldersAreScannedOnlyWhenAsked)
{
    TempFolder folder;
    folder.Write("deep/er/a.sms", RomOf(kHapCrc));
    // A folder without files of its own gives no rows at all, not even a heading.
    EXPECT_EQ(RunCli({"scan", "--format", "Master System", folder.Path()}).out, "");
    const CliResult result =
        RunCli({"scan", "--format", "Master System", "--subfolders", folder.Path()});
    EXPECT_NE(result.out.find(folder.Path() + "deep/er/a.sms"), std::string::npos);
}

// A long list is printed in blocks made on two threads; the rows still come in the list's order.
TEST(CliScan, ALongListIsPrintedWholeAndInOrder)
{
    TempFolder folder;
    const int count = 9000;
    for (int i = 0; i < count; ++i) {
        char name[16];
        // Zero padding makes the text order of the names the same as their number order; without
        // it "10.sms" would sort before "2.sms". Each file holds its own name, so no two have the
        // same bytes.
        std::snprintf(name, sizeof name, "%05d.sms", i);
        folder.Write(name, name);
    }
    const CliResult result =
        RunCli({"scan", "--format", "Master System", "--sort", "filename", folder.Path()});
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::string line;
    int row = 0;
    for (; std::getline(lines, line); ++row) {
        char name[16];
        std::snprintf(name, sizeof name, "%05d.sms", row);
        // "Unknown rom" is 11 characters and its tab is at 11, so a search from 12 finds the tab
        // that ends the location. The first wrong row stops the test, as those after it would
        // probably fail too.
        ASSERT_EQ(line.substr(0, line.find('\t', 12) + 1),
                  "Unknown rom\t" + folder.Path() + name + "\t")
            << "row " << row;
    }
    // The loop compares only the rows that came, so rows lost from the end show up here.
    EXPECT_EQ(row, count);
}

// The files a scan cannot read are counted on standard error whatever the verbosity, and named
// one by one with -v; they get no row.
TEST(CliScan, FilesNotReadAreCountedAlwaysAndNamedWhenVerbose)
{
    TempFolder folder;
    folder.Write("a.sms", RomOf(kHapCrc));
    // Eight bytes are too few for a zip's end record, which takes at least 22.
    folder.Write("bad.zip", "8 bytes!");
    folder.Write("box.arj", "arj");
    const std::string count =
        "Not read: 1 archive(s) that cannot be read, 1 archive(s) of kinds "
        "Romsift does not read\n";
    const std::string named = " - \"" + folder.Path() + "bad.zip\" not read: not a zip file\n";
    const struct {
        std::vector<std::string> flags;
        bool namesEach;
    } cases[] = {{{"-v"}, true}, {{}, false}, {{"-q"}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags.empty() ? "" : c.flags[0]);
        std::vector<std::string> words = {"scan", "--format", "Master System"};
        words.insert(words.end(), c.flags.begin(), c.flags.end());
        words.push_back(folder.Path());
        const CliResult result = RunCli(words);
        // Files that cannot be read do not make the scan itself fail.
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "11 Hap Gam-Boy (Korea) (Unl)\t" + folder.Path() +
                                  "a.sms\ta.sms\t4342DB9D\tGood dump\t0\n");
        EXPECT_NE(result.err.find(count), std::string::npos) << result.err;
        // Comparing the search's outcome with namesEach checks both that -v names the file and
        // that the other runs do not.
        EXPECT_EQ(result.err.find(named) != std::string::npos, c.namesEach) << result.err;
        EXPECT_EQ(result.err.find("box.arj\" not read") != std::string::npos, c.namesEach);
    }
}
