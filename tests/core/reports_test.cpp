/*
 * Checks the reports on a scanned folder, the exported fixdat and the rom properties against texts
 * written out by hand. A ScanFixture takes a small database text; the session's rom list is then
 * filled with made-up rows or by a real scan, and a report is built from the two together.
 * Functions that return a ReportText have their text compared, while the Show functions run
 * through the test host, whose recorded boxes, reports and progress tell what a user would have
 * seen. Several tests then change the session and build the report again, so the order of steps
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <new>

#include "platform/time_text.h"
#include "reports/missing_fixdat.h"
#include "reports/report_text.h"
#include "reports/results_summary.h"
#include "reports/rom_properties.h"
#include "reports/wanted_list.h"
#include "romdb/dat_import.h"
#include "romdb/rom_type.h"
#include "scan/scan_selected_folder.h"
#include "support/scan_fixture.h"
#include "support/shell_command.h"
#include "support/zip_bytes.h"
#include "text/text_format.h"
#include "zip/rom_digester.h"

namespace {

// Database records: count records of the type code, CRCs numbered from first.
std::string Records(int count, char code, int first)
{
    // The number is the CRC in hex and the name in decimal: Records(1, 'E', 10) gives "0000000A E
    // Rom 10". Ranges used in one database must not overlap, or two records would share a CRC.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += FormatText("%08X %c Rom %d\r\n", first + i, code, first + i);
    return text;
}

void AddRows(Session& session, int count, int kind, const std::string& location = "/roms/x.aaa")
{
    // The rows share one CRC and name a made-up path. That is enough where a report counts by
    // kind, but not for unknown roms, whose files are opened for their size; the test that lists
    // those makes real files.
    for (int i = 0; i < count; ++i)
        session.romList.Add(
            RomRow{"Name", location, "x.aaa", "00000000", TypeNameOfKind(kind), kind, false});
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Text after the last line feed never reaches the vector: "a\nb" yields just "a" and leaves
    // start at 2, which the check after the loop catches.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with a line feed";
    return lines;
}

}  // namespace

TEST(ResultsReport, LaidOutExampleLineForLine)
{
    ScanFixture f("!Master System\r\n!.sms\r\n" + Records(300, ' ', 0) + Records(80, 'H', 1000) +
                      Records(25, 'B', 2000),
                  "Master System", ".sms");
    // Rows 5 + 2 make the total of 7, and the duplicate is told apart on its own line. The good
    // roms known are 300 + 80 = 380; the 25 B records are the bad ones.
    AddRows(f.session, 5, kKindGoodDump);
    AddRows(f.session, 2, kKindHack);
    AddRows(f.session, 1, kKindDuplicate);
    f.session.totalScanTimeMs = 1500;
    const ReportText report = ResultsReport(f.session);
    EXPECT_EQ(report.caption, "Results");
    EXPECT_EQ(Lines(report.text),
              (std::vector<std::string>{
                  "Master System results",
                  "",
                  "You have:",
                  "",
                  "Commercial roms:\t5\tof 300",
                  "Hacks:\t\t\t2\tof 80",
                  "Total:\t\t\t7\t(7 \"good\" and 0 \"bad\")",
                  "",
                  "You have 1 duplicate roms.",
                  "",
                  "This program knows about 380 \"good\" roms and 25 \"bad\" ones.",
                  "",
                  "Total scan time for this format: 1.500s",
              }));
}

TEST(ResultsReport, CategoriesTotalsAndUnknownRoms)
{
    // Six records, of which the report knows 3 good (two I, one G) and 1 bad (the E). The one with
    // the code x and the bare CRC without a name count on neither side.
    ScanFixture f("!Test format\r\n!.aaa.bbb\r\n" + Records(2, 'I', 0) + Records(1, 'E', 10) +
                  Records(1, 'G', 20) + Records(1, 'x', 30) + "00000040\r\n");
    const std::string unknownPlain = f.Rom("u.aaa", "12345");
    // The report must give 7, the size of in.bbb inside the archive, and not the size of the
    // archive.
    const std::string unknownZip = f.Rom("u.zip", MakeZipBytes({{"in.bbb", "1234567"}}));
    // Good are the 3 BIOSes and the header/name hack, bad the unfixable dump and the wrong
    // extension: 4 + 2 = 6. The two unknown roms stay out of the total.
    AddRows(f.session, 1, kKindUnfixableBadDump);
    AddRows(f.session, 3, kKindBios);
    AddRows(f.session, 1, kKindWrongExtension);
    AddRows(f.session, 1, kKindHeaderNameHack);
    f.session.romList.Add(
        RomRow{"Unknown rom", unknownPlain, "u.aaa", "CB6D1E5F", "Unknown", kKindUnknown, false});
    f.session.romList.Add(
        RomRow{"Unknown rom", unknownZip, "u.zip", "0A0B0C0D", "Unknown", kKindUnknown, false});
    const auto lines = Lines(ResultsReport(f.session).text);
    const std::vector<std::string> expected = {
        "Test format results",
        "",
        "You have:",
        "",
        "Hacks:\t\t\t1\tof 1",  // the header/name hack, counted with the hacks as its code G is
        "BIOSes:\t\t3",
        "Bad dumps:\t\t1\t(0 fixable)",
        "Wrong extension:\t1",
        "Total:\t\t\t6\t(4 \"good\" and 2 \"bad\")",
        "",
        "This program knows about 3 \"good\" roms and 1 \"bad\" ones.",
        "",
        "Total scan time for this format: 0.000s",
        "",
        "You have 2 unknown roms! I would be extremely grateful if you'd email me either:",
        "- the rom files (I would be willing to give you roms in return), or",
        "- their details.",
        "See section 7.1 in readme.txt for more information.",
        "Please make sure you have the latest version, too.",
        "",
        "CB6D1E5F " + unknownPlain + " 5",
        "0A0B0C0D " + unknownZip + " 7",
    };
    EXPECT_EQ(lines, expected);

    // A format nobody keeps a list for never lists its unknown roms one by one.
    f.session.currentFormat.displayName = "[Other]";
    const auto bracketed = Lines(ResultsReport(f.session).text);
    EXPECT_EQ(bracketed.back(),
              "You have 2 unknown roms... but they're for a system I'm not maintaining a list for. "
              "If you think you can maintain the list for this format then please email me.");
    // The eight lines from "You have 2 unknown roms!" to the last file give way to a single one,
    // hence 7 fewer.
    EXPECT_EQ(bracketed.size(), expected.size() - 7);
}

TEST(ResultsReport, HomebrewTranslationHeaderedAndOverdumpLinesWithTheirTotals)
{
    // Each category counted from its own codes: a count in the wrong category shows at once.
    ScanFixture f("!Test format\r\n!.aaa\r\n" + Records(4, 'D', 0) + Records(3, 'T', 10) +
                  Records(2, 'F', 20) + Records(5, 'O', 30) + Records(6, 'B', 40));
    // Homebrew and translations are the good ones (1 + 2 = 3), the headered rom, the overdumps and
    // the bad dump the others (1 + 3 + 1 = 5). The known roms split the same way: 4 + 3 = 7 and 2
    // + 5 + 6 = 13.
    AddRows(f.session, 1, kKindHomebrew);
    AddRows(f.session, 2, kKindTranslation);
    AddRows(f.session, 1, kKindHeadFootered);
    AddRows(f.session, 3, kKindOverdump);
    AddRows(f.session, 1, kKindFixableBadDump);
    EXPECT_EQ(Lines(ResultsReport(f.session).text),
              (std::vector<std::string>{
                  "Test format results",
                  "",
                  "You have:",
                  "",
                  "Homebrew/demos:\t1\tof 4",
                  "Translations:\t\t2\tof 3",
                  "Headered/footered:\t1",
                  "Overdumps:\t\t3",
                  "Bad dumps:\t\t1\t(1 fixable)",
                  "Total:\t\t\t8\t(3 \"good\" and 5 \"bad\")",
                  "",
                  "This program knows about 7 \"good\" roms and 13 \"bad\" ones.",
                  "",
                  "Total scan time for this format: 0.000s",
              }));
}

TEST(ResultsReport, AnyErrorAbandonsTheReportAndIsShown)
{
    TestHost host;
    // The return type has to be written out: from a body that only throws, the compiler would
    // deduce void.
    ShowReportOrError(host, []() -> ReportText { throw std::bad_alloc(); });
    EXPECT_TRUE(host.reports.empty());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Out of memory");
    EXPECT_EQ(host.boxes[0].caption, "Error!");
    // The one recorded position is the reset to 0, so no half-full bar stays behind the error box.
    EXPECT_EQ(host.progressPositions, std::vector<int>{0});
}

TEST(ResultsReport, EmptyListAndVanishedUnknownRom)
{
    ScanFixture f("!Test format\r\n!.aaa\r\n");
    // A category without rows gets no line, even when the database has records of it, as with the
    // 25 bad dumps of the first test. Here just the total is left.
    EXPECT_EQ(
        Lines(ResultsReport(f.session).text),
        (std::vector<std::string>{"Test format results", "", "You have:", "",
                                  "Total:\t\t\t0\t(0 \"good\" and 0 \"bad\")", "",
                                  "This program knows about 0 \"good\" roms and 0 \"bad\" ones.",
                                  "", "Total scan time for this format: 0.000s"}));

    // The report opens the file of an unknown rom to give its size, so one missing file stops the
    // whole summary.
    f.session.romList.Add(RomRow{"Unknown rom", f.roms.Path() + "gone.aaa", "gone.aaa", "12345678",
                                 "Unknown", kKindUnknown, false});
    ShowResults(f.session, f.host);
    EXPECT_TRUE(f.host.reports.empty()) << "the summary is abandoned";
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].text, "File not found");
    EXPECT_EQ(f.host.boxes[0].icon, Host::Icon::Error);
}

TEST(ResultsReport, ShownAfterAScanWhenAsked)
{
    ScanFixture f("!Test format\r\n!.aaa\r\n11111111   Good\r\n");
    f.Rom("a.aaa", BytesWithCrc(0x11111111));
    f.session.options.showResultsOnScan = true;
    const ScanOutcome outcome = ScanSelectedFolder(f.session, f.host, f.roms.Path());
    ASSERT_EQ(outcome, ScanOutcome::Done);
    EXPECT_TRUE(f.host.reports.empty()) << "the scan itself shows no report";
    // The caller passes the scan's outcome on; the option set above shows nothing until this call
    // is made.
    ShowResultsAfterScan(f.session, f.host, outcome);
    ASSERT_EQ(f.host.reports.size(), 1u);
    EXPECT_EQ(f.host.reports[0].caption, "Results");
    EXPECT_NE(f.host.reports[0].text.find("Commercial roms:\t1\tof 1\n"), std::string::npos);
    EXPECT_EQ(f.host.calls.back(), "showReport: Results") << "after the beep";
}

namespace {

// beta stands before Alpha and starts in lower case: the expected lists put it between Alpha and
// Broken, which a sort by byte values would not do, as it sets lower case after upper. The last
// record has no name and appears in neither list.
const char kWantedDatabase[] =
    "!Test format\r\n!.aaa\r\n"
    "11111111   Have This\r\n"
    "22222222   beta Missing\r\n"
    "33333333   Alpha Missing\r\n"
    "44444444 T Translated\r\n"
    "55555555 B Broken\r\n"
    "66666666 V Very Broken\r\n"
    "77777777 \r\n";

const std::string kWantedHeader =
    "The following roms were not found.\n\nNotes:\n"
    "- Bad dumps, overdumps, headered and footered roms and roms with the wrong extension have "
    "been "
    "omitted, since there is no good reason to want them - only evil reasons.\n"
    "- BIOSes and demos have also been omitted.\n"
    "- Hacks have also been omitted because they are almost all completely pointless.\n"
    "- If a name ends in [Translation] then... well, you can figure that out yourself.\n"
    "- Note that there are unreleased roms listed here, so don't be surprised if you can't find "
    "them "
    "online.\n"
    "- Variants ([A]/[B]) are also listed, because I can't easily exclude them. If you have one "
    "variant then there's no reason to look for the other.\n"
    "- If you have any headered, footered, overdumped or bad dumps, you should fix them to reduce "
    "the "
    "size of this list.\n\n";

// A row found with the CRC, as a scan lists it.
void Found(Session& session, const std::string& crc)
{
    session.romList.Add(RomRow{"Found", "/roms/" + crc + ".aaa", crc + ".aaa", crc, "Good dump",
                               kKindGoodDump, false});
}

}  // namespace

TEST(WantedList, ListsMissingRomsWithAndWithoutTheSecretNumber)
{
    ScanFixture f(kWantedDatabase);
    Found(f.session, "11111111");
    const ReportText plain = WantedListReport(f.session, f.host);
    EXPECT_EQ(plain.caption, "What-you-don't-have listing");
    // Four of the seven records are left out: the one found, B and V as bad dumps, and the
    // nameless one.
    EXPECT_EQ(plain.text,
              kWantedHeader +
                  "- Alpha Missing\n"
                  "- beta Missing\n"
                  "- Translated [Translation]\n"
                  "\nTotal: 3 roms.\nRemember, collecting bad roms and variants is evil!\n");
    EXPECT_EQ(f.host.statusTexts, std::vector<std::string>{"Comparing lists..."});
    EXPECT_EQ(f.host.progressRanges, std::vector<int>{6});
    EXPECT_EQ(f.host.progressPositions.back(), 0);

    // Lets the B and V records in, marked as bad, which takes the total from 3 to 5, and adds the
    // closing line.
    f.session.secretNumberKnown = true;
    EXPECT_EQ(WantedListReport(f.session, f.host).text,
              kWantedHeader +
                  "- Alpha Missing\n"
                  "- beta Missing\n"
                  "- Broken [*Bad]\n"
                  "- Translated [Translation]\n"
                  "- Very Broken [*V bad]\n"
                  "\nTotal: 5 roms.\nRemember, collecting bad roms and variants is evil!\n"
                  "(Secret number known)\n");
}

TEST(WantedList, CongratulatesWhenNothingIsMissing)
{
    // The record's CRC is in lower case and the row's in upper, and they must still match. The B
    // record is missing too, but counts only once the secret number is known.
    ScanFixture f("!Test format\r\n!.aaa\r\n0000000a   Have It\r\n22222222 B Bad\r\n");
    Found(f.session, "0000000A");  // found in a zip or plain: the CRC is what counts
    const std::string congratulations =
        "There are no good roms known to this program which you don't have. Congratulations!\n";
    EXPECT_EQ(WantedListReport(f.session, f.host).text, congratulations);
    Found(f.session, "22222222");
    f.session.secretNumberKnown = true;
    EXPECT_EQ(WantedListReport(f.session, f.host).text,
              congratulations + "(Secret number known)\n");
}

namespace {

// A game of three roms, one of them found, and a game of one rom; written as an import writes them.
const char kGamesDatabase[] =
    "!Test format\r\n!.aaa.bbb\r\n"
    "33333333   Big Game (World) (Track 3)\r\n!+size=3\tgame=Big Game (World)\r\n"
    "11111111   Big Game (World) (Track 1)\r\n!+size=1\tgame=Big Game (World)\r\n"
    "22222222   Big Game (World) (Track 2)\r\n!+size=2\tsha1="
    "88d8c1f56f06ec76be285c29f41322a748f7c4db\tmd5=b2ac0c7755e0d6ba0a737861ee190a53\t"
    "game=Big Game (World)\r\n"
    "44444444   Solo & Co <Rev 1>\r\n!+size=4\r\n";

}  // namespace

// A game of several roms is one line that says how many of its roms were found; a game of one
// rom reads as before. The fixdat names the missing roms, game by game, and imports back.
TEST(WantedList, GamesOfSeveralRomsAndTheirFixdat)
{
    ScanFixture f(kGamesDatabase);
    Found(f.session, "22222222");
    // The total counts lines, not roms: three roms are missing, but the two tracks of Big Game
    // make up one line.
    EXPECT_EQ(WantedListReport(f.session, f.host).text,
              kWantedHeader +
                  "- Big Game (World): 1 of 3 roms\n"
                  "- Solo & Co <Rev 1>\n"
                  "\nTotal: 2 roms.\nRemember, collecting bad roms and variants is evil!\n");

    const std::string results = ResultsReport(f.session).text;
    EXPECT_NE(results.find("\nGames of several roms that you have in part:\n"
                           "Big Game (World): 1 of 3 roms\n\nThis program knows about"),
              std::string::npos)
        << results;

    const std::string path = f.home.Path() + "missing.dat";
    // Returns the number of games written, not of roms: tracks 1 and 3 belong to one game and Solo
    // is the other.
    EXPECT_EQ(SaveMissingFixdat(f.session, f.host, path), 2);
    const std::string fixdat = ReadBytes(path);
    EXPECT_NE(fixdat.find("<name>Test format (fixdat)</name>"), std::string::npos) << fixdat;
    EXPECT_NE(fixdat.find("<comment>fixdat</comment>"), std::string::npos) << fixdat;
    EXPECT_NE(fixdat.find("<date>" + LocalIsoDateText() + "</date>"), std::string::npos) << fixdat;
    EXPECT_NE(fixdat.find("<rom name=\"Big Game (World) (Track 1).aaa\" size=\"1\" "
                          "crc=\"11111111\" />"),
              std::string::npos)
        << fixdat;
    EXPECT_EQ(fixdat.find("22222222"), std::string::npos) << "found, so not in the fixdat";
    // The & and the < in "Solo & Co <Rev 1>" must be escaped in the file; written as they are,
    // they would not be well-formed XML. xmllint has to be installed for this.
    EXPECT_EQ(RunShell("xmllint --noout " + ShellQuote(path)), 0);

    const DatFile back = ParseDat(fixdat);
    // Big Game still has two roms in the fixdat and so keeps its game name; the format's second
    // extension is gone, since the fixdat names its files with .aaa alone.
    EXPECT_EQ(MakeRomdataText(back, "Back"),
              "!Back\r\n!.aaa\r\n"
              "11111111   Big Game (World) (Track 1)\r\n!+size=1\tgame=Big Game (World)\r\n"
              "33333333   Big Game (World) (Track 3)\r\n!+size=3\tgame=Big Game (World)\r\n"
              "44444444   Solo & Co <Rev 1>\r\n!+size=4\r\n");

    // Hashes go with their roms; nothing missing is a fixdat of no game.
    f.session.romList.Clear();
    Found(f.session, "11111111");
    Found(f.session, "33333333");
    Found(f.session, "44444444");
    EXPECT_EQ(SaveMissingFixdat(f.session, f.host, path), 1);
    EXPECT_NE(ReadBytes(path).find("crc=\"22222222\" md5=\"b2ac0c7755e0d6ba0a737861ee190a53\" "
                                   "sha1=\"88d8c1f56f06ec76be285c29f41322a748f7c4db\""),
              std::string::npos)
        << ReadBytes(path);
    // Added to the rows above, not in place of them: now all four are found. The file is written
    // all the same, and replaces the earlier one with a list of no roms.
    Found(f.session, "22222222");
    EXPECT_EQ(SaveMissingFixdat(f.session, f.host, path), 0);
    EXPECT_EQ(ParseDat(ReadBytes(path)).roms.size(), 0u);
}

// A record known by a digest alone is found by the digest its file was found by, in the missing
// list and the results alike; one not found goes into the fixdat with its digest and no CRC.
TEST(WantedList, RecordsKnownByADigestAreFoundByIt)
{
    const std::string have = "a rom we have";
    RomHashes hashes;
    DigestBytes({.sha1 = true}, have.data(), have.size(), hashes);
    // Both records have dashes in place of a CRC, so a match by that column could not tell them
    // apart. The digest of Want It ends in 1 because one of zeros alone is taken as none.
    ScanFixture f(
        "!Test format\r\n!.aaa\r\n--------   Have It\r\n!+size=" + std::to_string(have.size()) +
        "\tsha1=" + HexText(*hashes.sha1) +
        "\tgame=Pair\r\n--------   Want It\r\n!+sha1=" + std::string(39, '0') + "1\tgame=Pair\r\n");
    f.Rom("have.aaa", have);
    // A real scan, since Found lists a row by its CRC and would leave no digest to match.
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    ASSERT_EQ(f.RowTexts().size(), 1u);
    EXPECT_EQ(f.RowTexts()[0].substr(0, 8), "Have It|") << f.RowTexts()[0];
    EXPECT_EQ(WantedListReport(f.session, f.host).text,
              kWantedHeader +
                  "- Pair: 1 of 2 roms\n"
                  "\nTotal: 1 roms.\nRemember, collecting bad roms and variants is evil!\n");
    EXPECT_NE(ResultsReport(f.session).text.find("Pair: 1 of 2 roms"), std::string::npos);

    const std::string path = f.home.Path() + "missing.dat";
    EXPECT_EQ(SaveMissingFixdat(f.session, f.host, path), 1);
    // The record has neither CRC nor size, so neither attribute is written, not even an empty one.
    EXPECT_NE(
        ReadBytes(path).find("<rom name=\"Want It.aaa\" sha1=\"" + std::string(39, '0') + "1\" />"),
        std::string::npos)
        << ReadBytes(path);
    EXPECT_EQ(RunShell("xmllint --noout " + ShellQuote(path)), 0);
}

TEST(RomProperties, LinesAndNotesLabelsByKind)
{
    ScanFixture f(
        "!Test format\r\n!.aaa.bbb\r\n"
        "10000000   Good\tgood notes\r\n"
        "10000001 D Demo\tSomeone\r\n"
        "10000002 H Hack\tThe Original\r\n"
        "10000003 T Trans\tA Team\r\n"
        "10000008 V Broken\tUnfixable\r\n"
        "10000009   No Tab\r\n"
        "10000005 F Headered\tH512\r\n");
    // The CRC finds the record and its notes; the row's own kind picks the label. The two need not
    // agree: the last two cases reuse records that have notes under a kind that shows none.
    const struct {
        const char* crc;
        int kind;
        // Three reasons lead to no line: the record has no tab and so no notes, its fix data is a
        // repair instruction such as H512, or the row is a duplicate or unknown.
        const char* notesLine;  // nullptr: none
    } cases[] = {
        {"10000000", kKindGoodDump, "Notes:\t\tgood notes"},
        {"10000001", kKindHomebrew, "Author/notes:\tSomeone"},
        {"10000002", kKindHack, "Hack of:\tThe Original"},
        {"10000003", kKindTranslation, "Translation by:\tA Team"},
        {"10000008", kKindUnfixableBadDump, "Notes:\t\tUnfixable"},
        {"10000009", kKindGoodDump, nullptr},
        {"10000005", kKindHeadFootered, nullptr},
        {"10000000", kKindDuplicate, nullptr},
        {"10000001", kKindUnknown, nullptr},
    };
    const std::string rom = f.Rom("r.aaa", "123");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crc);
        f.session.romList.Clear();
        f.session.romList.Add(
            RomRow{"The Name", rom, "r.aaa", c.crc, TypeNameOfKind(c.kind), c.kind, true});
        std::vector<std::string> expected = {
            "Filename:\t" + rom, "Size of file:\t3 bytes", std::string("CRC32:\t\t") + c.crc,
            "Type:\t\t" + TypeNameOfKind(c.kind), "Name:\t\tThe Name"};
        if (c.notesLine) expected.push_back(c.notesLine);
        for (const char* separator : {"", "------------------------------------", ""})
            expected.push_back(separator);
        const ReportText report = PropertiesReport(f.session, f.host);
        EXPECT_EQ(report.caption, "Rom properties");
        EXPECT_EQ(Lines(report.text), expected);
    }
}

TEST(RomProperties, ZipRowsSelectionAndTheQuestionAboveFifty)
{
    ScanFixture f("!Test format\r\n!.aaa.bbb\r\n");
    // The rom is the second entry, so the first one cannot simply be taken: readme.txt does not
    // have an extension of the format, and .BBB matches .bbb with case aside.
    const std::string zip =
        f.Rom("z.zip", MakeZipBytes({{"readme.txt", "r"}, {"Inner.BBB", "12345678"}}));
    const std::string plain = f.Rom("p.aaa", "12");
    f.session.romList.Add(RomRow{"Z", zip, "z.zip", "9AE0DAAF", "Good dump", 0, true});
    // The last field is the selection; this row is listed but not selected.
    f.session.romList.Add(RomRow{"P", plain, "p.aaa", "00000000", "Good dump", 0, false});
    ShowProperties(f.session, f.host);
    ASSERT_EQ(f.host.reports.size(), 1u);
    const auto lines = Lines(f.host.reports[0].text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Contains:\tInner.BBB");
    EXPECT_EQ(lines[2], "Size of file:\t8 bytes");
    EXPECT_EQ(f.host.reports[0].text.find(plain), std::string::npos) << "only selected rows";
    EXPECT_EQ(f.host.statusTexts,
              (std::vector<std::string>{"Getting information on files...", ""}));

    // Exactly 50 selected rows run without asking; 51 ask, and No stops.
    f.session.romList.Clear();
    for (int i = 0; i < 50; ++i)
        f.session.romList.Add(RomRow{"P", plain, "p.aaa", "00000000", "", 0, true});
    ShowProperties(f.session, f.host);
    EXPECT_TRUE(f.host.boxes.empty());
    EXPECT_EQ(f.host.reports.size(), 2u);
    f.session.romList.Add(RomRow{"P", plain, "p.aaa", "00000000", "", 0, true});
    // The first answer goes to the next call and the second to the one after it: the question
    // comes up each time and is not remembered.
    f.host.answers = {Host::Answer::No, Host::Answer::Yes};
    ShowProperties(f.session, f.host);
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].caption, "Warning");
    EXPECT_EQ(f.host.boxes[0].buttons, Host::Buttons::YesNo);
    EXPECT_EQ(f.host.reports.size(), 2u);
    ShowProperties(f.session, f.host);
    EXPECT_EQ(f.host.reports.size(), 3u);
}

TEST(RomProperties, VanishedPlainFileAbandonsTheReport)
{
    ScanFixture f("!Test format\r\n!.aaa.bbb\r\n");
    const std::string corrupt = f.Rom("bad.zip", "not a zip at all");
    f.session.romList.Add(RomRow{"Z", corrupt, "bad.zip", "12345678", "", 0, true});
    // A zip that cannot be read puts Error in its own lines and the report goes on; a missing
    // plain file, below, ends it.
    const auto lines = Lines(PropertiesReport(f.session, f.host).text);
    EXPECT_EQ(lines[1], "Contains:\tError");
    EXPECT_EQ(lines[2], "Size of file:\tError bytes");

    f.session.romList.Add(
        RomRow{"P", f.roms.Path() + "gone.aaa", "gone.aaa", "12345678", "", 0, true});
    // Both rows are selected now. The zip alone gave a report a moment ago, but the missing file
    // throws its lines away as well.
    ShowProperties(f.session, f.host);
    EXPECT_TRUE(f.host.reports.empty());
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].text, "File not found");
    EXPECT_EQ(f.host.progressPositions.back(), 0);
}
