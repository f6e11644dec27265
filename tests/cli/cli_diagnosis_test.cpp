/*
 * Runs the command line over a rom with 64 extra bytes at its end and a zipped one with 512 extra
 * in front, while the database knows just the bare rom. The fixture writes fresh folders, and its
 * Run wraps each command in the same home, format and rom folder. The scans and properties calls
 * must come before fix, since they expect the unrepaired bytes.
 */
#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/database_text.h"
#include "support/temp_folder.h"
#include "support/tsv_records.h"
#include "support/zip_bytes.h"

namespace {

// A whole number of kilobytes, so that 512 bytes more are a copier header.
const std::string kKnown = std::string(1015, 'k') + "known rom";
// 1024 + 64 = 1088 bytes, so the excess over whole kilobytes is 64, not a copier header's 512.
const std::string kFootered = kKnown + std::string(64, 'f');

struct CliDiagnosisFixture {
    TempFolder home;
    TempFolder roms;

    CliDiagnosisFixture()
    {
        // Neither file's own CRC is recorded, so the name Known can come only from a diagnosis.
        home.Write("Test.romdata", DatabaseText("Test", ".sms", RecordOf(kKnown, ' ', "Known")));
        roms.Write("f.sms", kFootered);
        roms.Write("z.zip", MakeZipBytes({{"h.sms", std::string(512, 'h') + kKnown}}));
    }

    CliResult Run(const std::string& command, std::vector<std::string> more = {})
    {
        std::vector<std::string> words = {"--home", home.Path(), command, "--format", "Test"};
        words.insert(words.end(), more.begin(), more.end());
        words.push_back(roms.Path());
        return RunCli(words);
    }
};

}  // namespace

TEST(CliDiagnosis, ScanListsDiagnosedRomsPropertiesSayWhyAndFixRepairsThem)
{
    CliDiagnosisFixture f;
    CliResult result = f.Run("scan");
    ASSERT_EQ(result.status, 0) << result.err;
    // The CRC column stays that of the file's own 1088 bytes, though the name is the known rom's.
    EXPECT_NE(result.out.find("Known\t" + f.roms.Path() + "f.sms\tf.sms\t" + CrcOf(kFootered) +
                              "\tHead/footered\t5\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Known\t" + f.roms.Path() + "z.zip\tz.zip\t"), std::string::npos);
    // The zip's line is matched above only up to its third column; this also covers the rest of
    // it.
    EXPECT_EQ(result.out.find("Unknown"), std::string::npos) << result.out;

    result = f.Run("scan", {"--no-diagnosis"});
    EXPECT_NE(result.out.find("Unknown rom\t" + f.roms.Path() + "f.sms"), std::string::npos);

    result = f.Run("properties", {"--select", "*/f.sms"});
    EXPECT_NE(
        result.out.find("Diagnosis:\ta footer: without its last 64 bytes it is Known (CRC32 " +
                        CrcOf(kKnown) + ")"),
        std::string::npos)
        << result.out;
    result = f.Run("properties", {"--select", "*/f.sms", "--tsv"});
    // Whole records are compared, so a second selected rom would fail here too.
    EXPECT_EQ(TsvRecords(result.out),
              (std::vector<std::vector<std::string>>{
                  {f.roms.Path() + "f.sms", "", std::to_string(kFootered.size()), CrcOf(kFootered),
                   "Head/footered", "Known", "",
                   "a footer: without its last 64 bytes it is Known (CRC32 " + CrcOf(kKnown) + ")",
                   "", "", ""}}));

    // This result is kept for the last check, so the zipinfo run below must not overwrite it.
    result = f.Run("fix", {"--yes"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadBytes(f.roms.Path() + "f.sms"), kKnown);
    // The zip's rom lost its header too: the CRC its directory gives is the known rom's.
    EXPECT_EQ(
        RunCli({"--home", f.home.Path(), "zipinfo", "--format", "Test", f.roms.Path() + "z.zip"})
            .out.substr(0, 8),
        CrcOf(kKnown));
    // Both come back as the known rom: the first met (the zip) as its good dump.
    EXPECT_EQ(result.out, "Known\t" + f.roms.Path() + "z.zip\tz.zip\t" + CrcOf(kKnown) +
                              "\tGood dump\t0\nKnown\t" + f.roms.Path() + "f.sms\tf.sms\t" +
                              CrcOf(kKnown) + "\tDuplicate\t10\n");
}
