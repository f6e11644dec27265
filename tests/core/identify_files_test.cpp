/*
 * Runs IdentifyFiles over small files made to have chosen CRCs and checks the rows, the host calls
 * and the session state it leaves. A test writes its files through a ScanFixture, hands their full
 * paths over in a chosen order, then reads the rows back as text, as locations or one at a time.
 * The order of the paths matters, because the first file with a CRC holds it and a later one is
 * listed as a duplicate. Several tests run twice on one session, so what the list remembers of
 * paths and CRCs decides the second result.
 */
#include "scan/identify_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/clear_lists.h"
#include "app/reorder_rows.h"
#include "romdb/rom_database.h"
#include "romdb/rom_type.h"
#include "support/database_text.h"
#include "support/listed_rows.h"
#include "support/scan_fixture.h"
#include "support/zip_bytes.h"
#include "text/romsift_error.h"

namespace {

class IdentifyFilesTest : public ::testing::Test {
protected:
    void Identify(const std::vector<std::string>& paths)
    {
        // The database is parsed afresh for each run, so two runs in one test share only the
        // session, the host and the files on disk.
        IdentifyFiles(f.session, f.host, paths, ParseRomDatabase(kTestFormatDatabase));
    }

    ScanFixture f{kTestFormatDatabase};
};

}  // namespace

