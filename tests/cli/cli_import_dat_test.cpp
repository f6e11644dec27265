/*
 * Imports DAT files of several forms with import-dat and checks the database text that comes out,
 * byte for byte in most cases, along with the summary or error on standard error. Each test writes
 * its DAT or zip into a TempFolder that also serves as --home, so the new database lands there
 * unless --out names another place. The failing imports are mostly aimed at a database that
 * already exists, because reading it back afterwards is what shows that nothing was written.
 * Several tests build on files left by their earlier runs, so the order of the runs matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_run.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"

TEST(CliImportDat, ReadsLogiqxXmlSaysWhatItPassedOverAndABrokenDatWritesNothing)
{
    TempFolder folder;
    // The DAT packs several cases together: a slash in the header name, an escaped ampersand, a
    // CRC in lower case and a rom without any CRC that is marked nodump. The DTD it refers to is
    // not in the folder, so the import must do without it.
    const std::string dat = folder.Write(
        "t.dat",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile SYSTEM \"datafile.dtd\">\n<datafile>\n"
        " <header><name>Maker - Console / Handheld</name></header>\n"
        " <game name=\"G\"><rom name=\"G &amp; H (World).xyz\" size=\"9\" crc=\"cbf43926\"/>"
        "<rom name=\"G (Track 2).xyz\" size=\"9\" status=\"nodump\"/></game>\n</datafile>\n");
    CliResult result = RunCli({"--home", folder.Path(), "import-dat", dat});
    ASSERT_EQ(result.status, 0) << result.err;
    // A slash would split the file name into folders, so it becomes an underscore there. The first
    // line of the database keeps the slash, and formats shows that name.
    const std::string written = folder.Path() + "Maker - Console _ Handheld.romdata";
    // The extension moves from the rom's name to the second line, the CRC is written in capitals,
    // and the size goes on a line of its own that belongs to the record above it.
    EXPECT_EQ(ReadBytes(written),
              "!Maker - Console / Handheld\r\n!.xyz\r\nCBF43926   G & H (World)\r\n!+size=9\r\n");
    // The count in brackets is 0 although the rom has a size, because it takes a size together
    // with a SHA-1 or MD5. The nodump rom is counted as passed over and not as a record.
    EXPECT_EQ(result.err, "1 record(s) written to " + written +
                              ".\nIdentified by CRC-32: 1 (0 with a size and a SHA-1 or MD5 to "
                              "verify); by SHA-1: 0; by MD5: 0.\n1 rom(s) passed over: 1 marked as "
                              "not dumped (nodump).\n");
    result = RunCli({"--home", folder.Path(), "formats"});
    EXPECT_EQ(result.out, "Maker - Console / Handheld\t.xyz\tMaker - Console _ Handheld.romdata\n");

    // A DAT that does not parse names its line and writes nothing, not even over the old file.
    const std::string broken = folder.Write(
        "b.dat",
        "<datafile>\n <game name=\"G\">\n  <rom name=\"a.xyz\" crc=\"1\"/>\n </game>\n</datafile>");
    // With --out aimed at the database written above, even a write that was begun and then
    // abandoned would show in the comparison that follows.
    result = RunCli({"--home", folder.Path(), "import-dat", broken, "--out", written});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("line 3: crc is not eight hexadecimal digits"), std::string::npos)
        << result.err;
    EXPECT_EQ(ReadBytes(written),
              "!Maker - Console / Handheld\r\n!.xyz\r\nCBF43926   G & H (World)\r\n!+size=9\r\n");
}

// A DAT whose roms carry no CRC, SHA-1 or MD5 gives no record: it is refused, and the database
// it was to replace stays as it was.
TEST(CliImportDat, ADatWithoutARecordIsAnErrorAndWritesNothing)
{
    TempFolder folder;
    // With --name One the import's target is One.romdata in the home folder, so this file is the
    // one a wrong write would replace.
    const std::string database = folder.Write("One.romdata", "!One\r\n!.xyz\r\nCBF43926   G\r\n");
    const std::string dat =
        folder.Write("headerless.dat", "game (\n name \"g\"\n rom ( name \"g.xyz\" size 1 )\n)\n");
    // The DAT stands after the flag and its value here, while the first test puts it before them;
    // both orders are accepted.
    const CliResult result = RunCli({"--home", folder.Path(), "import-dat", "--name", "One", dat});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "romsift-cli: " + dat + ": no rom in this DAT has a CRC-32, SHA-1 or MD5\n");
    EXPECT_EQ(ReadBytes(database), "!One\r\n!.xyz\r\nCBF43926   G\r\n");
}

// The zip a DAT group hands out is read as the DAT it holds; games that share a rom give one
// record, and the summary says how many were merged.
TEST(CliImportDat, AZippedDatIsReadAndSharedRomsAreOneRecord)
{
    TempFolder folder;
    // The rom named Shared has the same CRC and the same name in both packs, and both of these
    // must agree for two roms to be merged.
    const std::string dat =
        "clrmamepro (\n name \"Maker - Console\"\n)\n"
        "game (\n name \"Pack 1\"\n rom ( name \"Shared (World).xyz\" size 9 crc cbf43926 )\n)\n"
        "game (\n name \"Pack 2\"\n rom ( name \"Shared (World).xyz\" size 9 crc cbf43926 )\n"
        " rom ( name \"Own (World).xyz\" size 9 crc 11111111 )\n)\n";
    // The date in the zip's name must not reach the database: its name is Maker - Console, as
    // inside the zip.
    const std::string zip = folder.Write("Maker - Console (20240101).zip",
                                         MakeZipBytes({{"Maker - Console.dat", dat}}));
    CliResult result = RunCli({"--home", folder.Path(), "import-dat", zip});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string written = folder.Path() + "Maker - Console.romdata";
    // Three rom lines become two records. They keep the order in which they first appear, so
    // CBF43926 stays ahead of 11111111.
    EXPECT_EQ(ReadBytes(written),
              "!Maker - Console\r\n!.xyz\r\nCBF43926   Shared (World)\r\n!+size=9\r\n"
              "11111111   Own (World)\r\n!+size=9\r\n");
    EXPECT_EQ(result.err, "2 record(s) written to " + written +
                              ".\nIdentified by CRC-32: 2 (0 with a size and a SHA-1 or MD5 to "
                              "verify); by SHA-1: 0; by MD5: 0.\n1 repeated record(s) (the same "
                              "CRC-32 and name) merged.\n");

    // With two DATs and neither --dat nor --all the program does not choose. It lists the entries
    // so that the user can copy one of the names.
    const std::string two = folder.Write(
        "two.zip", MakeZipBytes({{"Maker - Console.dat", dat}, {"Maker - Other.xml", dat}}));
    result = RunCli({"--home", folder.Path(), "import-dat", two, "--out", written});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "romsift-cli: " + two +
                              ": the zip holds 2 DAT files; import one with --dat ENTRY, or all "
                              "with --all:\nMaker - Console.dat\nMaker - Other.xml\n");
}

// A group's daily pack is a zip of many DATs: one is imported by its name in the zip, or all of
// them, each a format named after its DAT; one that fails does not stop the others.
TEST(CliImportDat, AZipOfDatsImportsOneOrAll)
{
    TempFolder folder;
    const std::string one =
        "clrmamepro (\n name \"Maker - One\"\n)\n"
        "game (\n name \"A\"\n rom ( name \"A (World).one\" size 9 crc cbf43926 )\n)\n";
    // This DAT has no header and its rom no size, so the name must come from elsewhere and the
    // record is written without a size line.
    const std::string nameless = "game (\n name \"B\"\n rom ( name \"B.two\" crc 11111111 )\n)\n";
    const std::string pack = folder.Write("pack.zip", MakeZipBytes({{"One.dat", one},
                                                                    {"readme.txt", "about"},
                                                                    {"sub/Two.dat", nameless},
                                                                    {"Broken.xml", "<datafile>"}}));
    // The entry is given with its folder, just as the zip stores it, and --name supplies the name
    // this DAT lacks.
    CliResult result = RunCli(
        {"--home", folder.Path(), "import-dat", pack, "--dat", "sub/Two.dat", "--name", "Second"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadBytes(folder.Path() + "Second.romdata"), "!Second\r\n!.two\r\n11111111   B\r\n");

    result = RunCli({"--home", folder.Path(), "import-dat", pack, "--dat", "Three.dat"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "romsift-cli: " + pack + ": the zip holds no DAT named Three.dat\n");

    // Broken.xml turns the status to 1, yet both sound DATs must have been written. The text file
    // is not taken for a DAT.
    result = RunCli({"--home", folder.Path(), "import-dat", pack, "--all"});
    EXPECT_EQ(result.status, 1) << "one of the DATs is broken";
    EXPECT_EQ(ReadBytes(folder.Path() + "Maker - One.romdata"),
              "!Maker - One\r\n!.one\r\nCBF43926   A (World)\r\n!+size=9\r\n");
    EXPECT_EQ(ReadBytes(folder.Path() + "Two.romdata"), "!Two\r\n!.two\r\n11111111   B\r\n")
        << "a DAT without a name of its own is named after its file";
    // The message gives the zip, the entry and then the line, since a line number alone would not
    // tell which DAT in the pack is meant.
    EXPECT_NE(result.err.find(pack + ": Broken.xml: line 1: "), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "Broken.romdata"));

    // One name cannot serve several databases, so --name together with --all is a usage error and
    // gets 2 instead of 1.
    result = RunCli({"--home", folder.Path(), "import-dat", pack, "--all", "--name", "X"});
    EXPECT_EQ(result.status, 2);
    // Two.romdata was left by the --all run above, so this is a file that exists and opens but is
    // not a zip.
    result =
        RunCli({"--home", folder.Path(), "import-dat", folder.Path() + "Two.romdata", "--all"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("is no zip of DATs"), std::string::npos) << result.err;
}

// Each form beyond the two classic ones imports from the command line; a broken one names its
// line and writes nothing, not even over the old file.
TEST(CliImportDat, EveryFormImportsAndABrokenOneWritesNothing)
{
    TempFolder folder;
    const std::string sha256(64, 'e');
    // Each pair holds a sound DAT and a broken one of the same form. The breaks are a CRC of seven
    // digits, a game with nothing to name it by, a rom tag that is never closed and a CRC of two
    // digits.
    const std::pair<std::string, std::string> forms[] = {
        {sha256 + "\tpack/G (World).xyz\t\t\tcbf43926\n",
         sha256 + "\tpack/G (World).xyz\t\t\tcbf4392\n"},
        {"game (\n comment \"G (World)\"\n rom ( crc cbf43926 )\n)\n",
         "game (\n rom ( crc cbf43926 )\n)\n"},
        {"<softwarelist name=\"x\"><software name=\"G (World)\"><part name=\"p\">"
         "<dataarea name=\"rom\"><rom name=\"g.xyz\" crc=\"cbf43926\"/></dataarea></part>"
         "</software></softwarelist>",
         "<softwarelist name=\"x\">\n<software name=\"G (World)\"><part name=\"p\">"
         "<dataarea name=\"rom\"><rom name=\"g.xyz\" crc=\"cbf43926\"></dataarea></part>"
         "</software></softwarelist>"},
        {"<mame><machine name=\"G (World)\"><rom name=\"g.xyz\" crc=\"cbf43926\"/></machine>"
         "</mame>",
         "<mame>\n<machine name=\"G (World)\"><rom name=\"g.xyz\" crc=\"12\"/></machine>"
         "</mame>"},
    };
    const std::string written = folder.Path() + "G.romdata";
    for (const auto& [good, broken] : forms) {
        // Without this the database of the form before could stand in for one that was not
        // written. On the first pass there is no file yet, and remove then just returns false.
        std::filesystem::remove(written);
        CliResult result =
            RunCli({"--home", folder.Path(), "import-dat", folder.Write("good.dat", good), "--name",
                    "G", "--out", written});
        ASSERT_EQ(result.status, 0) << good << result.err;
        const std::string database = ReadBytes(written);
        // Every form must arrive at the same record by its own way: the file name without its
        // folder, the comment, or the name of the software or machine instead of the rom's g.xyz.
        EXPECT_NE(database.find("CBF43926   G (World)\r\n"), std::string::npos) << database;

        // The broken DAT goes to the same target as the sound one, so the text read before serves
        // as the measure for an untouched file.
        result = RunCli({"--home", folder.Path(), "import-dat", folder.Write("broken.dat", broken),
                         "--name", "G", "--out", written});
        EXPECT_EQ(result.status, 1) << broken;
        EXPECT_NE(result.err.find(": line "), std::string::npos) << result.err;
        EXPECT_EQ(ReadBytes(written), database) << broken;
    }
}
