// The DAT forms beyond Logiqx XML and clrmamepro text with named roms: each is told apart by its
// content and gives records by the same rules (a record per distinct rom, the extensions in the
// order of first use, the kinds from the name's flags, a rom without a CRC passed over and
// counted).
#include <gtest/gtest.h>

#include "romdb/dat_import.h"
#include "support/dat_parse_error.h"
#include "text/romsift_error.h"

namespace {

// Needed to pass the parser's check for 64 hexadecimal digits; the expected database texts hold no
// SHA-256.
const std::string kSha256(64, 'a');
// Upper case here and lower case in the expected records, so the case of a digest must be evened
// out on the way.
const char kSha1[] = "88D8C1F56F06EC76BE285C29F41322A748F7C4DB";
const char kMd5[] = "B2AC0C7755E0D6BA0A737861EE190A53";

// Joins the five tab-separated fields in the order the parser expects and ends the line with CRLF.
// An empty crc leaves the last field empty, which makes a rom known by its digests alone.
std::string SmdbLine(const std::string& path, const std::string& crc)
{
    return kSha256 + "\t" + path + "\t" + kSha1 + "\t" + kMd5 + "\t" + crc + "\r\n";
}

// One DAT and what it must give: the name it carries, the database text and the two counts of roms
// passed over.
struct FormCase {
    const char* form;
    std::string dat;
    std::string datName;
    std::string database;  // as MakeRomdataText writes it, display name "T"
    int notDumped;
    // Counts roms with neither a CRC nor a usable digest. One with a SHA-1 or MD5 still gets a
    // record, with dashes in place of the CRC.
    int withoutCrc;
};

}  // namespace

TEST(DatForms, EachFormGivesItsRecords)
{
    // The extra fields of a record, parted by tabs. The uses below cut the first tab with
    // substr(1), as the first field follows "!+" directly.
    const std::string extras = std::string("\tsha1=") + "88d8c1f56f06ec76be285c29f41322a748f7c4db" +
                               "\tmd5=b2ac0c7755e0d6ba0a737861ee190a53";
    // A clrmamepro rom without a name takes its game's name, even one given after it, or the
    // comment. In the MAME lists a game with several records names them "game - file" and adds a
    // game field: beta gives "beta - beta.prg" and "beta - beta.chr", while alpha and solo, with
    // one record each, keep the short name. The continue part, which has just a size, and the disk
    // give no record and are not counted. A rom without a record adds no extension: .7f is missing
    // from the list.
    const FormCase cases[] = {
        {"SMDB",
         SmdbLine("Maker - Console/Alpha (World).md", "0a1b2c3d") +
             SmdbLine("Maker - Console\\Beta (World) (Hack).BIN", "11111111") + "\r\n" +
             SmdbLine("Gamma (World).md", ""),
         "",
         "!T\r\n!.md.bin\r\n0A1B2C3D   Alpha (World)\r\n!+" + extras.substr(1) +
             "\r\n11111111 H Beta (World) (Hack)\r\n!+" + extras.substr(1) +
             "\r\n--------   Gamma (World)\r\n!+" + extras.substr(1) + "\r\n",
         0, 0},
        {"clrmamepro roms without a name",
         "clrmamepro (\n\tname \"Maker - Console\"\n)\n"
         "game (\n\tname \"Named (World) (v1.1)\"\n\trom ( crc 0a1b2c3d size 4 )\n)\n"
         "game (\n\tcomment \"Commented (Japan) (Demo)\"\n\trom ( crc 11111111 )\n)\n"
         "game (\n\trom ( crc 22222222 )\n\tname \"Named after (Europe)\"\n)\n"
         "game (\n\tname \"Hashes only\"\n\trom ( md5 " +
             std::string(kMd5) + " )\n)\n",
         "Maker - Console",
         "!T\r\n!\r\n0A1B2C3D   Named (World) (v1.1)\r\n!+size=4\r\n"
         "11111111 D Commented (Japan) (Demo)\r\n22222222   Named after (Europe)\r\n"
         "--------   Hashes only\r\n!+md5=b2ac0c7755e0d6ba0a737861ee190a53\r\n",
         0, 0},
        {"MAME software list",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE softwarelist SYSTEM \"softwarelist.dtd\">\n"
         "<softwarelist name=\"cons\" description=\"Maker Console cartridges\">\n"
         " <software name=\"alpha\"><description>Alpha</description>\n"
         "  <part name=\"cart\" interface=\"cons_cart\">\n"
         "   <dataarea name=\"rom\" size=\"8\"><rom name=\"alpha.bin\" size=\"4\" crc=\"0a1b2c3d\" "
         "sha1=\"88d8c1f56f06ec76be285c29f41322a748f7c4db\" offset=\"0\"/>"
         "<rom size=\"4\" offset=\"4\" loadflag=\"continue\"/></dataarea>\n"
         "  </part>\n </software>\n"
         " <software name=\"beta\" cloneof=\"alpha\"><description>Beta</description>\n"
         "  <part name=\"cart\" interface=\"cons_cart\">\n"
         "   <dataarea name=\"prg\" size=\"4\"><rom name=\"beta.prg\" size=\"4\" crc=\"11111111\" "
         "offset=\"0\"/></dataarea>\n"
         "   <dataarea name=\"chr\" size=\"4\"><rom name=\"beta.chr\" size=\"4\" crc=\"22222222\" "
         "offset=\"0\"/><rom name=\"beta.bad\" size=\"4\" status=\"nodump\"/></dataarea>\n"
         "   <diskarea name=\"cdrom\"><disk name=\"beta\" sha1=\"" +
             std::string(kSha1) +
             "\"/></diskarea>\n"
             "  </part>\n </software>\n</softwarelist>\n",
         "Maker Console cartridges",
         "!T\r\n!.bin.prg.chr\r\n0A1B2C3D   alpha\r\n!+size=4\tsha1="
         "88d8c1f56f06ec76be285c29f41322a748f7c4db\r\n"
         "11111111   beta - beta.prg\r\n!+size=4\tgame=beta\r\n"
         "22222222   beta - beta.chr\r\n!+size=4\tgame=beta\r\n",
         1, 0},
        {"MAME machine list",
         "<?xml version=\"1.0\"?>\n<mame build=\"0.250\">\n"
         " <machine name=\"puckman\" sourcefile=\"pacman.cpp\"><description>PuckMan</description>\n"
         "  <rom name=\"pm1.6e\" size=\"4\" crc=\"33333333\" region=\"maincpu\"/>\n"
         "  <rom name=\"pm1.6f\" size=\"4\" crc=\"44444444\" region=\"maincpu\"/>\n"
         "  <rom name=\"pm1.7f\" size=\"4\" region=\"maincpu\"/>\n"
         " </machine>\n"
         " <machine name=\"speaker\" isdevice=\"yes\"><description>Speaker</description>"
         "</machine>\n"
         " <machine name=\"solo\"><rom name=\"solo.bin\" size=\"4\" crc=\"55555555\"/></machine>\n"
         "</mame>\n",
         "MAME 0.250",
         "!T\r\n!.6e.6f.bin\r\n33333333   puckman - pm1.6e\r\n!+size=4\tgame=puckman\r\n"
         "44444444   puckman - pm1.6f\r\n!+size=4\tgame=puckman\r\n"
         "55555555   solo\r\n!+size=4\r\n",
         0, 1},
    };
    for (const FormCase& c : cases) {
        const DatFile dat = ParseDat(c.dat);
        EXPECT_EQ(dat.name, c.datName) << c.form;
        // Written under the display name "T" whatever the DAT calls itself, which is why the DAT's
        // own name is checked apart.
        EXPECT_EQ(MakeRomdataText(dat, "T"), c.database) << c.form;
        EXPECT_EQ(dat.notDumped, c.notDumped) << c.form;
        EXPECT_EQ(dat.withoutCrc, c.withoutCrc) << c.form;
    }
}

