/*
 * Checks how FixFile repairs a single file from the database. The CRC of the file's bytes selects
 * a record, the record's code selects the repair, and the result is looked up again, so one repair
 * can lead to the next until no further one applies. The tests compare the bytes, the returned
 * path and the exact log lines. The last test covers the number readers for the fix data.
 */
#include "ops/fix_file.h"

#include <gtest/gtest.h>

#include "ops/disk_file_changes.h"
#include "ops/repair_steps.h"
#include "support/ops_fixture.h"
#include "text/romsift_error.h"

namespace {

struct FixFileFixture : OpsFixture {
    // The database is parsed anew for each call, but the log belongs to the fixture and keeps
    // growing. A test that fixes several files therefore expects the lines of all its calls
    // together.
    FixedFile Fix(const std::string& records, const std::string& path)
    {
        DiskFileChanges disk;
        return FixFile(session.log, ParseRomDatabase(DatabaseText("Test", ".sms", records)), disk,
                       path);
    }
};

}  // namespace

TEST(FixFile, HeaderIsRemovedThroughACompleteCopy)
{
    FixFileFixture f;
    const std::string rom = OpsFixture::RomBytes(40000);
    const std::string path = f.folder.Write("h.sms", std::string(512, 'H') + rom);
    // "H512" names a header of 512 bytes, in decimal. The second record knows the repaired bytes
    // as good, which ends the chain after one repair.
    const FixedFile fixed = f.Fix(
        RecordOf(std::string(512, 'H') + rom, 'F', "Headered", "H512") + RecordOf(rom, ' ', "Good"),
        path);
    EXPECT_EQ(fixed.path, path);
    EXPECT_FALSE(fixed.extensionChanged);
    EXPECT_EQ(ReadBytes(path), rom);
    // The copy without the header is written beside the rom, and its temporary name must be gone
    // afterwards.
    EXPECT_FALSE(f.Exists(f.Path("~temp.tmp")));
    EXPECT_EQ(f.session.log.Lines(),
              std::vector<std::string>{"   - removing 512 bytes from start of file"});
}

TEST(FixFile, EachRepairOfTheDatabaseGivesTheRightBytes)
{
    const std::string rom = OpsFixture::RomBytes(0x20000);
    std::string patched = OpsFixture::RomBytes(0x8000);
    // The copy is taken before the two bytes below are set, so bad and patched differ exactly at
    // 7FF0 and 7FF1.
    const std::string bad = patched;
    patched[0x7FF0] = 0x3C;
    patched[0x7FF1] = 0x00;
    // Sizes and patches are in hexadecimal: "20000" is 131072 bytes, and "7FF0=3C" writes 3C at
    // offset 32752 of a 32768-byte file. Patch items may be separated by an ampersand, a comma or
    // a blank, and either letter case is accepted. The footer repair cuts 64 bytes, so 131136
    // become 131072.
    const struct {
        const char* what;
        std::string before;
        char code;
        std::string fix;
        std::string after;
        std::string logLine;
    } cases[] = {
        {"64-byte footer", rom + OpsFixture::RomBytes(64, 'Z'), 'F', "footer", rom,
         "   - trimming file to 131072 bytes"},
        {"overdump", rom + OpsFixture::RomBytes(5000, 'O'), 'O', "20000", rom,
         "   - trimming file to 131072 bytes"},
        {"patch list", bad, 'B', "7FF0=3C&7FF1=00", patched, "   - patching 2 bytes"},
        {"header/name hack", bad, 'G', "7ff0=3c,7FF1=00", patched, "   - patching 2 bytes"},
        {"blank ends a patch item", bad, 'G', "7FF0=3C 7FF1=00", patched, "   - patching 2 bytes"},
    };
    for (const auto& c : cases) {
        FixFileFixture f;
        const std::string path = f.folder.Write("rom.sms", c.before);
        const FixedFile fixed = f.Fix(RecordOf(c.before, c.code, "Fixable", c.fix), path);
        EXPECT_EQ(fixed.path, path) << c.what;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two blocks of up to 128 KB.
        EXPECT_TRUE(ReadBytes(path) == c.after) << c.what;
        EXPECT_EQ(f.session.log.Lines(), std::vector<std::string>{c.logLine}) << c.what;
    }
}

