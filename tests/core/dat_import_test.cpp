/*
 * Checks the way from a DAT's text to the text of a rom database. ParseDat turns the DAT into
 * roms, HeaderedPairRoles marks those that are two forms of one rom, and DistinctRecords,
 * MakeRomdataText and ImportReport give the records, their text and a summary. The tests use small
 * DATs written in place and real ones from a shared folder, and read some of the results back with
 * ParseRomDatabase. Order matters: roles follow the DAT's roms, and extensions follow their first
 * use.
 */
#include "romdb/dat_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <sstream>
#include <tuple>

#include "platform/text_lines.h"
#include "romdb/headered_pairs.h"
#include "romdb/rom_database.h"
#include "support/dat_files.h"
#include "support/dat_parse_error.h"
#include "text/romsift_error.h"
#include "text/text_format.h"

namespace {

// Replaces the five characters that XML has named entities for and passes other bytes through, so
// UTF-8 names stay whole. Each input character is looked at once, so the ampersand that begins an
// entity is not escaped again.
std::string XmlEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The Logiqx XML version of a No-Intro clrmamepro DAT, written line by line from its text as the
// groups publish both: every game with its roms and all their fields.
std::string LogiqxFromClrmamepro(const std::string& clrmamepro)
{
    // Matches a quoted field alone on its line after one tab. The greedy group runs to the last
    // quote of the line, and the \r is optional because getline takes off just the \n. Unquoted
    // fields, such as version 1, do not match and are left out.
    const std::regex quoted("^\\t(name|description|version|homepage) \"(.*)\"\\r?$");
    const std::regex rom("^\\trom \\( (.*) \\)\\r?$");
    // The quoted form is tried first, so a value with spaces stays whole: name "Alpha (World).md"
    // size 4 gives name = Alpha (World).md and size = 4. Group 3 holds the text between quotes,
    // group 4 a bare word.
    const std::regex pair("(\\w+) (\"([^\"]*)\"|(\\S+))");
    std::string xml =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
        "\"http://www.logiqx.com/Dats/datafile.dtd\">\n<datafile>\n";
    std::istringstream lines(clrmamepro);
    std::string line, block;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (line.rfind("clrmamepro (", 0) == 0) {
            block = "header";
            xml += "\t<header>\n";
        } else if (line.rfind("game (", 0) == 0) {
            // The opening tag waits for the name line, since the name is an attribute of it. The
            // name must therefore come before the game's roms.
            block = "game";
        } else if (line.rfind(")", 0) == 0) {
            // Reached only by a bracket in the first column. A rom's own bracket closes on its
            // indented line and so does not end the game.
            xml += block == "header" ? "\t</header>\n" : "\t</game>\n";
        } else if (std::regex_match(line, match, quoted)) {
            if (block == "header")
                xml += "\t\t<" + match[1].str() + ">" + XmlEscaped(match[2]) + "</" +
                       match[1].str() + ">\n";
            else if (match[1] == "name")
                xml += "\t<game name=\"" + XmlEscaped(match[2]) + "\">\n";
        } else if (std::regex_match(line, match, rom)) {
            xml += "\t\t<rom";
            // A copy that outlives the loop: the regex iterators point into this string and would
            // dangle if it were a temporary.
            const std::string pairs = match[1];
            for (auto it = std::sregex_iterator(pairs.begin(), pairs.end(), pair);
                 it != std::sregex_iterator(); ++it)
                xml += " " + (*it)[1].str() + "=\"" +
                       XmlEscaped((*it)[3].matched ? (*it)[3].str() : (*it)[4].str()) + "\"";
            xml += "/>\n";
        }
    }
    return xml + "</datafile>\n";
}

}  // namespace

