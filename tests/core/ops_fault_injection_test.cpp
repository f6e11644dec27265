// The disk refuses half-way through an operation: no rom may be lost or cut short, and the list
// must tell the truth afterwards. Root's permission bits stop nothing, so the refusals come
// from a small or read-only tmpfs and the immutable flag; where those cannot be had the tests
// skip (or fail, where REQUIRE_FAULT says so).
#include <gtest/gtest.h>

#include "ops/delete_duplicates.h"
#include "ops/fix_roms.h"
#include "ops/rename_roms.h"
#include "support/fault_fs.h"
#include "support/listed_rows.h"
#include "support/ops_fixture.h"

namespace {

// The roms live on their own small file system, "disk/" in the program folder.
struct FaultFixture : OpsFixture {
    SmallTmpfs disk;
    // Stays false when the mount is refused. A constructor cannot skip a test, so a test that
    // needs the small disk has to ask through REQUIRE_MOUNT before it adds a rom there.
    bool mounted = false;

    // The default, 4 << 20, is 4 MiB, far more than the roms of the read-only test need, so
    // nothing there is refused for want of space.
    explicit FaultFixture(uint64_t diskBytes = 4 << 20)
    {
        host.answers = {Host::Answer::Yes};
        std::filesystem::create_directories(Path("disk"));
        mounted = disk.Mount(Path("disk"), diskBytes);
    }

    // Every listed row names a file that is there and has the CRC the row says.
    void ExpectListTellsTheTruth() const
    {
        // Goes from rows to files only: a file on the disk that no row names would pass, so the
        // tests check the row count or the locations as well.
        for (const RomRow& row : RowsOf(session.romList)) {
            // ASSERT leaves just this helper, not the calling test; it keeps the next line from
            // reading a file that is not there.
            ASSERT_TRUE(Exists(row.location)) << row.location;
            EXPECT_EQ(CrcOf(ReadBytes(row.location)), row.crc) << row.location;
        }
    }
};

// A macro, since a skip or a fatal failure returns from the function it stands in; wrapped in a
// function it would let the test body run on.
#define REQUIRE_MOUNT(fixture) REQUIRE_FAULT((fixture).mounted, "a small tmpfs")

}  // namespace