TEST_F(IdentifyFilesTest, KindsDuplicatesAndFilesGivingNoRow)
{
    // A row's text is name, file name, CRC, type and icon: "one/a.aaa" with CRC 22222222 gives
    // "Hacked One|a.aaa|22222222|Hack|2", without its folder. A zip is listed under its own file
    // name but with the CRC of the entry inside, which is how it can be a duplicate of a plain
    // file.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // relative path, bytes
        std::vector<std::string> rows;
    } cases[] = {
        {"the same path twice gives one row",
         {{"a.aaa", BytesWithCrc(0x11111111)}, {"a.aaa", BytesWithCrc(0x11111111)}},
         {"Good One|a.aaa|11111111|Good dump|0"}},
        {"names that differ only in case are two files, as the file system has them",
         {{"Same.aaa", BytesWithCrc(0x11111111)}, {"same.aaa", BytesWithCrc(0x11111111)}},
         {"Good One|Same.aaa|11111111|Good dump|0", "Good One|same.aaa|11111111|Duplicate|10"}},
        {"a second copy of a known rom is a duplicate with the same name",
         {{"one/a.aaa", BytesWithCrc(0x22222222, "x")},
          {"two/b.bbb", BytesWithCrc(0x22222222, "y")}},
         {"Hacked One|a.aaa|22222222|Hack|2", "Hacked One|b.bbb|22222222|Duplicate|10"}},
        {"two copies of a rom not in the database",
         {{"u1.aaa", "unknown"}, {"u2.aaa", "unknown"}},
         {"Unknown rom|u1.aaa|AD26A7C7|Unknown|4", "Unknown rom|u2.aaa|AD26A7C7|Duplicate|10"}},
        {"a zipped copy met first is the rom, the plain copy the duplicate",
         {{"z.zip", MakeZipBytes({{"inner.aaa", BytesWithCrc(0x11111111)}})},
          {"p.aaa", BytesWithCrc(0x11111111, "pqr")}},
         {"Good One|z.zip|11111111|Good dump|0", "Good One|p.aaa|11111111|Duplicate|10"}},
        {"a plain copy met first is the rom, the zipped copy the duplicate",
         {{"p.aaa", BytesWithCrc(0x11111111, "pqr")},
          {"Z.ZIP", MakeZipBytes({{"inner.bbb", BytesWithCrc(0x11111111)}})}},
         {"Good One|p.aaa|11111111|Good dump|0", "Good One|Z.ZIP|11111111|Duplicate|10"}},
        {"a lower-case type code gives an empty Type and icon 0",
         {{"odd.aaa", BytesWithCrc(0x44444444)}},
         {"Odd Code|odd.aaa|44444444||0"}},
        {"a zip without a wanted entry and a missing file give no row",
         {{"readme.zip", MakeZipBytes({{"readme.txt", "hello"}})}, {"gone.aaa", ""}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case: a CRC held by an earlier case would turn this one's first
        // row into a duplicate.
        ScanFixture fixture{kTestFormatDatabase};
        std::vector<std::string> paths;
        for (const auto& [relative, bytes] : c.files) {
            paths.push_back(fixture.roms.Path() + relative);
            // The path of "gone.aaa" is still passed to the scan, but no file is written for it,
            // so its empty bytes stand for a missing file and not for an empty one.
            if (relative != "gone.aaa") fixture.Rom(relative, bytes);
        }
        IdentifyFiles(fixture.session, fixture.host, paths, ParseRomDatabase(kTestFormatDatabase));
        EXPECT_EQ(fixture.RowTexts(), c.rows);
        // Every row's Location is listed as seen; only first rows' CRCs are.
        for (const RomRow& row : RowsOf(fixture.session.romList)) {
            EXPECT_TRUE(fixture.session.romList.ListsPath(row.location,
                                                          LocationIndex::HashOf(row.location)));
            // This holds for a duplicate's row too, since the first row with the same CRC is the
            // one that holds it.
            EXPECT_TRUE(fixture.session.romList.HoldsCrc(row.crc));
        }
    }
}

TEST_F(IdentifyFilesTest, SecondPathToAListedFileIsPassedOver)
{
    namespace fs = std::filesystem;
    // The copy has the CRC of b.aaa but other bytes in a file of its own, so it has to give a row.
    // The links made below all lead to b.aaa itself and must not.
    const std::string file = f.Rom("b.aaa", BytesWithCrc(0x11111111));
    const std::string copy = f.Rom("sub/copy.aaa", BytesWithCrc(0x11111111, "cpy"));
    fs::create_symlink(file, f.roms.Path() + "a.aaa");
    fs::create_hard_link(file, f.roms.Path() + "c.aaa");
    // The link points back at the folder it lies in, so "link/b.aaa" reaches b.aaa through a
    // linked folder although its last part is no link.
    fs::create_directory_symlink(f.roms.Path(), f.roms.Path() + "link");
    for (const std::string other : {"a.aaa", "c.aaa", "link/b.aaa"}) {
        SCOPED_TRACE(other);
        // The second path comes first in one run and last in the next: either way one row.
        const std::string second = f.roms.Path() + other;
        for (const auto& paths : {std::vector<std::string>{second, file, copy},
                                  std::vector<std::string>{file, copy, second}}) {
            // Each order starts from an empty list; otherwise the rows of the run before would
            // decide which path is listed.
            ClearLists(f.session, f.host);
            Identify(paths);
            ASSERT_EQ(f.session.romList.Count(), 2);
            // The first path is listed, unless it is a symbolic link and the other is not.
            const std::string listed = other == "a.aaa" ? file : paths[0];
            // For "a.aaa" both orders list b.aaa, even when the link came first. For "c.aaa" and
            // "link/b.aaa" the order decides: {c.aaa, b.aaa, copy} lists c.aaa, {b.aaa, copy,
            // c.aaa} lists b.aaa.
            EXPECT_EQ(f.session.romList.Row(0).location, listed);
            EXPECT_EQ(f.session.romList.Row(1).location, copy) << "a real copy still is";
            EXPECT_EQ(f.session.romList.Row(1).icon, kKindDuplicate);
        }
    }
    // Rows that other work changed are looked at afresh: a listed link whose row went leaves
    // its file free to be listed.
    ClearLists(f.session, f.host);
    // The link is row 0 and the copy its duplicate in row 1. Once row 0 is removed, b.aaa is no
    // longer known by way of the link and is added after the copy, which gives the order expected
    // below.
    Identify({f.roms.Path() + "a.aaa", copy});
    f.session.romList.Remove(0);
    Identify({file});
    EXPECT_EQ(f.RowLocations(), (std::vector<std::string>{"sub/copy.aaa", "b.aaa"}));
}

TEST_F(IdentifyFilesTest, SecondRunOverTheSameFilesAddsNothing)
{
    // One known rom, one duplicate and one rom not in the database: each kind of row has to be
    // recognised by the second run, or it would be added again.
    const std::vector<std::string> paths = {f.Rom("a.aaa", BytesWithCrc(0x11111111)),
                                            f.Rom("b.aaa", BytesWithCrc(0x11111111, "b")),
                                            f.Rom("c.bbb", "not known")};
    Identify(paths);
    const auto first = f.RowTexts();
    ASSERT_EQ(first.size(), 3u);
    Identify(paths);
    EXPECT_EQ(f.RowTexts(), first);
}

TEST_F(IdentifyFilesTest, ListedPathIsKnownByItsPathAfterTheRowsWereResorted)
{
    const std::vector<std::string> paths = {f.Rom("a.aaa", BytesWithCrc(0x11111111)),
                                            f.Rom("b.aaa", BytesWithCrc(0x11111111, "b")),
                                            f.Rom("c.aaa", BytesWithCrc(0x22222222))};
    // Sorted backwards at the end of the run, every row changes its number.
    f.session.sortColumn = RomColumn::Filename;
    // The files are added as a, b, c and end up as c, b, a, so a.aaa moves from row 0 to row 2. A
    // path remembered by its old row number would now lead to the wrong row.
    f.session.sortDirection = -1;
    Identify(paths);
    const auto first = f.RowTexts();
    ASSERT_EQ(first.size(), 3u);
    // The same bytes under the same path, but another file: only the path tells it is listed.
    const std::string fresh = f.Rom("fresh.aaa", BytesWithCrc(0x11111111));
    // Both files exist until this rename, so they are different files to the file system, and
    // a.aaa now names the new one. A check by file identity alone would miss it and add a fourth
    // row.
    std::filesystem::rename(fresh, paths[0]);
    Identify({paths[0]});
    EXPECT_EQ(f.RowTexts(), first);
}

TEST_F(IdentifyFilesTest, RowsChangedByOtherWorkAreSeenAgain)
{
    const std::string a = f.Rom("a.aaa", BytesWithCrc(0x11111111));
    const std::string b = f.Rom("b.aaa", BytesWithCrc(0x11111111, "bbb"));
    Identify({a, b});
    ASSERT_EQ(f.session.romList.Count(), 2);
    // Another piece of work removes the duplicate row; its CRC stays listed by the first row.
    f.session.romList.Remove(1);
    // The first file is passed over because its path is still listed. The second is listed no
    // more, so it is read again, and it comes back as a duplicate because the first row still
    // holds the CRC.
    Identify({a, b});
    EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"Good One|a.aaa|11111111|Good dump|0",
                                                      "Good One|b.aaa|11111111|Duplicate|10"}));
}