TEST(DatImport, MakesDatabaseTextWithTypeCodes)
{
    const char dat[] =
        "clrmamepro (\n\tname \"Sega - Test\"\n\tversion 1\n)\n\n"
        "game (\n\tname \"A\"\n\trom ( name \"Alpha (World).md\" size 4 crc 0a1b2c3d )\n)\n"
        "game (\n\tname \"B\"\n\trom ( name \"[BIOS] Boot (Japan).md\" size 4 crc 11111111 )\n)\n"
        "game (\n\tname \"C\"\n\trom ( name \"Cart (World) (Demo 2).BIN\" size 4 crc 22222222 "
        ")\n)\n"
        "game (\n\tname \"D\"\n\trom ( name \"Dash (World) (Hack).md\" size 4 crc 33333333 )\n)\n"
        "game (\n\tname \"E\"\n\trom ( name \"Eve (World) (Aftermarket) (Unl).md\" size 4 crc "
        "44444444 )\n)\n";
    const DatFile parsed = ParseDat(dat);
    EXPECT_EQ(parsed.name, "Sega - Test");
    ASSERT_EQ(parsed.roms.size(), 5u);
    const std::string text = MakeRomdataText(parsed, "Test");
    EXPECT_EQ(text,
              "!Test\r\n!.md.bin\r\n"
              "0A1B2C3D   Alpha (World)\r\n!+size=4\r\n"
              "11111111 I [BIOS] Boot (Japan)\r\n!+size=4\r\n"
              "22222222 D Cart (World) (Demo 2)\r\n!+size=4\r\n"
              "33333333 H Dash (World) (Hack)\r\n!+size=4\r\n"
              "44444444 D Eve (World) (Aftermarket) (Unl)\r\n!+size=4\r\n");
    // Reads the written text back. The CRC is found in lower case although its record has it in
    // upper case, and the index from Find leads to the name.
    const RomDatabase db = ParseRomDatabase(text);
    EXPECT_EQ(db.nameTable[db.Find("0a1b2c3d")], "Alpha (World)");
}

// Both kinds are usually named .dat: the content alone tells them apart.
TEST(DatImport, TheFiveNoIntroDatsGiveTheSameDatabaseInEitherFormat)
{
    for (const char* name : {"Coleco - ColecoVision.dat", "Sega - Game Gear.dat",
                             "Sega - Master System - Mark III.dat",
                             "Sega - Mega Drive - Genesis.dat", "Sega - SG-1000.dat"}) {
        READ_SHARED_DAT(clrmamepro, name);
        const DatFile fromText = ParseDat(*clrmamepro);
        // The UTF-8 byte order mark goes in front, so the parser has to pass over it before it can
        // tell XML from clrmamepro text.
        const DatFile fromXml = ParseDat("\xEF\xBB\xBF" + LogiqxFromClrmamepro(*clrmamepro));
        EXPECT_EQ(fromXml.name, fromText.name) << name;
        EXPECT_GT(fromText.roms.size(), 100u) << name;
        EXPECT_EQ(MakeRomdataText(fromXml, "X"), MakeRomdataText(fromText, "X")) << name;
    }
}

