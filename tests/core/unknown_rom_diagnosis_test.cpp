#include "scan/unknown_rom_diagnosis.h"

#include <gtest/gtest.h>

#include "app/clear_lists.h"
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
#include "support/ops_fixture.h"
#include "support/scan_fixture.h"
#include "support/zip_bytes.h"
#include "support/zip_tool.h"

namespace {

// The known rom: 4 KiB whose bytes are not all alike, so a cut in the wrong place shows.
const std::string kKnown = OpsFixture::RomBytes(4096);
const std::string kKnownCrc = CrcOf(kKnown);

// Filler made with another second argument than the known rom's bytes, so that the two parts of a
// joined file differ.
std::string Junk(size_t size)
{
    return OpsFixture::RomBytes(size, 'K');
}

// A scan fixture whose database has two records: the known rom under its real CRC, and a second
// one under a made-up CRC. Files ending in .aaa or .bbb count as roms of this format.
struct DiagnosisFixture : ScanFixture {
    DiagnosisFixture()
        : ScanFixture(DatabaseText("Test format", ".aaa.bbb",
                                   RecordOf(kKnown, ' ', "Known Rom (World)") +
                                       RecordLine("12345678", ' ', "Other Rom")))
    {
    }

    void ScanRoms()
    {
        ASSERT_EQ(ScanSelectedFolder(session, host, roms.Path()), ScanOutcome::Done);
    }

    // Looks a row up by file name, because the order of the rows is not what these tests check. A
    // missing row throws, which fails the test instead of comparing against an empty row.
    RomRow RowOf(const std::string& fileName) const
    {
        for (const RomRow& row : RowsOf(session.romList))
            if (row.filename == fileName) return row;
        throw std::runtime_error("no row for " + fileName);
    }
};

}  // namespace

// Each repair Fix can make, on a plain rom and inside a zip: the row names the known rom and
// has the kind whose repair turns the file into it, and Fix then does. A plain rom behind a
// copier header is found by the scan itself, and listed by the CRC of the rom inside.
TEST(UnknownRomDiagnosis, KnownRomsWithAHeaderAFooterOrPaddingAreListedAsFixable)
{
    const struct {
        const char* file;
        std::string bytes;
        int kind;
        bool byPlainRom;
    } cases[] = {
        {"header.aaa", Junk(512) + kKnown, kKindHeadFootered, true},
        {"footer.bbb", kKnown + Junk(64), kKindHeadFootered, false},
        {"padded.aaa", kKnown + std::string(4096, '\xFF'), kKindOverdump, false},
        {"tail.aaa", kKnown + Junk(100), kKindOverdump, false},
    };
    DiagnosisFixture f;
    f.session.options.beepAfterOperations = false;
    for (const auto& c : cases) f.Rom(c.file, c.bytes);
    f.ScanRoms();
    for (const auto& c : cases) {
        const RomRow& row = f.RowOf(c.file);
        EXPECT_EQ(row.name, "Known Rom (World)") << c.file;
        EXPECT_EQ(row.icon, c.kind) << c.file;
        EXPECT_EQ(row.type, TypeNameOfKind(c.kind)) << c.file;
        EXPECT_EQ(row.crc, c.byPlainRom ? kKnownCrc : CrcOf(c.bytes)) << c.file;
    }

    f.host.answers = {Host::Answer::Yes};
    const OperationOutcome outcome = FixRoms(f.session, f.host, false);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_TRUE(outcome.error.empty()) << outcome.error;
    for (const auto& c : cases) EXPECT_EQ(FileCrc32(f.roms.Path() + c.file), kKnownCrc) << c.file;
    // The first repaired file is the rom, the others its duplicates.
    int good = 0;
    for (const RomRow& row : RowsOf(f.session.romList)) {
        EXPECT_EQ(row.name, "Known Rom (World)");
        good += row.icon == kKindGoodDump;
    }
    EXPECT_EQ(good, 1);
}

