/*
 * Drives the zip, test and unzip commands on real files and checks rows, messages, exit status and
 * what is left on disk. The fixture's database is built from the CRC of the rom it writes, so that
 * rom is recognised both loose and zipped. The first test depends on its order: each command works
 * on what the one before left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_run.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "support/zip_check.h"
#include "zip/crc32.h"

namespace {

std::string Crc(const std::string& bytes)
{
    return CrcText(Crc32Update(0, bytes.data(), bytes.size()));
}

const std::string kRom = std::string(20000, 'x') + "alpha rom";

struct CliZipFixture {
    TempFolder home;
    TempFolder roms;

    CliZipFixture()
    {
        // The CRC is computed from kRom, so the rom can change without this line being touched.
        home.Write("Test.romdata", "!Test\r\n!.sms\r\n" + Crc(kRom) + "   Alpha\r\n");
        roms.Write("a.sms", kRom);
    }
    // The folder goes last, after the command's own options.
    CliResult Run(const std::string& command, std::vector<std::string> more = {})
    {
        std::vector<std::string> words = {"--home", home.Path(), command, "--format", "Test"};
        words.insert(words.end(), more.begin(), more.end());
        words.push_back(roms.Path());
        return RunCli(words);
    }
    std::string Path(const std::string& relative) const { return roms.Path() + relative; }
};

}  // namespace

TEST(CliZipOperations, ZipTestAndUnzipRoundTheRom)
{
    CliZipFixture f;

    const CliResult zipped = f.Run("zip", {"--level", "9", "--yes"});
    ASSERT_EQ(zipped.status, 0) << zipped.err;
    EXPECT_EQ(zipped.out,
              "Alpha\t" + f.Path("a.zip") + "\ta.zip\t" + Crc(kRom) + "\tGood dump\t0\n");
    EXPECT_NE(zipped.err.find("1 file(s) zipped in "), std::string::npos) << zipped.err;
    // Zipping replaces the rom: a.sms has to be gone, and unzipping below has to bring it back and
    // remove the zip.
    EXPECT_FALSE(std::filesystem::exists(f.Path("a.sms")));
    EXPECT_EQ(RealClientsReject(f.Path("a.zip")), "");

    const CliResult tested = f.Run("test", {"--yes"});
    EXPECT_EQ(tested.status, 0) << tested.err;
    EXPECT_NE(tested.err.find("1 zip(s) tested in "), std::string::npos) << tested.err;

    const CliResult unzipped = f.Run("unzip", {"--yes"});
    EXPECT_EQ(unzipped.status, 0) << unzipped.err;
    EXPECT_EQ(unzipped.out,
              "Alpha\t" + f.Path("a.sms") + "\ta.sms\t" + Crc(kRom) + "\tGood dump\t0\n");
    EXPECT_FALSE(std::filesystem::exists(f.Path("a.zip")));
}

TEST(CliZipOperations, ADamagedZipFailsTheTestAndABadLevelIsBadUsage)
{
    CliZipFixture f;
    std::string bytes = MakeZipBytes({{"b.sms", "beta rom"}});
    // The search finds the text because it lies in the zip uncompressed. Changing one letter
    // leaves the recorded CRC as it was, so only the content check can notice.
    bytes[bytes.find("beta rom")] = 'B';
    f.roms.Write("b.zip", bytes);

    const CliResult tested = f.Run("test", {"--yes"});
    EXPECT_EQ(tested.status, 1);
    EXPECT_NE(tested.err.find("CRC error extracting b.sms"), std::string::npos) << tested.err;
    EXPECT_EQ(f.Run("test", {"--no"}).status, 3) << "No is neither done nor a failure";

    const CliResult badLevel = f.Run("zip", {"--level", "5", "--yes"});
    EXPECT_EQ(badLevel.status, 2);
    EXPECT_NE(badLevel.err.find("--level takes 1, 3, 6 or 9"), std::string::npos) << badLevel.err;
    // The level is refused before any work, so the rom is still there.
    EXPECT_TRUE(std::filesystem::exists(f.Path("a.sms")));
}
