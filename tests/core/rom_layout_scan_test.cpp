/*
 * Checks scanning, fixing, duplicate handling and properties for roms stored in a layout, that is,
 * with a header or a changed arrangement of their bytes. The database records describe the plain
 * roms; InLayout turns the same plain bytes into the file that is written to the fixture's folder.
 * A scan has to find the plain rom inside, and the later operations work on the rows that scan
 * left in the session, so each test scans or identifies first. Layouts marked as kept count as
 * good dumps and are left alone by Fix, the others are rewritten as plain roms.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ops/delete_duplicates.h"
#include "ops/fix_roms.h"
#include "reports/rom_properties.h"
#include "romdb/rom_database.h"
#include "romdb/rom_type.h"
#include "scan/file_crc32.h"
#include "scan/identify_files.h"
#include "scan/scan_selected_folder.h"
#include "support/database_text.h"
#include "support/layout_files.h"
#include "support/listed_rows.h"
#include "support/scan_fixture.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "zip/rom_digester.h"

namespace {

// A rom of the database made into each layout, under a name its files have, and the name Fix
// gives the plain rom (the same name for a kept header).
struct LayoutCase {
    // The key for LayoutNamed, which also says whether Fix keeps the header.
    const char* layout;
    const char* file;
    const char* fixedFile;
    size_t plainSize;
    // The bytes the plain rom begins with, given for the V64 and N64 cases; the other cases pass
    // an empty view to PlainRom.
    std::string_view start;
};

// Tests pick cases by position: 0 is iNES, 4 is the SMD file smd.smd and 8 is the Copier file
// copier.smc. New cases belong at the end, or those indexes have to change too.
const LayoutCase kCases[] = {
    {"iNES", "ines.nes", "ines.nes", 40 * 1024, {}},
    {"fwNES", "fwnes.fds", "fwnes.fds", 65500, {}},
    {"LYNX", "lynx.lnx", "lynx.lnx", 128 * 1024, {}},
    {"A7800", "a7800.a78", "a7800.a78", 48 * 1024, {}},
    {"SMD", "smd.smd", "smd.md", 256 * 1024, {}},
    {"SMD", "smd-bin.bin", "smd-bin.bin", 128 * 1024, {}},
    {"V64", "v64.v64", "v64.z64", 64 * 1024, kN64FirstWord},
    {"N64", "n64.n64", "n64.z64", 96 * 1024, kN64FirstWord},
    {"Copier", "copier.smc", "copier.sfc", 512 * 1024, {}},
    {"Copier", "copier-fig.FIG", "copier-fig.sfc", 256 * 1024, {}},
};

// Marks the last three bytes and leaves size and start as they are. For smd.smd the rom ends in 7,
// 'm', 's'; smd-bin.bin shares both letters but has the length 11. Needs a file name of at least
// two characters and a plain size of at least three.
std::string PlainOf(const LayoutCase& test)
{
    // Each rom different, so that no two cases share a CRC.
    std::string plain = PlainRom(test.plainSize, test.start);
    plain[plain.size() - 1] = test.file[0];
    plain[plain.size() - 2] = test.file[1];
    plain[plain.size() - 3] = static_cast<char>(std::string_view(test.file).size());
    return plain;
}

// One good-dump record for each case, made from the plain rom and never from the file in its
// layout, so a match proves that the layout was undone.
std::string Records()
{
    std::string records;
    for (const LayoutCase& test : kCases)
        records += RecordOf(PlainOf(test), ' ', std::string("Rom ") + test.file);
    return records;
}

// The extension list is given twice, to the database text and to the fixture, and the two must
// agree. It has plain extensions only: .smc, .smd, .v64, .n64 and .fig are absent, so such files
// are scanned because they belong to a layout.
struct LayoutScan : ScanFixture {
    explicit LayoutScan(const std::string& records = Records())
        : ScanFixture(DatabaseText("Layouts", ".sfc.md.bin.z64.nes.fds.lnx.a78", records),
                      "Layouts", ".sfc.md.bin.z64.nes.fds.lnx.a78")
    {
        session.options.beepAfterOperations = false;
        session.options.beepOnScan = false;
    }

    // ASSERT_EQ needs a function returning void. When it fails it leaves only this method, and the
    // calling test runs on.
    void Scan() { ASSERT_EQ(ScanSelectedFolder(session, host, roms.Path()), ScanOutcome::Done); }

    // A missing row is reported as a failure that does not stop the test, and an empty row is
    // returned so that the caller's comparisons can still run.
    RomRow RowOf(const std::string& fileName) const
    {
        for (const RomRow& row : RowsOf(session.romList))
            if (row.filename == fileName) return row;
        ADD_FAILURE() << "no row for " << fileName;
        return {};
    }
};

// Follows every case through a scan and then a fix. The second loop looks at the disk and at the
// list without another scan, so FixRoms itself has to bring the rows up to date.
TEST(RomLayoutScan, EachLayoutIsListedAsItsRomAndFixWritesThePlainRomOrLeavesAKeptHeader)
{
    LayoutScan f;
    for (const LayoutCase& test : kCases)
        f.Rom(test.file, InLayout(LayoutNamed(test.layout), PlainOf(test)));
    f.Scan();
    ASSERT_EQ(f.session.romList.Count(), static_cast<int>(std::size(kCases)));
    for (const LayoutCase& test : kCases) {
        SCOPED_TRACE(test.file);
        const RomRow row = f.RowOf(test.file);
        const bool kept = LayoutNamed(test.layout).kept;
        EXPECT_EQ(row.name, std::string("Rom ") + test.file);
        EXPECT_EQ(row.crc, CrcOf(PlainOf(test))) << "listed by the plain rom inside";
        EXPECT_EQ(row.icon, kept ? kKindGoodDump : kKindHeadFootered);
        EXPECT_EQ(row.type, kept ? "Good dump, headered" : "Head/footered");
    }

    f.host.answers = {Host::Answer::Yes};
    const OperationOutcome outcome = FixRoms(f.session, f.host, false);
    EXPECT_TRUE(outcome.error.empty()) << outcome.error;
    EXPECT_EQ(outcome.failures, 0);
    for (const LayoutCase& test : kCases) {
        SCOPED_TRACE(test.file);
        const std::string file = InLayout(LayoutNamed(test.layout), PlainOf(test));
        if (LayoutNamed(test.layout).kept) {
            // Compared inside EXPECT_TRUE so that a failure does not print two whole rom images.
            EXPECT_TRUE(ReadBytes(f.roms.Path() + test.file) == file) << "a kept header stays";
            continue;
        }
        EXPECT_EQ(FileCrc32(f.roms.Path() + test.fixedFile), CrcOf(PlainOf(test)));
        EXPECT_EQ(std::filesystem::file_size(f.roms.Path() + test.fixedFile), PlainOf(test).size());
        // Both names are C strings, so one is made a std::string to compare the text and not the
        // pointers. smd-bin.bin is fixed under its own name and must still exist, which is why it
        // skips this check.
        if (std::string(test.file) != test.fixedFile) {
            EXPECT_FALSE(std::filesystem::exists(f.roms.Path() + test.file));
        }
        // The row is looked up under the new name: after the fix of smd.smd it is smd.md that must
        // be listed.
        const RomRow row = f.RowOf(test.fixedFile);
        EXPECT_EQ(row.icon, kKindGoodDump);
        EXPECT_EQ(row.type, "Good dump");
    }
    // One file went in for each case, so an equal count rules out leftover temporary files and old
    // copies.
    EXPECT_EQ(FilesUnder(f.roms.Path()).size(), std::size(kCases)) << "no file left behind";
}

// A file in a layout and the plain rom it holds are one rom: whichever comes first is listed as
// the rom, the other as its duplicate, and deleting the duplicate keeps the other.
TEST(RomLayoutScan, AFileInALayoutAndItsPlainRomAreDuplicates)
{
    const LayoutCase& smd = kCases[4];
    LayoutScan f;
    f.Rom("a.smd", InLayout(LayoutNamed("SMD"), PlainOf(smd)));
    f.Rom("b.md", PlainOf(smd));
    f.Scan();
    // The plain b.md is listed as the rom even though a.smd sorts first by name. Both rows have
    // one name because both lead to the same record.
    EXPECT_EQ(f.RowOf("b.md").icon, kKindGoodDump);
    EXPECT_EQ(f.RowOf("a.smd").icon, kKindDuplicate);
    EXPECT_EQ(f.RowOf("a.smd").name, f.RowOf("b.md").name);

    f.host.answers = {Host::Answer::Yes};
    const OperationOutcome outcome = DeleteDuplicates(f.session, f.host, false);
    EXPECT_TRUE(outcome.error.empty()) << outcome.error;
    EXPECT_FALSE(std::filesystem::exists(f.roms.Path() + "a.smd"));
    EXPECT_TRUE(ReadBytes(f.roms.Path() + "b.md") == PlainOf(smd));
}

// The reverse of the test before: the file in the layout is the one kept and the plain rom is
// deleted. The two files differ in size and bytes, so they can only be recognised as one rom
// through the plain rom inside a.smc.
TEST(RomLayoutScan, APlainRomKeptForADuplicateInALayoutIsCheckedByItsPlainRom)
{
    const LayoutCase& copier = kCases[8];
    LayoutScan f;
    const std::string headered = InLayout(LayoutNamed("Copier"), PlainOf(copier));
    // The file in the layout first, as the scan meets it in another folder.
    IdentifyFiles(f.session, f.host, {f.Rom("a.smc", headered), f.Rom("b.sfc", PlainOf(copier))},
                  LoadRomDatabase(f.session.CurrentDatabasePath()));
    EXPECT_EQ(f.RowOf("a.smc").icon, kKindHeadFootered);
    EXPECT_EQ(f.RowOf("b.sfc").icon, kKindDuplicate);
    f.host.answers = {Host::Answer::Yes};
    EXPECT_TRUE(DeleteDuplicates(f.session, f.host, false).error.empty());
    EXPECT_FALSE(std::filesystem::exists(f.roms.Path() + "b.sfc"));
    EXPECT_TRUE(ReadBytes(f.roms.Path() + "a.smc") == headered);
}

// Under Verify a file in a layout is checked by the SHA-1 of the plain rom inside, taken in the
// same read: the right digest keeps the rom's name and kind, another makes the file unknown.
TEST(RomLayoutScan, VerifyChecksTheDigestOfThePlainRomInside)
{
    const LayoutCase& ines = kCases[0];
    const LayoutCase& smd = kCases[4];
    // Builds a record with the CRC and size of the plain rom but the SHA-1 of whatever bytes are
    // passed, so that the digest alone can decide the match.
    const auto recordWithSha1 = [](const LayoutCase& test, const std::string& digested) {
        const std::string plain = PlainOf(test);
        RomHashes hashes;
        DigestBytes({.sha1 = true}, digested.data(), digested.size(), hashes);
        return RecordOf(plain, ' ', std::string("Rom ") + test.file) +
               "!+size=" + std::to_string(plain.size()) + "\tsha1=" + HexText(*hashes.sha1) +
               "\r\n";
    };
    // The iNES record gets the right digest and the SMD record that of unrelated bytes. Both files
    // agree with their records in CRC and size, so they would both be found without Verify.
    LayoutScan f(recordWithSha1(ines, PlainOf(ines)) + recordWithSha1(smd, "other bytes"));
    f.session.options.verifyWithSha1 = true;
    f.Rom(ines.file, InLayout(LayoutNamed(ines.layout), PlainOf(ines)));
    f.Rom(smd.file, InLayout(LayoutNamed(smd.layout), PlainOf(smd)));
    f.Scan();
    EXPECT_EQ(f.RowOf(ines.file).name, std::string("Rom ") + ines.file);
    EXPECT_EQ(f.RowOf(ines.file).icon, kKindGoodDump);
    EXPECT_EQ(f.RowOf(smd.file).icon, kKindUnknown);
    // Even as an unknown rom the file is listed with the CRC of the plain rom inside, not with its
    // own.
    EXPECT_EQ(f.RowOf(smd.file).crc, CrcOf(PlainOf(smd)));
}

// A file whose own CRC is a record is that record, even where its size is a copier header's.
TEST(RomLayoutScan, AFileKnownAsItIsIsNotTakenForALayout)
{
    // 1536 bytes is a 1024-byte rom plus the 512 bytes of a copier header. Both the whole and the
    // part after byte 512 are records, so either reading would find a name; the whole file must
    // win with "Odd Size".
    const std::string rom = PlainRom(1024 + 512);
    ScanFixture f(
        DatabaseText("Test format", ".sfc",
                     RecordOf(rom, ' ', "Odd Size") + RecordOf(rom.substr(512), ' ', "Inside")),
        "Test format", ".sfc");
    f.Rom("odd.sfc", rom);
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    EXPECT_EQ(f.RowTexts(),
              (std::vector<std::string>{"Odd Size|odd.sfc|" + CrcOf(rom) + "|Good dump|0"}));
}

// A zip's directory gives only the CRC of the file in it: a zipped rom in a layout is found when
// the unknown rom is read again, and Fix writes the plain rom into the zip.
TEST(RomLayoutScan, ZippedRomsInALayoutAreFoundByTheDiagnosisAndFixed)
{
    LayoutScan f;
    const LayoutCase& ines = kCases[0];
    const LayoutCase& smd = kCases[4];
    const std::string headered = InLayout(LayoutNamed("iNES"), PlainOf(ines));
    // Both entries have extensions from the database's own list, so the name inside the zip does
    // not give the layout away.
    f.Rom("ines.zip", MakeZipBytes({{"game.nes", headered}}));
    f.Rom("smd.zip", MakeZipBytes({{"game.md", InLayout(LayoutNamed("SMD"), PlainOf(smd))}}));
    f.Scan();
    EXPECT_EQ(f.RowOf("ines.zip").name, std::string("Rom ") + ines.file);
    EXPECT_EQ(f.RowOf("ines.zip").type, "Good dump, headered");
    EXPECT_EQ(f.RowOf("smd.zip").name, std::string("Rom ") + smd.file);
    EXPECT_EQ(f.RowOf("smd.zip").icon, kKindHeadFootered);

    f.host.answers = {Host::Answer::Yes};
    const OperationOutcome outcome = FixRoms(f.session, f.host, false);
    EXPECT_TRUE(outcome.error.empty()) << outcome.error;
    EXPECT_EQ(f.RowOf("smd.zip").crc, CrcOf(PlainOf(smd)));
    EXPECT_EQ(f.RowOf("smd.zip").icon, kKindGoodDump);
    // Here the row has the CRC of the zipped file with its header, whereas an unzipped file with a
    // kept header is listed by its plain rom.
    EXPECT_EQ(f.RowOf("ines.zip").crc, CrcOf(headered)) << "a kept header stays";
}

TEST(RomLayoutScan, PropertiesNameTheLayoutAndTheFilesOwnCrc)
{
    const LayoutCase& ines = kCases[0];
    RomHashes hashes;
    // The two temporaries live until the end of the statement, so the pointer stays valid
    // throughout the call.
    DigestBytes({.sha1 = true}, PlainOf(ines).data(), PlainOf(ines).size(), hashes);
    // The record's digest is shown for the rom the file holds, found by the plain rom's size.
    LayoutScan f(RecordOf(PlainOf(ines), ' ', std::string("Rom ") + ines.file) + "!+size=" +
                 std::to_string(PlainOf(ines).size()) + "\tsha1=" + HexText(*hashes.sha1) + "\r\n");
    const std::string file = InLayout(LayoutNamed("iNES"), PlainOf(ines));
    f.Rom(ines.file, file);
    f.Scan();
    // The report covers selected rows, and the only file scanned is in row 0.
    f.session.romList.SetSelected(0, true);
    const ReportText report = PropertiesReport(f.session, f.host);
    // The CRC in the layout line is that of the file with its 16 header bytes, which differs from
    // the CRC of the record.
    EXPECT_NE(report.text.find("Layout:\t\tan iNES header of 16 bytes, kept; the file's own "
                               "CRC32 is " +
                               CrcOf(file)),
              std::string::npos)
        << report.text;
    EXPECT_NE(report.text.find("SHA-1:\t\t" + HexText(*hashes.sha1) + " (the database's)"),
              std::string::npos)
        << report.text;
}

// None of the first four extensions is in the database's list; they are scanned as extensions of
// layouts. Their contents do not matter, since unknown files are listed too.
TEST(RomLayoutScan, LayoutExtensionsAreScannedAndAnyExtensionTakesEveryFile)
{
    LayoutScan f;
    const LayoutCase& copier = kCases[8];
    f.Rom("a.smc", InLayout(LayoutNamed("Copier"), PlainOf(copier)));
    f.Rom("b.swc", "swc");
    f.Rom("c.gen", "gen");
    f.Rom("d.v64", "v64");
    f.Rom("e.txt", "txt");
    f.Rom("noextension", "none");
    f.Scan();
    EXPECT_EQ(f.RowLocations(), (std::vector<std::string>{"a.smc", "b.swc", "c.gen", "d.v64"}));

    // Emptied first, so that the count of six, now with e.txt and the file without an extension,
    // comes from the second scan alone.
    f.session.romList.Clear();
    f.session.options.scanAnyExtension = true;
    f.Scan();
    EXPECT_EQ(f.session.romList.Count(), 6);
}

}  // namespace