TEST(DatImport, LogiqxEntitiesMachinesAndRomsThatCanBeNoRecord)
{
    // Three of these roms become records. A bad dump is kept while a nodump is passed over, and
    // NoCrc.md counts as without a CRC because two digits are no usable SHA-1. The tab and the
    // line break in a name turn into spaces, as a record's name stays on one line. The resource
    // block is ignored: its rom is neither written nor counted.
    const DatFile dat = ParseDat(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
        "\"http://www.logiqx.com/Dats/datafile.dtd\">\r\n"
        "<datafile>\r\n"
        "  <header><name>Maker &amp; Co - Console</name><version>1</version></header>\r\n"
        "  <game name=\"Tom &amp; Jerry\"><description>x</description>\r\n"
        "    <rom name=\"Tom &amp; Jerry (World) &lt;Rev 1&gt;.md\" size=\"4\" "
        "crc=\"0a1b2c3d\"/>\r\n"
        "    <rom name=\"Tom &amp; Jerry (World) (Track 2).md\" size=\"4\" status=\"nodump\"/>\r\n"
        "  </game>\r\n"
        "  <machine name=\"m\"><rom name=\"Board.bin\" size=\"4\" crc=\"FFFFFFFF\" "
        "status=\"baddump\"/><disk name=\"d\"/></machine>\r\n"
        "  <game name=\"n\"><rom name=\"NoCrc.md\" size=\"4\" sha1=\"00\"/>"
        "<rom name=\"Tab&#9;and&#10;line.md\" size=\"4\" crc=\"12345678\"/></game>\r\n"
        "  <resource name=\"r\"><rom name=\"Other.md\" crc=\"99999999\"/></resource>\r\n"
        "</datafile>\r\n");
    EXPECT_EQ(dat.name, "Maker & Co - Console");
    EXPECT_EQ(dat.notDumped, 1);
    EXPECT_EQ(dat.withoutCrc, 1);
    // The first game lists two roms, yet its record has no game field: only one of the two gives a
    // record.
    EXPECT_EQ(MakeRomdataText(dat, "Console"),
              "!Console\r\n!.md.bin\r\n"
              "0A1B2C3D   Tom & Jerry (World) <Rev 1>\r\n!+size=4\r\n"
              "FFFFFFFF   Board\r\n!+size=4\r\n"
              "12345678   Tab and line\r\n!+size=4\r\n");
    EXPECT_EQ(ImportReport(dat, "Console.romdata"),
              (std::vector<std::string>{"3 record(s) written to Console.romdata.",
                                        "Identified by CRC-32: 3 (0 with a size and a SHA-1 or "
                                        "MD5 to verify); by SHA-1: 0; by MD5: 0.",
                                        "2 rom(s) passed over: 1 marked as not dumped (nodump), 1 "
                                        "without a CRC."}));
}

TEST(DatImport, ClrmameproRomsThatCanBeNoRecordArePassedOverToo)
{
    // The mark for a rom not dumped is accepted both as flags and as status, hence the count of
    // two. d.md has a size but no CRC or digest and is counted apart.
    const DatFile dat = ParseDat(
        "game (\n name \"g\"\n rom ( name \"a.md\" size 1 crc 11111111 )\n"
        " rom ( name \"b.md\" size 1 flags nodump )\n rom ( name \"c.md\" size 1 status nodump )\n"
        " rom ( name \"d.md\" size 1 )\n)\n");
    ASSERT_EQ(dat.roms.size(), 1u);
    EXPECT_EQ(dat.roms[0].crc, "11111111");
    EXPECT_EQ(dat.notDumped, 2);
    EXPECT_EQ(dat.withoutCrc, 1);
}

// Two games that share a rom list it twice; the database holds it once. A rom is the same record
// when its CRC and its catalogue name (without the extension) are.
TEST(DatImport, RepeatedRecordsAreWrittenOnceAndCounted)
{
    // Pack 2 repeats Shared with 11111111 twice, once as .bin. Both merge into the record from
    // Pack 1, yet .bin still joins the extensions. Another CRC under the same name, or another
    // name under the same CRC, makes a record of its own. Six roms less two repeats leave four.
    const DatFile dat = ParseDat(
        "game (\n name \"Pack 1\"\n rom ( name \"Shared.md\" size 1 crc 11111111 )\n"
        " rom ( name \"One.md\" size 1 crc 22222222 )\n)\n"
        "game (\n name \"Pack 2\"\n rom ( name \"Shared.md\" size 1 crc 11111111 )\n"
        " rom ( name \"Shared.bin\" size 1 crc 11111111 )\n"
        " rom ( name \"Shared.md\" size 1 crc 33333333 )\n"
        " rom ( name \"Other.md\" size 1 crc 11111111 )\n)\n");
    EXPECT_EQ(MakeRomdataText(dat, "T"),
              "!T\r\n!.md.bin\r\n"
              "11111111   Shared\r\n!+size=1\tgame=Pack 1\r\n"
              "22222222   One\r\n!+size=1\tgame=Pack 1\r\n"
              "33333333   Shared\r\n!+size=1\tgame=Pack 2\r\n"
              "11111111   Other\r\n!+size=1\tgame=Pack 2\r\n");
    EXPECT_EQ(ImportReport(dat, "T.romdata"),
              (std::vector<std::string>{
                  "4 record(s) written to T.romdata.", ImportReport(dat, "T.romdata")[1],
                  "2 repeated record(s) (the same CRC-32 and name) merged."}));
}

