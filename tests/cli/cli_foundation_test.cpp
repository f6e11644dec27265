/*
 * Runs the command-line program through RunCli and compares its exit status, standard output and
 * standard error with what a user should get from formats, crc, import-dat, zipinfo and the help.
 * In these tests status 0 stands for success, 1 for work that failed on its files and 2 for a
 * command line that was wrong. A test that needs files writes them into a TempFolder of its own,
 * and passes that folder with --home where the databases must come from there and not from the
 * shipped set. Text that has to match to the byte is compared whole, while longer messages are
 * only searched for the part that matters.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "ops/operation.h"
#include "support/cli_run.h"
#include "support/database_text.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"

// The 23 shipped formats, sorted as the selector sorts its items: by the item text, whose display
// name stands in double quotes, so "Game Boy Advance" comes before "Game Boy".
TEST(CliFoundation, FormatsListsShippedDatabasesInSelectorOrder)
{
    const CliResult result = RunCli({"formats"});
    EXPECT_EQ(result.status, 0);
    // A space (0x20) sorts before the closing quote (0x22), which puts the longer of two names
    // with the same start first. NES comes after both Neo Geo entries, so case is ignored: by
    // plain byte order its capital E would put it before them.
    EXPECT_EQ(result.out,
              "32X\t.32x\t32X.romdata\n"
              "Atari 2600\t.a26.bin.wav\tAtari 2600.romdata\n"
              "Atari 7800\t.a78.bin\tAtari 7800.romdata\n"
              "ColecoVision\t.col\tColecoVision.romdata\n"
              "Famicom Disk System\t.fds.qd\tFamicom Disk System.romdata\n"
              "Game Boy Advance\t.gba\tGame Boy Advance.romdata\n"
              "Game Boy Color\t.gbc\tGame Boy Color.romdata\n"
              "Game Boy\t.gb\tGame Boy.romdata\n"
              "Game Gear\t.gg.sms\tGame Gear.romdata\n"
              "Lynx\t.bll.lnx.lyx\tLynx.romdata\n"
              "Master System\t.sms\tMaster System.romdata\n"
              "Mega Drive\t.md.bin\tMega Drive.romdata\n"
              "Neo Geo Pocket Color\t.ngc\tNeo Geo Pocket Color.romdata\n"
              "Neo Geo Pocket\t.ngp\tNeo Geo Pocket.romdata\n"
              "NES\t.nes.bin\tNES.romdata\n"
              "Nintendo 64\t.z64.v64.bin.sm.cmd\tNintendo 64.romdata\n"
              "PC Engine\t.pce\tPC Engine.romdata\n"
              "Pico\t.md\tPico.romdata\n"
              "SG-1000\t.sg.sf\tSG-1000.romdata\n"
              "SNES\t.sfc.bin\tSNES.romdata\n"
              "Virtual Boy\t.vb\tVirtual Boy.romdata\n"
              "WonderSwan Color\t.wsc\tWonderSwan Color.romdata\n"
              "WonderSwan\t.ws\tWonderSwan.romdata\n");
}

// The files are read on two threads; the output keeps their order, and a file that cannot be
// read gets "*" with its reason on standard error.
TEST(CliFoundation, CrcPrintsTextInOrderAndFailsForUnreadableFiles)
{
    TempFolder folder;
    std::vector<std::string> words = {"crc"};
    std::string expected;
    for (int i = 0; i < 12; ++i) {
        // The first file is empty and the last holds 11000 bytes, so the empty input is covered
        // and the reads differ in length. Each file repeats another letter, for example 3000 times
        // 'd' for i = 3, so a line under the wrong name shows up as a wrong CRC.
        const std::string bytes(static_cast<size_t>(i) * 1000, static_cast<char>('a' + i));
        words.push_back(folder.Write(std::to_string(i) + ".bin", bytes));
        expected += CrcOf(bytes) + "\t" + words.back() + "\n";
    }
    // CBF43926 is the well-known CRC-32 of the text 123456789. As a literal it checks the program
    // against a fixed value and not only against the helper CrcOf.
    const std::string check = folder.Write("check.bin", "123456789");
    words.push_back(check);
    expected += "CBF43926\t" + check + "\n";
    CliResult result = RunCli(words);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");

    // The readable file stands between a missing one and a folder, so the test shows that a
    // failure neither stops the files after it nor moves their lines. One failure is enough for
    // status 1.
    result = RunCli({"crc", folder.Path() + "missing", check, folder.Path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "*\t" + folder.Path() + "missing\nCBF43926\t" + check + "\n*\t" +
                              folder.Path() + "\n");
    EXPECT_EQ(result.err, "romsift-cli crc: " + folder.Path() +
                              "missing: No such file or directory\nromsift-cli crc: " +
                              folder.Path() + ": Is a directory\n");
}

TEST(CliFoundation, BadInputGetsOneLineAndExitStatus)
{
    TempFolder folder;
    const std::string zip = folder.Write("a.zip", MakeZipBytes({{"a.md", "123456789"}}));
    // Status 2 goes with a command line that is wrong in itself, status 1 with a sound one whose
    // file cannot be opened. The first case passes no words at all.
    const struct {
        std::vector<std::string> words;
        int status;
        const char* errorPart;
    } cases[] = {
        {{}, 2, "usage"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"crc"}, 2, "needs at least one FILE"},
        {{"zipinfo", zip}, 2, "--format NAME is required"},
        {{"zipinfo", "--format", "Nope", zip}, 2, "no format named \"Nope\""},
        {{"zipinfo", "--format", "Mega Drive", folder.Path() + "gone.zip"}, 1, "File not found"},
        {{"import-dat", folder.Path() + "none.dat"}, 1, "Cannot open file"},
        {{"crc", "--bogus", zip}, 2, "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCli(c.words);
        EXPECT_EQ(result.status, c.status) << result.err;
        // Only a part of the message is searched for, so the text around it may change without
        // breaking the case.
        EXPECT_NE(result.err.find(c.errorPart), std::string::npos) << result.err;
    }
}

TEST(CliFoundation, ImportDatWritesADatabaseTheProgramLists)
{
    TempFolder folder;
    // Size 9 and CBF43926 belong to the text 123456789, which the zip further down holds.
    const std::string dat =
        folder.Write("t.dat",
                     "clrmamepro (\n name \"Maker - Console\"\n)\ngame (\n name \"G\"\n"
                     " rom ( name \"G (World).xyz\" size 9 crc CBF43926 )\n)\n");
    CliResult result = RunCli({"--home", folder.Path(), "import-dat", dat, "--name", "Console"});
    ASSERT_EQ(result.status, 0) << result.err;
    result = RunCli({"--home", folder.Path(), "formats"});
    // The whole output is one line: with --home the shipped databases are not listed. The name
    // given with --name replaces the one in the DAT's header, both as the display name and as the
    // file name.
    EXPECT_EQ(result.out, "Console\t.xyz\tConsole.romdata\n");
    // The entry's extension is in capitals and the format is asked for in lower case, so both must
    // be matched without regard to case. The name is printed as the zip has it.
    const std::string rom = folder.Write("G.zip", MakeZipBytes({{"G (World).XYZ", "123456789"}}));
    result = RunCli({"--home", folder.Path(), "zipinfo", "--format", "console", rom});
    EXPECT_EQ(result.out, "CBF43926\t9\tG (World).XYZ\t" + rom + "\n");

    // ZZ is no hexadecimal number and stands on the second line of the text, which the message has
    // to name.
    const std::string broken = folder.Write("b.dat", "game (\n rom ( name \"x\" crc ZZ )\n)\n");
    result = RunCli({"import-dat", broken, "--out", folder.Path() + "b.romdata"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("line 2"), std::string::npos) << result.err;
}

TEST(CliFoundation, HelpNamesEveryBuiltOperationAndEachCommandTakesTheFlagsItsLineShows)
{
    const CliResult help = RunCli({"--help"});
    ASSERT_EQ(help.status, 0);
    std::istringstream lines(help.out);
    std::string line;
    // The first line of the help names no command, so it is read and dropped; in the lines after
    // it the first word is taken as the command.
    std::getline(lines, line);
    std::vector<std::string> commands;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        commands.push_back(command);
        // The class takes in the dash, so a flag such as --to-trash is found whole and not cut at
        // its second part.
        const std::regex flag("--[a-z-]+");
        for (auto it = std::sregex_iterator(line.begin(), line.end(), flag);
             it != std::sregex_iterator(); ++it) {
            // A value flag takes the word after it; a switch leaves it as an operand. The
            // command then fails for want of something else, never for the flag itself.
            const CliResult result = RunCli({command, it->str(), "x"});
            EXPECT_EQ(result.err.find("unknown option"), std::string::npos)
                << command << ' ' << it->str() << ": " << result.err;
        }
    }
    // The other direction: an operation that can run must have its line in the help. One without a
    // run function is left out, as there is nothing to call.
    for (const Operation& operation : Operations()) {
        if (!operation.run) continue;
        EXPECT_NE(std::find(commands.begin(), commands.end(), operation.cliName), commands.end())
            << operation.cliName;
    }
}