TEST(OpsFaultInjection, FullDiskDuringHeaderRemovalKeepsEveryRomWhole)
{
    // Room for the roms, not for a second copy of the big one.
    FaultFixture f(256 * 1024);
    REQUIRE_MOUNT(f);
    const std::string small = OpsFixture::RomBytes(4096, 'a');
    const std::string big = OpsFixture::RomBytes(150 * 1024, 'b');
    // With headers the three roms take 4608 + 154112 + 2560 = 161280 of the 262144 bytes. That
    // leaves at most 100864, plenty for the clean copy of the small one (4096) and too little for
    // that of the big one (153600).
    const std::string third = OpsFixture::RomBytes(2048, 'c');
    const std::string header(512, 'H');
    // Small and Big also have a record of their clean bytes, by which a repaired rom can be known
    // as a good dump. Third has only the headered one, since its repair is never reached.
    f.SetDatabase(RecordOf(header + small, 'F', "Small", "H512") + RecordOf(small, ' ', "Small") +
                  RecordOf(header + big, 'F', "Big", "H512") + RecordOf(big, ' ', "Big") +
                  RecordOf(header + third, 'F', "Third", "H512"));
    f.AddRom("disk/small.sms", header + small, "Small", kKindHeadFootered);
    f.AddRom("disk/big.sms", header + big, "Big", kKindHeadFootered);
    f.AddRom("disk/third.sms", header + third, "Third", kKindHeadFootered);
    f.session.stopRequested = false;

    const OperationOutcome outcome = FixRoms(f.session, f.host, false);

    // An error text ends the whole run, while a refusal that concerns one rom is counted in
    // failures; the tests below see both.
    EXPECT_EQ(outcome.error, "No space left on device") << "the disk full error ends the run";
    EXPECT_EQ(ReadBytes(f.Path("disk/small.sms")), small) << "repaired before the disk filled";
    EXPECT_TRUE(ReadBytes(f.Path("disk/big.sms")) == header + big) << "untouched, not cut short";
    EXPECT_EQ(ReadBytes(f.Path("disk/third.sms")), header + third) << "never begun";
    EXPECT_FALSE(f.Exists(f.Path("disk/~temp.tmp")));
    f.ExpectListTellsTheTruth();
    ASSERT_TRUE(f.RowOf(f.Path("disk/small.sms")).has_value());
    EXPECT_EQ(f.RowOf(f.Path("disk/small.sms"))->icon, kKindGoodDump);
    ASSERT_TRUE(f.RowOf(f.Path("disk/big.sms")).has_value());
    EXPECT_EQ(f.RowOf(f.Path("disk/big.sms"))->icon, kKindHeadFootered) << "still to fix";
    ASSERT_TRUE(f.RowOf(f.Path("disk/third.sms")).has_value());
    EXPECT_EQ(f.session.romList.Count(), 3);
    // rfind with position 0 can match only at the start, so this means "begins with"; the time
    // that follows differs from run to run.
    EXPECT_EQ(f.host.statuses.back().rfind("1 rom(s) fixed in ", 0), 0u)
        << "the rom repaired, not the one the error ended";
    ASSERT_FALSE(f.host.boxes.empty());
    EXPECT_EQ(f.host.boxes.back().text, "No space left on device");
    EXPECT_EQ(f.host.boxes.back().icon, Host::Icon::Error);
    EXPECT_EQ(f.host.asterisks, 0) << "no signal after an error";
    EXPECT_TRUE(f.host.busyStates.back().idle);
}

TEST(OpsFaultInjection, ReadOnlyDiskRefusesEveryOperationWithoutLoss)
{
    FaultFixture f;
    REQUIRE_MOUNT(f);
    const std::string overdump = OpsFixture::RomBytes(0x20000 + 100, 'o');
    f.SetDatabase(RecordOf(overdump, 'O', "Over", "20000") + RecordOf("rom a", ' ', "Alpha"));
    f.AddRom("disk/o.sms", overdump, "Over", kKindOverdump);
    f.AddRom("disk/a.sms", "rom a", "Alpha", kKindGoodDump);
    f.AddRom("disk/copy of a.sms", "rom a", "Alpha", kKindDuplicate);
    // The roms have to be written first; from here on the disk refuses every change while its
    // files can still be read.
    ASSERT_TRUE(f.disk.MakeReadOnly());
    const std::vector<std::string> before = f.Locations();

    // Rename, Delete duplicates, the box of the duplicate left, Fix.
    f.host.answers = {Host::Answer::Yes, Host::Answer::Yes, Host::Answer::Ok, Host::Answer::Yes};
    // Each question takes the next answer from the front of the queue, so the three operations
    // must run in the order in which the answers were put there.
    const OperationOutcome renamed = RenameRoms(f.session, f.host, false);
    EXPECT_EQ(renamed.failures, 2);
    EXPECT_EQ(f.Locations(), before);
    EXPECT_EQ(f.host.statuses.back().rfind("0 of 3 rom(s) renamed", 0), 0u);

    const OperationOutcome deleted = DeleteDuplicates(f.session, f.host, false);
    EXPECT_EQ(deleted.failures, 1);
    EXPECT_EQ(f.Locations(), before);
    EXPECT_EQ(f.host.statuses.back().rfind("0 duplicate rom(s) deleted", 0), 0u);
    EXPECT_EQ(f.host.boxes.back().text.rfind("1 duplicate rom(s) were not deleted:\r- 1 because "
                                             "they could not be deleted (",
                                             0),
              0u);

    const OperationOutcome fixed = FixRoms(f.session, f.host, false);
    // Rename and delete counted their refusals; here the refused write ends the run with the
    // system's own error text.
    EXPECT_EQ(fixed.error, "Read-only file system");
    EXPECT_TRUE(ReadBytes(f.Path("disk/o.sms")) == overdump);
    ASSERT_TRUE(f.RowOf(f.Path("disk/o.sms")).has_value());
    EXPECT_EQ(f.RowOf(f.Path("disk/o.sms"))->icon, kKindOverdump);
    EXPECT_EQ(f.session.romList.Count(), 3);
    f.ExpectListTellsTheTruth();
}