// A rom the DAT lists with a header and without (a size apart by a header's length, the names by
// the extension alone) is one record: the headerless rom's, so that a headered file is known by
// its content without its header. Near misses stay records of their own.
TEST(DatImport, HeaderedPairsGiveOneRecordOfTheHeaderlessRom)
{
    // The sizes of the three pairs differ by exactly a header: 32784 - 32768 = 16, 2112 - 2048 =
    // 64 and 1152 - 1024 = 128. The Theta roms lie 512 bytes apart but share an extension once
    // case is ignored, the Eta roms lie 4 bytes apart, and the first Kappa rom has no size to
    // compare.
    const DatFile dat = ParseDat(
        // iNES, 16 bytes: the two forms as games of their own.
        "game ( name \"Alpha\" rom ( name \"Alpha (World).nes\" size 32784 crc 11111111 ) )\n"
        "game ( name \"Alpha\" rom ( name \"Alpha (World).unh\" size 32768 crc 22222222 ) )\n"
        // LYNX, 64 bytes, in one game beside another file of the same name.
        "game ( name \"Delta\" rom ( name \"Delta (World).bll\" size 900 crc 33333333 )\n"
        " rom ( name \"Delta (World).lnx\" size 2112 crc 44444444 )\n"
        " rom ( name \"Delta (World).lyx\" size 2048 crc 55555555 ) )\n"
        "game ( name \"Iota\" rom ( name \"Iota (World).lyx\" size 4096 crc 12121212 ) )\n"
        // A7800, 128 bytes: the one record left of the game needs no game field.
        "game ( name \"Epsilon\" rom ( name \"Epsilon (USA).a78\" size 1152 crc 66666666 )\n"
        " rom ( name \"Epsilon (USA).bin\" size 1024 crc 77777777 ) )\n"
        // The same extension, a size 4 bytes apart, a size not given: no pairs.
        "game ( name \"Theta\" rom ( name \"Theta (Japan).smc\" size 1536 crc 88888888 ) )\n"
        "game ( name \"Theta\" rom ( name \"Theta (Japan).SMC\" size 1024 crc 99999999 ) )\n"
        "game ( name \"Eta\" rom ( name \"Eta (World).md\" size 20 crc AAAAAAAA ) )\n"
        "game ( name \"Eta\" rom ( name \"Eta (World).bin\" size 16 crc BBBBBBBB ) )\n"
        "game ( name \"Kappa\" rom ( name \"Kappa (World).nes\" crc CCCCCCCC ) )\n"
        "game ( name \"Kappa\" rom ( name \"Kappa (World).bin\" size 16 crc DDDDDDDD ) )\n");
    using enum HeaderedPairRole;
    // One role for each rom in the DAT's order, so a rom inserted above shifts the roles after it.
    // The two Alpha roms pair up although they stand in separate games.
    EXPECT_EQ(
        HeaderedPairRoles(dat),
        (std::vector<HeaderedPairRole>{Headered, Headerless, None, Headered, Headerless, None,
                                       Headered, Headerless, None, None, None, None, None, None}));
    // ".unh" names the headerless forms only, and the files users keep carry ".nes"; ".lyx" is
    // the extension of a rom without a headered form too, and stays.
    EXPECT_EQ(MakeRomdataText(dat, "T"),
              "!T\r\n!.nes.bll.lnx.lyx.a78.bin.smc.md\r\n"
              "22222222   Alpha (World)\r\n!+size=32768\r\n"
              "33333333   Delta (World)\r\n!+size=900\tgame=Delta\r\n"
              "55555555   Delta (World)\r\n!+size=2048\tgame=Delta\r\n"
              "12121212   Iota (World)\r\n!+size=4096\r\n"
              "77777777   Epsilon (USA)\r\n!+size=1024\r\n"
              "88888888   Theta (Japan)\r\n!+size=1536\r\n"
              "99999999   Theta (Japan)\r\n!+size=1024\r\n"
              "AAAAAAAA   Eta (World)\r\n!+size=20\r\n"
              "BBBBBBBB   Eta (World)\r\n!+size=16\r\n"
              "CCCCCCCC   Kappa (World)\r\n"
              "DDDDDDDD   Kappa (World)\r\n!+size=16\r\n");
    // Fourteen roms less the three with a header, whose extensions, .lnx and .a78 among them, are
    // listed all the same.
    EXPECT_EQ(DistinctRecords(dat).size(), 11u);
    EXPECT_EQ(ImportReport(dat, "T.romdata"),
              (std::vector<std::string>{
                  "11 record(s) written to T.romdata.",
                  "Identified by CRC-32: 11 (0 with a size and a SHA-1 or MD5 to verify); by "
                  "SHA-1: 0; by MD5: 0.",
                  "3 headered rom(s) merged into the record of the same rom without its header."}));
}