TEST(UnknownRomDiagnosis, ZippedRomsAreDiagnosedStoredOrDeflated)
{
    DiagnosisFixture f;
    // The text file comes first in the zip, so the check has to find the rom entry and not just
    // take the first one.
    f.Rom("stored.zip", MakeZipBytes({{"readme.txt", "x"}, {"game.bbb", kKnown + Junk(64)}}));
    // Without the Info-ZIP tool the deflated half is skipped, both here and in the checks below;
    // the stored half still runs.
    if (ZipToolPresent(ZipTool::InfoZip))
        MakeZipWithTool(ZipTool::InfoZip, f.roms.Path() + "deflated.zip",
                        {{"game.aaa", Junk(512) + kKnown}});
    f.ScanRoms();
    EXPECT_EQ(f.RowOf("stored.zip").icon, kKindHeadFootered);
    EXPECT_EQ(f.RowOf("stored.zip").name, "Known Rom (World)");
    // Diagnoses are looked up by the CRC in the row, not by file name. The cause separates a
    // header from a footer, which the kind alone does not, since both are listed as head/footered.
    EXPECT_EQ(f.session.romList.DiagnosisOf(f.RowOf("stored.zip").crc)->cause,
              RepairDiagnosis::Cause::Footer);
    if (ZipToolPresent(ZipTool::InfoZip)) {
        EXPECT_EQ(f.RowOf("deflated.zip").icon, kKindHeadFootered);
        EXPECT_EQ(f.session.romList.DiagnosisOf(f.RowOf("deflated.zip").crc)->cause,
                  RepairDiagnosis::Cause::CopierHeader);
    }
}

TEST(UnknownRomDiagnosis, RomsNoRepairExplainsStayUnknown)
{
    DiagnosisFixture f;
    f.Rom("unknown.aaa", Junk(5000));
    f.Rom("tiny.aaa", "x");
    f.Rom("empty.aaa", "");
    // The right bytes behind a header of the wrong size, and a zip whose entry is damaged.
    f.Rom("odd-header.aaa", Junk(500) + kKnown);
    std::string damaged = MakeZipBytes({{"game.aaa", Junk(512) + kKnown}});
    // Flips one bit in the entry's data. The local header of 30 bytes and the name of 8 end at 38,
    // so byte 100 lies in the 512 junk bytes: the known rom behind them is still whole, and only
    // the entry's own CRC shows the damage.
    damaged[100] ^= 1;
    f.Rom("damaged.zip", damaged);
    f.ScanRoms();
    for (const RomRow& row : RowsOf(f.session.romList)) {
        EXPECT_EQ(row.name, "Unknown rom") << row.filename;
        EXPECT_EQ(row.icon, kKindUnknown) << row.filename;
    }
    // Five files give five rows, the empty one included.
    EXPECT_EQ(f.session.romList.Count(), 5);
    EXPECT_TRUE(f.session.romList.Diagnoses().empty());
}