TEST(OpsFaultInjection, DeleteThatFailsForOneFileRemovesOnlyTheOthers)
{
    FaultFixture f;
    f.AddRom("a.sms", "rom a", "Alpha", kKindGoodDump);
    f.AddRom("x/a.sms", "rom a", "Alpha", kKindDuplicate);
    f.AddRom("y/a.sms", "rom a", "Alpha", kKindDuplicate);
    // Declared after the fixture, so destroyed before it: a file that still had the flag could not
    // be deleted along with the fixture's folder.
    ImmutableFlag stuck;
    REQUIRE_FAULT(stuck.Set(f.Path("x/a.sms")), "the immutable flag");
    f.session.options.deletePermanently = true;

    const OperationOutcome outcome = DeleteDuplicates(f.session, f.host, false);

    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(f.Locations(), (std::vector<std::string>{f.Path("a.sms"), f.Path("x/a.sms")}));
    EXPECT_FALSE(f.Exists(f.Path("y/a.sms")));
    EXPECT_EQ(f.host.statuses.back().rfind("1 duplicate rom(s) deleted in ", 0), 0u);
    EXPECT_TRUE(f.Logged("Deleting complete: 1 files deleted"));
    EXPECT_TRUE(f.Logged(" - failed to delete \"" + f.Path("x/a.sms") + "\": File access denied"));
    f.ExpectListTellsTheTruth();
}

TEST(OpsFaultInjection, RepairsOfAnUnwritableRomLeaveItWholeAndListed)
{
    // 0x8000 is 32768 bytes, offsets 0 to 7FFF, so the patch at 7FF0 falls inside the rom and the
    // overdump's 8000 cuts off exactly the 7 bytes of "surplus".
    const std::string rom = OpsFixture::RomBytes(0x8000, 'r');
    const std::string header(512, 'H');
    const struct {
        const char* what;
        std::string bytes;
        char code;
        // What the fix data means depends on the code and on its form: H512 is a header of 512
        // bytes, 64 a footer's length in decimal, 8000 the size to keep in hex, 7FF0=3C an offset
        // and its new byte.
        std::string fix;
        std::string error;
    } cases[] = {
        // The copy is written, but the rename over the rom is refused: the copy goes.
        {"header", header + rom, 'F', "H512", "File access denied"},
        {"footer", rom + std::string(64, 'F'), 'F', "64", "File access denied"},
        {"overdump", rom + "surplus", 'O', "8000", "File access denied"},
        {"patch", rom, 'B', "7FF0=3C", "File access denied"},
    };
    for (const auto& c : cases) {
        FaultFixture f;
        f.SetDatabase(RecordOf(c.bytes, c.code, "Stuck", c.fix));
        f.AddRom("stuck.sms", c.bytes, "Stuck", kKindFixableBadDump);
        ImmutableFlag stuck;
        REQUIRE_FAULT(stuck.Set(f.Path("stuck.sms")), "the immutable flag");
        const OperationOutcome outcome = FixRoms(f.session, f.host, false);
        EXPECT_EQ(outcome.error, c.error) << c.what;
        EXPECT_TRUE(ReadBytes(f.Path("stuck.sms")) == c.bytes) << c.what;
        EXPECT_FALSE(f.Exists(f.Path("~temp.tmp"))) << c.what;
        ASSERT_EQ(f.session.romList.Count(), 1) << c.what;
        EXPECT_EQ(f.session.romList.Row(0).location, f.Path("stuck.sms")) << c.what;
        f.ExpectListTellsTheTruth();
    }
}

