// The disk refuses during the zip operations: no rom or zip may be lost or changed that should
// not be, the counts must be honest and no temporary file may stay.
#include <gtest/gtest.h>

#include <random>

#include "ops/fix_roms.h"
#include "ops/unzip_roms.h"
#include "ops/zip_roms.h"
#include "support/fault_fs.h"
#include "support/ops_fixture.h"
#include "support/zip_bytes.h"
#include "support/zip_check.h"

namespace {

// Bytes no compressor can shrink, so a zip of them needs their size on the disk.
std::string RandomBytes(size_t size, unsigned seed)
{
    // A fixed seed gives the same bytes on each run, so whether a zip fits on the disk does not
    // vary between runs. Different seeds keep two roms from sharing their content.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// The roms and zips live on their own small file system, "disk/" in the program folder.
struct ZipFaultFixture : OpsFixture {
    SmallTmpfs disk;
    // Kept as a flag because a constructor cannot end the test: each test hands it to
    // REQUIRE_MOUNT before it puts anything on the disk.
    bool mounted = false;

    explicit ZipFaultFixture(uint64_t diskBytes, const std::string& records = {})
        : OpsFixture(records)
    {
        host.answers = {Host::Answer::Yes};
        // The mount point has to exist before Mount. What is written under "disk/" before a mount
        // would be hidden by it and would not count against diskBytes.
        std::filesystem::create_directories(Path("disk"));
        mounted = disk.Mount(Path("disk"), diskBytes);
    }
};

#define REQUIRE_MOUNT(fixture) REQUIRE_FAULT((fixture).mounted, "a small tmpfs (needs root)")

}  // namespace

TEST(ZipFaultInjection, FullDiskWhileZippingKeepsTheRomThatDidNotFitAndItsRow)
{
    ZipFaultFixture f(256 * 1024);
    REQUIRE_MOUNT(f);
    const std::string small = RandomBytes(20 * 1024, 1);
    // The disk holds 256 KB and the two roms take 170. The small zip needs about 20 KB more, and
    // its rom then goes, which leaves about 86 KB free. The big zip needs about 150 KB, so the
    // second rom fails after the first has succeeded.
    const std::string big = RandomBytes(150 * 1024, 2);
    f.AddRom("disk/small.sms", small, "Small", kKindGoodDump);
    f.AddRom("disk/big.sms", big, "Big", kKindGoodDump);

    const OperationOutcome outcome = ZipRoms(f.session, f.host, false);

    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(f.session.romList.Row(0).location, f.Path("disk/small.zip"));
    EXPECT_EQ(RealClientsReject(f.Path("disk/small.zip")), "");
    EXPECT_EQ(f.session.romList.Row(1).location, f.Path("disk/big.sms"));
    EXPECT_TRUE(ReadBytes(f.Path("disk/big.sms")) == big);
    // The full listing proves three things at once: small.sms is gone, big.sms has no zip, and no
    // temporary file stays.
    EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), f.Path("disk/big.sms"),
                                                   f.Path("disk/small.zip")}));
    // rfind with position 0 is a "starts with" test; the rest of the text is left unchecked.
    EXPECT_EQ(f.host.statuses.back().rfind("1 file(s) zipped in ", 0), 0u);
    // 20480 is 20 * 1024, the small rom alone: the rom that failed adds neither to the count nor
    // to the bytes.
    EXPECT_EQ(
        f.session.log.Lines().back().rfind("Zipping complete: 1 roms zipped (20480 bytes to ", 0),
        0u);
}

