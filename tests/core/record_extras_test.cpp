#include "romdb/record_extras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/text_lines.h"
#include "romdb/dat_import.h"
#include "romdb/rom_database.h"
#include "support/dat_files.h"
#include "text/text_case.h"

namespace {

// A record as a loader that knows only record lines reads it: the columns of one line.
using OldRecord = std::tuple<std::string, std::string, std::string, std::string>;

// The record rules of the loader before extras: every empty line and every line that begins with
// "!" dropped, the rest sorted as texts with letter case aside, each cut into its columns (CRC 1
// to 8, type 10, name from 12 to the first tab, fix data after it).
std::vector<OldRecord> RecordsByTheOldRules(const std::string& content)
{
    std::vector<std::string> lines;
    for (const std::string& line : SplitTextLines(content))
        if (!line.empty() && line[0] != '!') lines.push_back(line);
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return CompareNoCase(a, b) < 0;
    });
    std::vector<OldRecord> records;
    for (const std::string& line : lines) {
        const std::string rest = line.size() > 11 ? line.substr(11) : "";
        const size_t tab = rest.find('\t');
        records.emplace_back(line.substr(0, 8), line.size() > 9 ? line.substr(9, 1) : "",
                             rest.substr(0, tab),
                             tab == std::string::npos ? "" : rest.substr(tab + 1));
    }
    return records;
}

std::vector<OldRecord> RecordsOf(const RomDatabase& db)
{
    std::vector<OldRecord> records;
    for (size_t i = 0; i < db.crcTable.size(); ++i)
        records.emplace_back(db.crcTable[i], db.typeTable[i], db.nameTable[i], db.fixTable[i]);
    return records;
}

const char kSha1[] = "88d8c1f56f06ec76be285c29f41322a748f7c4db";
const char kMd5[] = "b2ac0c7755e0d6ba0a737861ee190a53";

// A DAT with a game of three roms (written out of CRC order), a game of one, and a rom of
// unknown hashes (placeholders: "-", empty, all zeros).
const char kDat[] =
    "clrmamepro (\n\tname \"Maker - Console\"\n)\n"
    "game (\n\tname \"Big Game (World)\"\n"
    "\trom ( name \"Big Game (World) (Track 3).bin\" size 300 crc FFFFFFF3 )\n"
    "\trom ( name \"Big Game (World) (Track 1).bin\" size 100 crc 00000001 "
    "sha1 88D8C1F56F06EC76BE285C29F41322A748F7C4DB md5 B2AC0C7755E0D6BA0A737861EE190A53 )\n"
    "\trom ( name \"Big Game (World) (Track 2).bin\" size 200 crc 80000002 )\n)\n"
    "game (\n\tname \"Small (Japan)\"\n"
    "\trom ( name \"Small (Japan).bin\" size 16384 crc 12345678 sha1 - md5 \"\" )\n)\n"
    "game (\n\tname \"Bare\"\n\trom ( name \"Bare.bin\" crc 23456789 sha1 "
    "0000000000000000000000000000000000000000 )\n)\n";

}  // namespace