TEST(OpsFaultInjection, WrongExtensionRenameThatFailsKeepsTheRomFindable)
{
    FaultFixture f;
    f.SetDatabase(RecordOf("ext", 'E', "Ext", "sms"));
    f.AddRom("a.bin", "ext", "Ext", kKindWrongExtension);
    ImmutableFlag stuck;
    REQUIRE_FAULT(stuck.Set(f.Path("a.bin")), "the immutable flag");

    const OperationOutcome outcome = FixRoms(f.session, f.host, false);

    // A refused rename is counted against this rom and does not end the run, unlike the refused
    // copies above.
    EXPECT_TRUE(outcome.error.empty());
    EXPECT_EQ(outcome.failures, 1);
    ASSERT_EQ(f.session.romList.Count(), 1);
    EXPECT_EQ(f.session.romList.Row(0).location, f.Path("a.bin"));
    EXPECT_EQ(f.session.romList.Row(0).icon, kKindWrongExtension);
    EXPECT_TRUE(f.Logged("   - changing extension to \"sms\""));
    EXPECT_TRUE(f.Logged("   - failed!"));
    EXPECT_FALSE(f.Exists(f.Path("a.sms")));
}

TEST(OpsFaultInjection, TempNameTakenByAFolderStopsTheHeaderRemovalBeforeAnyChange)
{
    FaultFixture f;
    const std::string headered = std::string(16, 'H') + "rom";
    f.SetDatabase(RecordOf(headered, 'F', "Head", "H16"));
    f.AddRom("h.sms", headered, "Head", kKindHeadFootered);
    // A folder cannot be opened as a file for writing, not even by root, so this refusal needs no
    // mount or flag and the test need not skip.
    std::filesystem::create_directories(f.Path("~temp.tmp"));

    const OperationOutcome outcome = FixRoms(f.session, f.host, false);

    EXPECT_EQ(outcome.error, "Cannot create file " + f.Path("~temp.tmp"));
    EXPECT_EQ(ReadBytes(f.Path("h.sms")), headered);
    // Clearing up after the failure must not take away something the repair did not make; an empty
    // folder would go with a plain remove.
    EXPECT_TRUE(std::filesystem::is_directory(f.Path("~temp.tmp")));
    ASSERT_EQ(f.session.romList.Count(), 1);
    f.ExpectListTellsTheTruth();
}

TEST(OpsFaultInjection, RomThatVanishedBeforeTheFixLeavesTheListAndTheOthersAreFixed)
{
    FaultFixture f;
    const std::string rom = OpsFixture::RomBytes(1000, 'v');
    // 3E8 is 1000, so the repair cuts the 4 bytes of junk from 1004, and the result matches the
    // second record.
    f.SetDatabase(RecordOf(rom + "junk", 'O', "Over", "3E8") + RecordOf(rom, ' ', "Over"));
    f.AddRom("gone.sms", rom + "junk", "Over", kKindOverdump);
    f.AddRom("x/kept.sms", "rom a", "Alpha", kKindGoodDump);
    f.AddRom("y/also.sms", rom + "junk", "Over", kKindOverdump);
    std::filesystem::remove(f.Path("gone.sms"));

    const OperationOutcome outcome = FixRoms(f.session, f.host, false);

    EXPECT_TRUE(outcome.error.empty()) << outcome.error;
    EXPECT_EQ(ReadBytes(f.Path("y/also.sms")), rom);
    EXPECT_EQ(f.Locations(),
              (std::vector<std::string>{f.Path("x/kept.sms"), f.Path("y/also.sms")}));
    f.ExpectListTellsTheTruth();
    EXPECT_EQ(f.host.statuses.back().rfind("2 rom(s) fixed in ", 0), 0u);
}