// A Nintendo 64 rom listed in big-endian order and byte-swapped (or little-endian), of one size,
// is one record, the big-endian rom's; a swapped rom without a big-endian twin of its size keeps
// its own.
TEST(DatImport, ByteOrderPairsGiveOneRecordOfTheBigEndianRom)
{
    // Zeta lists the big-endian rom first and Mu lists it second, so the order in the DAT must not
    // matter. Here the two sizes have to be equal: Nu's 4194304 against 8388608 makes no pair.
    const DatFile dat = ParseDat(
        "game ( name \"Zeta\" rom ( name \"Zeta (USA).z64\" size 8388608 crc 11111111 ) )\n"
        "game ( name \"Zeta\" rom ( name \"Zeta (USA).v64\" size 8388608 crc 22222222 ) )\n"
        "game ( name \"Mu\" rom ( name \"Mu (Japan).n64\" size 4194304 crc 33333333 ) )\n"
        "game ( name \"Mu\" rom ( name \"Mu (Japan).z64\" size 4194304 crc 44444444 ) )\n"
        "game ( name \"Nu\" rom ( name \"Nu (USA).v64\" size 4194304 crc 55555555 ) )\n"
        "game ( name \"Nu\" rom ( name \"Nu (USA).z64\" size 8388608 crc 66666666 ) )\n");
    using enum HeaderedPairRole;
    // The big-endian rom takes the role Headerless, as the form whose record stays, and its
    // swapped twin is Reordered.
    EXPECT_EQ(
        HeaderedPairRoles(dat),
        (std::vector<HeaderedPairRole>{Headerless, Reordered, Reordered, Headerless, None, None}));
    EXPECT_EQ(ImportReport(dat, "T.romdata"),
              (std::vector<std::string>{"4 record(s) written to T.romdata.",
                                        "Identified by CRC-32: 4 (0 with a size and a SHA-1 or "
                                        "MD5 to verify); by SHA-1: 0; by MD5: 0.",
                                        "2 byte-swapped rom(s) merged into the record of the same "
                                        "rom in big-endian order."}));
}

// The headerless forms' extension is left out where nine in ten of its roms or more are the
// headerless form of a pair: the DAT's own name for them, not the extension of a user's file.
TEST(DatImport, AnExtensionOfHeaderlessFormsAlmostOnlyIsLeftOut)
{
    // The share is counted over the .unh roms: 9 of 10 reaches nine in ten and drops the
    // extension, 8 of 10 does not, and a single .unh rom without a headered form keeps it.
    for (const auto& [pairs, alone, extensions] :
         {std::tuple(9, 1, ".nes"), std::tuple(8, 2, ".nes.unh"), std::tuple(0, 1, ".unh")}) {
        std::string text;
        for (int i = 0; i < pairs + alone; ++i) {
            const std::string game = "Game " + std::to_string(i);
            // The first games also get a headered rom, of 32 bytes against 16, which is a 16-byte
            // header. Its CRCs start at 0x1000, clear of the headerless ones that count up from 0:
            // an equal CRC under the same name would merge as a repeat instead.
            if (i < pairs)
                text +=
                    FormatText("game ( name \"%s\" rom ( name \"%s.nes\" size 32 crc %08X ) )\n",
                               game, game, 0x1000u + i);
            text += FormatText("game ( name \"%s\" rom ( name \"%s.unh\" size 16 crc %08X ) )\n",
                               game, game, static_cast<unsigned>(i));
        }
        const DatFile dat = ParseDat(text);
        EXPECT_EQ(MakeRomdataText(dat, "T").substr(0, 5 + std::strlen(extensions)),
                  "!T\r\n!" + std::string(extensions))
            << pairs << " pairs";
        EXPECT_EQ(DistinctRecords(dat).size(), static_cast<size_t>(pairs + alone));
    }
}