// A database written with extras reads, under the rules of a loader that knows only record lines,
// as the same records the new loader gives; and the new loader gives each record its own extras,
// wherever the sort puts it.
TEST(RecordExtras, ANewDatabaseReadsAsTheSameRecordsUnderTheOldRules)
{
    const std::string text = MakeRomdataText(ParseDat(kDat), "Console");
    EXPECT_NE(text.find("\r\n!+size=100\tsha1=" + std::string(kSha1) + "\tmd5=" + kMd5 +
                        "\tgame=Big Game (World)\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("12345678   Small (Japan)\r\n!+size=16384\r\n"), std::string::npos)
        << "a game of one rom names no game; a placeholder hash is none";
    EXPECT_NE(text.find("23456789   Bare\r\n"), std::string::npos) << "no extras, no line";
    EXPECT_EQ(text.find("23456789   Bare\r\n!"), std::string::npos);

    const RomDatabase db = ParseRomDatabase(text);
    EXPECT_EQ(RecordsOf(db), RecordsByTheOldRules(text));
    ASSERT_EQ(db.Count(), 5);

    const size_t first = static_cast<size_t>(db.Find("00000001"));
    EXPECT_EQ(db.extras.Size(first), 100u);
    ASSERT_TRUE(db.extras.Sha1(first));
    EXPECT_EQ(HexText(*db.extras.Sha1(first)), kSha1);
    ASSERT_TRUE(db.extras.Md5(first));
    EXPECT_EQ(HexText(*db.extras.Md5(first)), kMd5);
    for (const auto& [crc, size] :
         {std::pair{"00000001", 100}, {"80000002", 200}, {"FFFFFFF3", 300}}) {
        const size_t at = static_cast<size_t>(db.Find(crc));
        EXPECT_EQ(db.extras.Game(at), "Big Game (World)") << crc;
        EXPECT_EQ(db.extras.Size(at), static_cast<uint64_t>(size)) << crc;
    }
    const size_t small = static_cast<size_t>(db.Find("12345678"));
    EXPECT_EQ(db.extras.Game(small), "");
    EXPECT_EQ(db.extras.Hashes(small), (RomHashes{16384, std::nullopt, std::nullopt}));
    EXPECT_EQ(db.extras.Hashes(static_cast<size_t>(db.Find("23456789"))), RomHashes{});
}

// The shipped databases' DATs, written with their sizes and hashes, read under the old rules as
// the records the new loader gives, one for every distinct rom.
TEST(RecordExtras, RealDatsWithExtrasKeepTheirRecordsUnderTheOldRules)
{
    for (const char* name : {"Sega - Mega Drive - Genesis.dat", "Sega - SG-1000.dat"}) {
        READ_SHARED_DAT(content, name);
        const DatFile dat = ParseDat(*content);
        const std::string text = MakeRomdataText(dat, "X");
        const RomDatabase db = ParseRomDatabase(text);
        EXPECT_EQ(RecordsOf(db), RecordsByTheOldRules(text)) << name;
        EXPECT_EQ(static_cast<size_t>(db.Count()), DistinctRecords(dat).size()) << name;
        for (const DatRom* rom : DistinctRecords(dat)) {
            bool found = false;
            for (size_t i = 0; i < db.crcTable.size(); ++i)
                found = found || (db.crcTable[i] == rom->crc && db.extras.Hashes(i) == rom->hashes);
            EXPECT_TRUE(found) << name << ": " << rom->name;
        }
    }
}

// An extras line belongs to the record line right before it; anywhere else it is a comment.
// Unknown keys and values that do not parse are passed over, so that the layout can grow.
TEST(RecordExtras, OnlyTheLineRightAfterARecordIsItsExtras)
{
    const RomDatabase db = ParseRomDatabase(
        "!n\r\n!.a\r\n!+size=1\r\n"
        "FFFFFFFF   Last\n!+size=7\tcolour=blue\tsha1=xyz\tmd5\tgame=G\n"
        "00000001   Blank between\r\n\r\n!+size=2\r\n"
        "00000002   Comment between\r\n! note\r\n!+size=3\r\n"
        "00000003   Size too large\r\n!+size=18446744073709551616\tsize=-1\r\n"
        "00000005   Zeros\r\n!+size=0\tsha1=" +
        std::string(40, '0') + "\tmd5=" + std::string(32, '0') +
        "\r\n"
        "00000004   Line end at the file's end\r\n!+size=4");
    ASSERT_EQ(db.Count(), 6);
    EXPECT_EQ(db.extras.Hashes(static_cast<size_t>(db.Find("00000005"))),
              (RomHashes{0, std::nullopt, std::nullopt}))
        << "a size of 0 is a size; a hash of zeros is none";
    const size_t last = static_cast<size_t>(db.Find("FFFFFFFF"));
    EXPECT_EQ(db.extras.Hashes(last), (RomHashes{7, std::nullopt, std::nullopt}));
    EXPECT_EQ(db.extras.Game(last), "G");
    for (const char* crc : {"00000001", "00000002", "00000003"})
        EXPECT_EQ(db.extras.Hashes(static_cast<size_t>(db.Find(crc))), RomHashes{}) << crc;
    EXPECT_EQ(db.extras.Size(static_cast<size_t>(db.Find("00000004"))), 4u);
}

// A database without extras loads with no extras at all, as before.
TEST(RecordExtras, AnOldDatabaseHasNone)
{
    const RomDatabase db = ParseRomDatabase("!n\r\n!.a\r\n0A1B2C3D F Headered\tH512\r\n");
    EXPECT_TRUE(db.extras.Empty());
    EXPECT_EQ(db.extras.Hashes(0), RomHashes{});
    EXPECT_EQ(db.extras.Game(0), "");
    EXPECT_EQ(RecordExtrasLine({}), "");
}