TEST(DatForms, BrokenInputsNameTheirLineAndReason)
{
    // Blank lines count: in the first case the faulty line is the third because an empty one
    // stands before it, and it has four fields where five are needed. A CRC of seven digits, or of
    // one, is refused rather than padded. A clrmamepro rom without a name is a fault when its game
    // has neither a name nor a comment to lend.
    const std::pair<std::string, std::string> cases[] = {
        {SmdbLine("a.md", "0a1b2c3d") + "\r\n" + kSha256 + "\ta.md\tx\ty\r\n",
         "line 3: expected five tab-separated fields: SHA-256, path, SHA-1, MD5, CRC-32"},
        {SmdbLine("a.md", "0a1b2c3d") + SmdbLine("b.md", "0a1b2c3"),
         "line 2: crc is not eight hexadecimal digits"},
        {SmdbLine("a.md", "0a1b2c3d") + "not a hash\ta.md\tb\tc\t0a1b2c3d\n",
         "line 2: the SHA-256 is not 64 hexadecimal digits"},
        {SmdbLine("folder/", "0a1b2c3d"), "line 1: the path names no file"},
        {"game (\n\trom ( crc 12345678 )\n)\n", "line 2: rom without a name"},
        {"<softwarelist name=\"s\">\n<software name=\"a\"><part name=\"p\"><dataarea name=\"d\">\n"
         "<rom name=\"a.bin\" crc=\"xyz\"/></dataarea></part></software></softwarelist>",
         "line 3: crc is not eight hexadecimal digits"},
        {"<softwarelist name=\"s\">\n<software><part name=\"p\"><dataarea name=\"d\">"
         "<rom name=\"a.bin\" crc=\"12345678\"/></dataarea></part></software></softwarelist>",
         "line 2: <software> without a name"},
        {"<mame build=\"1\">\n<machine name=\"m\">\n<rom name=\"a\" crc=\"1\"/></machine></mame>",
         "line 3: crc is not eight hexadecimal digits"},
        {"<mame>\n<machine name=\"m\"><rom name=\"a\" crc=\"12345678\"></machine></mame>",
         "line 2: start-end tags mismatch"},
        {"\n\n<html><body>not a DAT</body></html>",
         "line 3: the document is a <html>, not a Logiqx <datafile>, a MAME <softwarelist> or a "
         "MAME <mame> list"},
    };
    // The input is printed on a mismatch, since the cases have no names of their own.
    for (const auto& [dat, message] : cases) EXPECT_EQ(ParseError(dat), message) << dat;
}