// What the import makes of each DAT beside the five: its records (the distinct roms, a headered
// pair once) and its extensions, as the shipped databases hold them.
TEST(DatImport, TheNoIntroDatsGiveOneRecordPerDistinctRom)
{
    // The numbers belong to the DATs in the shared folder, so replacing one of those with other
    // content means counting its records and extensions anew.
    const std::tuple<const char*, int, const char*> dats[] = {
        {"Atari - 2600.dat", 905, ".a26.bin.wav"},
        {"Atari - 7800.dat", 237, ".a78.bin"},
        {"Atari - Lynx.dat", 543, ".bll.lnx.lyx"},
        {"Bandai - WonderSwan Color.dat", 229, ".wsc"},
        {"Bandai - WonderSwan.dat", 219, ".ws"},
        {"NEC - PC Engine - TurboGrafx 16.dat", 495, ".pce"},
        {"Nintendo - Family Computer Disk System.dat", 401, ".fds.qd"},
        {"Nintendo - Game Boy Advance.dat", 3692, ".gba"},
        {"Nintendo - Game Boy Color.dat", 2566, ".gbc"},
        {"Nintendo - Game Boy.dat", 2254, ".gb"},
        {"Nintendo - Nintendo 64.dat", 1257, ".z64.v64.bin.sm.cmd"},
        {"Nintendo - Nintendo Entertainment System.dat", 7070, ".nes.bin"},
        {"Nintendo - Super Nintendo Entertainment System.dat", 4268, ".sfc.bin"},
        {"Nintendo - Virtual Boy.dat", 65, ".vb"},
        {"SNK - Neo Geo Pocket Color.dat", 115, ".ngc"},
        {"SNK - Neo Geo Pocket.dat", 9, ".ngp"},
        {"Sega - 32X.dat", 207, ".32x"},
        {"Sega - PICO.dat", 443, ".md"},
    };
    for (const auto& [name, records, extensions] : dats) {
        READ_SHARED_DAT(content, name);
        const DatFile dat = ParseDat(*content);
        const std::string text = MakeRomdataText(dat, "X");
        // The records are counted after reading the text back, so the writing and the reading of
        // the format are tried together.
        const RomDatabase db = ParseRomDatabase(text);
        EXPECT_EQ(db.Count(), records) << name;
        // The search starts at 4, just past the first line and its line break, and so finds the
        // end of the second line, which holds the extensions.
        EXPECT_EQ(text.substr(0, text.find("\r\n", 4)), "!X\r\n!" + std::string(extensions))
            << name;
        // Every rom of the DAT is a record, or the headered form of one.
        const std::vector<HeaderedPairRole> roles = HeaderedPairRoles(dat);
        // Find gives a negative number for a CRC the database lacks. Both sides must agree for
        // each rom, so a lost record fails here, and so does a headered rom that kept one.
        for (size_t i = 0; i < dat.roms.size(); ++i)
            EXPECT_EQ(db.Find(dat.roms[i].crc) < 0, !HasOwnRecord(roles[i]))
                << name << ": " << dat.roms[i].name;
    }
}