TEST_F(IdentifyFilesTest, EmptyRunStillClearsTheStopFlag)
{
    // A stop request left from earlier work has to go even when there is no file to look at,
    // though such a run sets no progress range.
    f.session.stopRequested = true;
    Identify({});
    EXPECT_FALSE(f.session.stopRequested);
    EXPECT_TRUE(f.host.progressRanges.empty());
    EXPECT_EQ(f.session.romList.Count(), 0);
}

TEST_F(IdentifyFilesTest, ProgressAndFollowRowPerFile)
{
    const std::vector<std::string> paths = {f.Rom("x.aaa", "nothing known"),
                                            f.Rom("a.aaa", BytesWithCrc(0x11111111)),
                                            f.roms.Path() + "missing.aaa"};
    Identify(paths);
    // For three files the range is 2, the index of the last one. The positions 0, 1 and 2 follow,
    // the missing file counting like the others, and then 0 again at the end.
    EXPECT_EQ(f.host.progressRanges, std::vector<int>{2});
    EXPECT_EQ(f.host.progressPositions, (std::vector<int>{0, 1, 2, 0}));
    ASSERT_EQ(f.host.follows.size(), 3u) << "after every file once the list holds a row";
    // The missing file adds no row, so the follow after it still names row 1, the row of a.aaa.
    EXPECT_EQ(f.host.follows[2].row, 1);
    EXPECT_FALSE(f.host.follows[2].operation);
    EXPECT_FALSE(f.host.follows[2].keepSelection);
    EXPECT_EQ(f.session.romList.PublishedCount(), 2) << "the view has been told of every row";
}

TEST_F(IdentifyFilesTest, ZipErrorEndsTheRunKeepingRowsSoFar)
{
    // A missing plain file only gives no row, but a missing zip throws, so b.aaa after it is never
    // reached.
    const std::vector<std::string> paths = {f.Rom("a.aaa", BytesWithCrc(0x11111111)),
                                            f.roms.Path() + "vanished.zip",
                                            f.Rom("b.aaa", BytesWithCrc(0x22222222))};
    f.session.sortColumn = RomColumn::Name;
    f.session.sortDirection = -1;
    try {
        Identify(paths);
        // FAIL returns from the test, so the checks after the try block run only when the error
        // was thrown.
        FAIL() << "a zip that cannot be opened ends identification";
    } catch (const RomsiftError& error) {
        EXPECT_STREQ(error.what(), "File not found");
    }
    EXPECT_EQ(f.RowTexts(), std::vector<std::string>{"Good One|a.aaa|11111111|Good dump|0"});
    EXPECT_TRUE(f.session.romList.HoldsCrc("11111111"));
    EXPECT_TRUE(f.session.romList.ListsPath(paths[0], LocationIndex::HashOf(paths[0])));
    // The progress goes back to 0 when the run ends by an error too.
    EXPECT_EQ(f.host.progressPositions.back(), 0);
}

TEST_F(IdentifyFilesTest, StopEndsBeforeTheNextFileWithoutResort)
{
    const std::vector<std::string> paths = {f.Rom("b.aaa", BytesWithCrc(0x11111111)),
                                            f.Rom("a.aaa", BytesWithCrc(0x22222222)),
                                            f.Rom("c.aaa", BytesWithCrc(0x33333333))};
    // Sorted by file name, the two rows would be a.aaa, b.aaa. Finding them in the order they were
    // scanned shows that a stopped run leaves the rows unsorted, and c.aaa is not looked at.
    f.session.sortColumn = RomColumn::Filename;
    f.host.StopAfterFiles(2);
    Identify(paths);
    EXPECT_EQ(f.RowLocations(), (std::vector<std::string>{"b.aaa", "a.aaa"}));
    EXPECT_EQ(f.host.progressPositions.back(), 0);
}

TEST_F(IdentifyFilesTest, RunThatEndsNormallyResortsBySetColumn)
{
    // The same two names as in the stopped run, again scanned b before a; here the run reaches its
    // end, so the order is turned round.
    f.session.sortColumn = RomColumn::Filename;
    Identify({f.Rom("b.aaa", BytesWithCrc(0x11111111)), f.Rom("a.aaa", BytesWithCrc(0x22222222))});
    EXPECT_EQ(f.RowLocations(), (std::vector<std::string>{"a.aaa", "b.aaa"}));
}
