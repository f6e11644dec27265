#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/temp_folder.h"

TEST(CliImportDat, ReadsLogiqxXmlSaysWhatItPassedOverAndABrokenDatWritesNothing)
{
    TempFolder folder;
    const std::string dat = folder.Write(
        "t.dat",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile SYSTEM \"datafile.dtd\">\n<datafile>\n"
        " <header><name>Maker - Console / Handheld</name></header>\n"
        " <game name=\"G\"><rom name=\"G &amp; H (World).xyz\" size=\"9\" crc=\"cbf43926\"/>"
        "<rom name=\"G (Track 2).xyz\" size=\"9\" status=\"nodump\"/></game>\n</datafile>\n");
    CliResult result = RunCli({"--home", folder.Path(), "import-dat", dat});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string written = folder.Path() + "Maker - Console _ Handheld.romdata";
    EXPECT_EQ(ReadBytes(written),
              "!Maker - Console / Handheld\r\n!.xyz\r\nCBF43926   G & H (World)\r\n");
    EXPECT_EQ(result.err, "1 record(s) written to " + written +
                              ".\n1 rom(s) passed over: 1 marked as not dumped (nodump).\n");
    result = RunCli({"--home", folder.Path(), "formats"});
    EXPECT_EQ(result.out, "Maker - Console / Handheld\t.xyz\tMaker - Console _ Handheld.romdata\n");

    // A DAT that does not parse names its line and writes nothing, not even over the old file.
    const std::string broken = folder.Write(
        "b.dat",
        "<datafile>\n <game name=\"G\">\n  <rom name=\"a.xyz\" crc=\"1\"/>\n </game>\n</datafile>");
    result = RunCli({"--home", folder.Path(), "import-dat", broken, "--out", written});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("line 3: crc is not eight hexadecimal digits"), std::string::npos)
        << result.err;
    EXPECT_EQ(ReadBytes(written),
              "!Maker - Console / Handheld\r\n!.xyz\r\nCBF43926   G & H (World)\r\n");
}