TEST(FixFile, ChainRemovesTheHeaderThenTrimsTheOverdumpItRevealed)
{
    FixFileFixture f;
    const std::string rom = OpsFixture::RomBytes(0x20000);
    const std::string overdump = rom + OpsFixture::RomBytes(3000, 'O');
    // The file has 512 + 131072 + 3000 bytes. Its own CRC matches only the header record; the
    // overdump record matches once the header is off, and the trim then removes the last 3000
    // bytes.
    const std::string headered = std::string(512, '\0') + overdump;
    const std::string path = f.folder.Write("chain.sms", headered);
    f.Fix(RecordOf(headered, 'F', "Chain", "H512") + RecordOf(overdump, 'O', "Chain", "20000") +
              RecordOf(rom, ' ', "Chain"),
          path);
    EXPECT_TRUE(ReadBytes(path) == rom);
    EXPECT_EQ(f.session.log.Lines(),
              (std::vector<std::string>{"   - removing 512 bytes from start of file",
                                        "   - trimming file to 131072 bytes"}));
}

TEST(FixFile, ChainStopsWhenARepairChangesNothingOrGoesRoundInACircle)
{
    FixFileFixture f;
    // A patch that writes the byte already there, and two patches that undo each other.
    const std::string same = "AB";
    // 5A is Z and 59 is Y, so the first patch turns xY into xZ and the second turns it back.
    // Without a memory of the states already seen, this would go on forever.
    const std::string flipA = "xY";
    const std::string flipB = "xZ";
    const std::string samePath = f.folder.Write("same.sms", same);
    const std::string flipPath = f.folder.Write("flip.sms", flipA);
    const std::string records = RecordOf(same, 'B', "Same", "0=41") +
                                RecordOf(flipA, 'B', "Flip", "1=5A") +
                                RecordOf(flipB, 'G', "Flop", "1=59");
    // 41 is the letter A, which is already at offset 0, so the bytes and the CRC stay the same and
    // the same record would match again.
    f.Fix(records, samePath);
    EXPECT_EQ(ReadBytes(samePath), same);
    f.Fix(records, flipPath);
    // Two patches were applied before the circle was noticed. They cancel each other, so the file
    // ends as it began.
    EXPECT_EQ(ReadBytes(flipPath), flipA);
    EXPECT_EQ(f.session.log.Lines(),
              (std::vector<std::string>{
                  "   - patching 1 bytes",
                  "   - the last repair changed nothing that the database knows; stopping",
                  "   - patching 1 bytes", "   - patching 1 bytes",
                  "   - the last repair changed nothing that the database knows; stopping"}));
}

TEST(FixFile, WrongExtensionTakesAFreeNameBesideAnExistingOne)
{
    FixFileFixture f;
    const std::string path = f.folder.Write("a.bin", "wrong ext");
    // The wanted name a.sms is taken by another file. The repair must not overwrite it and puts an
    // underscore after the stem instead.
    f.folder.Write("a.sms", "someone else");
    const FixedFile fixed = f.Fix(RecordOf("wrong ext", 'E', "Ext", "sms"), path);
    EXPECT_TRUE(fixed.extensionChanged);
    EXPECT_EQ(fixed.path, f.Path("a_.sms"));
    EXPECT_EQ(ReadBytes(f.Path("a_.sms")), "wrong ext");
    EXPECT_EQ(ReadBytes(f.Path("a.sms")), "someone else");
    EXPECT_FALSE(f.Exists(path));
    EXPECT_EQ(f.session.log.Lines(),
              std::vector<std::string>{"   - changing extension to \"sms\""});
}