TEST(ZipFaultInjection, ReadOnlyDiskRefusesZipUnzipAndFixWithoutChangingAFile)
{
    const std::string header(512, 'H');
    // One megabyte is ample for these few bytes, so the failures below come from the read-only
    // state and not from a lack of room. The two records describe the rom with and without its 512
    // leading bytes.
    ZipFaultFixture f(1 << 20,
                      RecordOf(header + "rom", 'F', "Game", "H512") + RecordOf("rom", ' ', "Game"));
    REQUIRE_MOUNT(f);
    f.AddRom("disk/plain.sms", "plain", "Plain", kKindUnknown);
    const std::string zipBytes = MakeZipBytes({{"game.sms", header + "rom"}});
    f.AddRow(f.folder.Write("disk/game.zip", zipBytes), CrcOf(header + "rom"), "Game",
             kKindHeadFootered);
    // This must follow the setup, which still writes to the disk. The listing taken next is the
    // state that all three operations have to leave.
    ASSERT_TRUE(f.disk.MakeReadOnly());
    const auto files = f.Files();

    f.host.answers = {Host::Answer::Yes};
    EXPECT_EQ(ZipRoms(f.session, f.host, false).failures, 1);
    EXPECT_EQ(f.session.romList.Row(0).location, f.Path("disk/plain.sms"));
    f.host.answers = {Host::Answer::Yes};
    EXPECT_EQ(FixRoms(f.session, f.host, false).failures, 1);
    f.host.answers = {Host::Answer::Yes};
    EXPECT_EQ(UnzipRoms(f.session, f.host, false).failures, 1);

    EXPECT_EQ(f.Files(), files);
    EXPECT_TRUE(ReadBytes(f.Path("disk/game.zip")) == zipBytes);
    // Both rows must still be there before Row(1) is read, hence the ASSERT.
    ASSERT_EQ(f.session.romList.Count(), 2);
    EXPECT_EQ(f.session.romList.Row(1).location, f.Path("disk/game.zip")) << "back after unzip";
    EXPECT_EQ(f.host.statuses.back().rfind("0 rom(s) unzipped in ", 0), 0u);
}

TEST(ZipFaultInjection, FullDiskWhileUnzippingOrFixingLeavesTheZipAsItWas)
{
    const std::string header(512, 'H');
    const std::string rom = RandomBytes(150 * 1024, 3);
    ZipFaultFixture f(256 * 1024,
                      RecordOf(header + rom, 'F', "Game", "H512") + RecordOf(rom, ' ', "Game"));
    REQUIRE_MOUNT(f);
    // Random bytes do not shrink, so this zip takes about 150 KB of the 256 and leaves about 106.
    // A fixed or unzipped rom needs about 150 KB beside it and cannot fit.
    const std::string zipBytes = MakeZipBytes({{"game.sms", header + rom}});
    const std::string zip = f.folder.Write("disk/game.zip", zipBytes);
    f.AddRow(zip, CrcOf(header + rom), "Game", kKindHeadFootered);

    // FixRoms runs on the Yes the fixture's constructor set; UnzipRoms gets a new one below.
    EXPECT_EQ(FixRoms(f.session, f.host, false).failures, 1);
    EXPECT_TRUE(ReadBytes(zip) == zipBytes);
    ASSERT_EQ(f.session.romList.Count(), 1) << "identified again";
    f.host.answers = {Host::Answer::Yes};
    EXPECT_EQ(UnzipRoms(f.session, f.host, false).failures, 1);
    EXPECT_TRUE(ReadBytes(zip) == zipBytes);
    EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), zip}))
        << "no partly written file stays";
    EXPECT_EQ(f.host.boxes.back().caption, "Error!");
}

TEST(ZipFaultInjection, ARomThatCannotBeDeletedStaysAloneWithoutAZip)
{
    OpsFixture f;
    f.host.answers = {Host::Answer::Yes};
    f.AddRom("stuck.sms", "stuck rom", "Stuck", kKindGoodDump);
    ImmutableFlag stuck;
    // An immutable file can be read but not deleted, even by root. So the rom can be zipped, and
    // the failure comes only when the rom has to go.
    REQUIRE_FAULT(stuck.Set(f.Path("stuck.sms")), "the immutable flag");

    const OperationOutcome outcome = ZipRoms(f.session, f.host, false);

    EXPECT_EQ(outcome.failures, 1);
    // The finished zip has to be taken away again; otherwise the rom would be there twice, with
    // its row pointing at one of the two.
    EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), f.Path("stuck.sms")}));
    EXPECT_EQ(f.session.romList.Row(0).location, f.Path("stuck.sms"));
    EXPECT_EQ(f.host.boxes.back().caption, "Zip error");
}