TEST(DatImport, FaultsNameTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"game (\n rom ( name \"x.md\" crc 123 )\n)\n",
         "line 2: crc is not eight hexadecimal digits"},
        {"game (\n rom ( size 1 crc 12345678 )\n)\n", "line 2: rom without a name"},
        {"game (\n name \"open\n)\n", "line 2: unterminated quoted text"},
        {"game (\n name \"x\"\n", "line 3: missing \")\""},
        {"", "line 1: no clrmamepro data"},
        {"<?xml version=\"1.0\"?>", "line 1: no document element found"},
        {"<?xml version=\"1.0\"?>\n<datafile>\n<game name=\"a\">\n<rom name=\"a.md\"/>\n"
         "</datafile>\n",
         "line 5: start-end tags mismatch"},
        {"<datafile>\n <game name=\"a\">\n  <rom name=\"a.md\" crc=\"12 45678\"/>\n </game>\n"
         "</datafile>",
         "line 3: crc is not eight hexadecimal digits"},
        {"<datafile>\n<game>\n<rom crc=\"12345678\"/>\n</game>\n</datafile>",
         "line 3: rom without a name"},
        {"\n\n<html><body>not a DAT</body></html>",
         "line 3: the document is a <html>, not a Logiqx <datafile>, a MAME <softwarelist> or a "
         "MAME <mame> list"},
        {"<datafile>\n<game name=a/>\n</datafile>", "line 2: error parsing element attribute"},
        // Not text, and a file cut off half-way.
        {"\x7f"
         "ELF\x02\x01\x01\n",
         "line 2: expected \"(\""},
        {"<datafile>\n<game name=\"a\">\n<rom name=\"a.md\" crc=\"1234",
         "line 3: error parsing element attribute"},
    };
    for (const auto& [dat, message] : cases) EXPECT_EQ(ParseError(dat), message) << dat;

    // A hundred thousand open blocks run into a limit on depth, which has a message of its own;
    // without it this text would end as a missing bracket.
    std::string deep = "game (\n";
    for (int i = 0; i < 100000; ++i) deep += "a (";
    EXPECT_EQ(ParseError(deep), "line 2: blocks nested too deeply");
}

TEST(DatImport, DisplayNamesAndTheirFileNames)
{
    EXPECT_EQ(DisplayNameProblem("Sega - Game Gear"), "");
    EXPECT_NE(DisplayNameProblem(""), "");
    EXPECT_NE(DisplayNameProblem("A \"quoted\" name"), "");
    // The name is written as the first line of the database text, so a line break in it would end
    // that line early.
    EXPECT_NE(DisplayNameProblem("Two\rlines"), "");
    EXPECT_EQ(DatabaseFileName("Sega - Game Gear"), "Sega - Game Gear.romdata");
    // A DAT's name is outside input: it never leads the file out of the database folder.
    EXPECT_EQ(DatabaseFileName("../../etc/x"), ".._.._etc_x.romdata");
    // Slash, backslash, colon and question mark each become an underscore, while dots and spaces
    // stay.
    EXPECT_EQ(DatabaseFileName("A: B\\C?"), "A_ B_C_.romdata");
}

// Roms known by a digest alone are one record only when their digests agree too, whatever
// their names.
TEST(DatImport, RomsOfOneNameButOtherDigestsAreTwoRecords)
{
    // The first two digests differ in one digit, 61 against 62 near the end, and the third repeats
    // the second: three roms, two records.
    const DatFile dat = ParseDat(
        "game ( name \"Same\" rom ( md5 b2aa0c7755e0d6ba0a737861ee190a53 ) )\n"
        "game ( name \"Same\" rom ( md5 b2aa0c7755e0d6ba0a737862ee190a53 ) )\n"
        "game ( name \"Same\" rom ( md5 b2aa0c7755e0d6ba0a737862ee190a53 ) )\n");
    EXPECT_EQ(DistinctRecords(dat).size(), 2u);
    const RomDatabase database = ParseRomDatabase(MakeRomdataText(dat, "T"));
    // The repeated rom is looked up too and must find the record it was merged into. With no CRC
    // given, the digest is what leads to the record.
    for (const DatRom& rom : dat.roms) EXPECT_GE(database.FindByDigest(rom.hashes), 0);
}