TEST(FixFile, WrongExtensionIsChangedOnceAndThenLeftAlone)
{
    FixFileFixture f;
    const std::string records = RecordOf("wrong ext", 'E', "Ext", "sms");
    const std::string path = f.folder.Write("a.bin", "wrong ext");
    EXPECT_EQ(f.Fix(records, path).path, f.Path("a.sms"));
    // Renaming does not change the CRC, so the record still matches on a second call. The
    // extension has to be compared first, or the file would find its own name taken and become
    // a_.sms.
    const FixedFile again = f.Fix(records, f.Path("a.sms"));
    EXPECT_FALSE(again.extensionChanged);
    EXPECT_EQ(again.failure, "");
    EXPECT_EQ(again.path, f.Path("a.sms"));
    // The comparison ignores case: SMS already satisfies sms, and the file keeps its spelling.
    const std::string capitals = f.folder.Write("B.SMS", "wrong ext");
    EXPECT_EQ(f.Fix(records, capitals).path, capitals);
    EXPECT_EQ(ReadBytes(f.Path("a.sms")), "wrong ext");
    EXPECT_FALSE(f.Exists(f.Path("a_.sms")));
    EXPECT_FALSE(f.Exists(f.Path("B_.SMS")));
    EXPECT_EQ(f.session.log.Lines(),
              (std::vector<std::string>{"   - changing extension to \"sms\"",
                                        "   - no change necessary", "   - no change necessary"}));
}

TEST(FixFile, UnknownCrcOrACodeWithoutRepairLeavesTheFileAlone)
{
    FixFileFixture f;
    const std::string unknown = f.folder.Write("u.sms", "who knows");
    const std::string good = f.folder.Write("g.sms", "good");
    const std::string records = RecordOf("good", ' ', "Good") + RecordOf("hack", 'H', "Hack");
    EXPECT_EQ(f.Fix(records, unknown).path, unknown);
    EXPECT_EQ(f.Fix(records, good).path, good);
    EXPECT_EQ(ReadBytes(unknown), "who knows");
    // A file without a repair leaves no trace in the log, not even a line saying that nothing was
    // done.
    EXPECT_TRUE(f.session.log.Lines().empty());
}

TEST(FixFile, BadFixDataThrowsBeforeTheFileChanges)
{
    const struct {
        char code;
        const char* fix;
    } cases[] = {{'B', "7FF0=3C&7FFX=00"}, {'G', "=3C"}, {'B', "7FF0"}, {'F', "Habc"}, {'O', "-5"}};
    // The first item of "7FF0=3C&7FFX=00" can be read and only the second cannot, so the whole
    // list has to be read before anything is written.
    for (const auto& c : cases) {
        FixFileFixture f;
        const std::string rom = OpsFixture::RomBytes(100);
        const std::string path = f.folder.Write("r.sms", rom);
        EXPECT_THROW(f.Fix(RecordOf(rom, c.code, "Bad", c.fix), path), RomsiftError) << c.fix;
        EXPECT_EQ(ReadBytes(path), rom) << c.fix;
    }
}

TEST(RepairSteps, NumbersAreReadAsTheDatabaseWritesThem)
{
    EXPECT_EQ(DecimalNumber("512"), 512u);
    EXPECT_EQ(HexNumber("20000"), 131072u);
    EXPECT_EQ(HexNumber("7fF0"), 0x7FF0u);
    // Blanks and a 0x prefix are refused, as is an empty text. The last number has 16 hex digits
    // and would still fit into 64 bits, so the limit on length is tighter than that.
    for (const char* bad : {"", "12 ", "0x10", "1234567890123456"})
        EXPECT_THROW(HexNumber(bad), RomsiftError) << bad;
    EXPECT_THROW(DecimalNumber("1F"), RomsiftError);
}