// A zipped rom whose entry the check cannot read says so in its properties, and why; one it
// checked without a match, and a plain one, say nothing.
TEST(UnknownRomDiagnosis, ZippedRomsTheCheckCannotReadSayWhyInTheirProperties)
{
    DiagnosisFixture f;
    // Each case overwrites one field of an otherwise good zip: the flags at offset 8, the
    // compression method at 10 or the uncompressed size at 24. Values are little-endian, so the
    // bytes 00 00 00 20 are 0x20000000, which is 512 MiB and over the limit of 256. The explicit
    // lengths are needed because a string built from a plain literal would end at its first zero
    // byte.
    const struct {
        const char* file;
        size_t at;          // in the central directory header
        std::string value;  // written there
        std::string says;
    } cases[] = {
        {"bzip2.zip", 10, std::string("\x0C\0", 2), "not checked: compressed with bzip2"},
        {"lzma.zip", 10, std::string("\x0E\0", 2), "not checked: compressed with LZMA"},
        {"deflate64.zip", 10, std::string("\x09\0", 2), "not checked: compressed with Deflate64"},
        {"encrypted.zip", 8, std::string("\x01\0", 2), "not checked: encrypted"},
        {"zip64.zip", 24, "\xFF\xFF\xFF\xFF", "not checked: a zip64 entry"},
        {"huge.zip", 24, std::string("\0\0\0\x20", 4), "not checked: larger than 256 MiB"},
        {"checked.zip", 0, "", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The size grows with the index so that the entries differ from case to case; equal
        // contents would be listed as duplicates instead of unknown roms.
        std::string bytes = MakeZipBytes({{"game.aaa", Junk(1000 + i)}});
        // The signature PK 1 2 marks the start of the central directory header, and the offset
        // counts from there. The last case replaces nothing with nothing and leaves its zip as it
        // was.
        bytes.replace(bytes.find(std::string("PK\1\2", 4)) + cases[i].at, cases[i].value.size(),
                      cases[i].value);
        f.Rom(cases[i].file, bytes);
    }
    f.Rom("plain.aaa", Junk(900));
    f.ScanRoms();
    for (int i = 0; i < f.session.romList.Count(); ++i) f.session.romList.SetSelected(i, true);

    const std::vector<RomProperties> properties = SelectedRomProperties(f.session, f.host);
    ASSERT_EQ(properties.size(), std::size(cases) + 1);
    for (const RomProperties& rom : properties) {
        // The rows are matched to the cases by path, so their order does not matter. The plain rom
        // is in no case, gives the end iterator, and is expected to have an empty diagnosis.
        const auto c = std::find_if(std::begin(cases), std::end(cases), [&](const auto& c) {
            return rom.location == f.roms.Path() + c.file;
        });
        EXPECT_EQ(rom.kind, kKindUnknown) << rom.location;
        EXPECT_EQ(rom.diagnosis, c == std::end(cases) ? "" : c->says) << rom.location;
    }
    f.session.romList.SetSelected(0, false);
    EXPECT_NE(PropertiesReport(f.session, f.host)
                  .text.find("Diagnosis:\tnot checked: compressed with LZMA\n"),
              std::string::npos);
}

TEST(UnknownRomDiagnosis, TheOptionTurnsTheCheckOff)
{
    DiagnosisFixture f;
    f.Rom("footer.aaa", kKnown + Junk(64));
    f.session.options.diagnoseUnknownRoms = false;
    f.ScanRoms();
    EXPECT_EQ(f.RowOf("footer.aaa").icon, kKindUnknown);
}

// The diagnosis is kept for the CRC: a copy of the file is the rom's duplicate under its name,
// Properties says which repair matched, and clearing the list forgets it.
TEST(UnknownRomDiagnosis, CopiesPropertiesAndClearing)
{
    DiagnosisFixture f;
    const std::string bytes = kKnown + Junk(64);
    // The files are passed in a fixed order instead of being found by a folder scan, so a.aaa is
    // listed first and b.aaa becomes its duplicate.
    IdentifyFiles(f.session, f.host, {f.Rom("a.aaa", bytes), f.Rom("b.aaa", bytes)},
                  LoadRomDatabase(f.session.CurrentDatabasePath()));
    EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{
                                "Known Rom (World)|a.aaa|" + CrcOf(bytes) + "|Head/footered|5",
                                "Known Rom (World)|b.aaa|" + CrcOf(bytes) + "|Duplicate|10"}));

    f.session.romList.SetSelected(0, true);
    const ReportText report = PropertiesReport(f.session, f.host);
    EXPECT_NE(report.text.find("Diagnosis:\ta footer: without its last 64 bytes it is Known Rom "
                               "(World) (CRC32 " +
                               kKnownCrc + ")"),
              std::string::npos)
        << report.text;

    ClearLists(f.session, f.host);
    EXPECT_TRUE(f.session.romList.Diagnoses().empty());
}

TEST(UnknownRomDiagnosis, TheRecordFixGetsForEachRepair)
{
    using Cause = RepairDiagnosis::Cause;
    const struct {
        RepairDiagnosis diagnosis;
        const char* line;
        const char* description;
    } cases[] = {
        {{Cause::CopierHeader, "0A0B0C0D", "Game", 4096, nullptr, {}},
         "11223344 F Game\tH512",
         "a copier header: without its first 512 bytes it is Game (CRC32 0A0B0C0D)"},
        {{Cause::Footer, "0A0B0C0D", "Game", 4096, nullptr, {}},
         "11223344 F Game\tF64",
         "a footer: without its last 64 bytes it is Game (CRC32 0A0B0C0D)"},
        {{Cause::Overdump, "0A0B0C0D", "Game", 131072, nullptr, {}},
         "11223344 O Game\t20000",
         "an overdump: cut to 131072 bytes it is Game (CRC32 0A0B0C0D)"},
        // Fix tells a layout by the file's content: no record is made for it.
        {{Cause::Layout, "0A0B0C0D", "Game", 4096, &LayoutNamed("SMD"), " "},
         "",
         "the interleaved SMD layout with a 512-byte header: the rom inside is Game (CRC32 "
         "0A0B0C0D)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.diagnosis.RecordLine("11223344"), c.line);
        EXPECT_EQ(c.diagnosis.Description(), c.description);
    }
}
