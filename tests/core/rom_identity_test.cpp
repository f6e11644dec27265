/*
 * Checks what a file is taken for when its CRC-32 alone does not settle it: size, SHA-1 under
 * Verify, and digests for records that have no CRC. The helpers build record lines with their
 * extras, write files into a fixture's folder and run IdentifyFiles over them. The tests then
 * compare the listed rows, written as name|file|CRC|type|icon, and the text noted for a mismatch.
 * BytesWithCrc makes different contents with one chosen CRC, which is how the collisions come
 * about. The same database text has to go to the fixture and to the parser, and Verify is set
 * before identification starts.
 */
#include <gtest/gtest.h>

#include "romdb/dat_import.h"
#include "romdb/record_extras.h"
#include "romdb/rom_database.h"
#include "scan/identify_files.h"
#include "support/database_text.h"
#include "support/scan_fixture.h"
#include "support/zip_bytes.h"
#include "zip/rom_digester.h"

namespace {

// Asks DigestBytes for the SHA-1 alone; the dereference relies on a requested digest being filled
// in.
Sha1Digest Sha1Of(const std::string& bytes)
{
    // DigestBytes writes its results into this object, so it must be a fresh one for each content.
    RomHashes hashes;
    DigestBytes({.sha1 = true}, bytes.data(), bytes.size(), hashes);
    return *hashes.sha1;
}

// A record line for the bytes followed by its extras line: the size and, when asked, the SHA-1
// (of `sha1Of`, the bytes themselves by default).
std::string RecordWithExtras(const std::string& bytes, const std::string& name, bool sha1 = true,
                             const std::string& sha1Of = {})
{
    RecordExtras extras;
    extras.hashes.size = bytes.size();
    // An empty sha1Of means the bytes themselves, so the digest of empty content cannot be asked
    // for this way. Any other text gives a record that agrees with the file in CRC and size but
    // not in SHA-1.
    if (sha1) extras.hashes.sha1 = Sha1Of(sha1Of.empty() ? bytes : sha1Of);
    // The extras describe the record just before them, so their line follows it directly; RecordOf
    // already ends its own line.
    return RecordOf(bytes, ' ', name) + RecordExtrasLine(extras) + "\r\n";
}

struct Identified {
    std::vector<std::string> rows;
    std::string facts;         // the mismatch text of the first row, if any
    bool recordFound = false;  // whether the first row's CRC counts as a record found
};

// Works in a new fixture on each call, so no rows or facts carry over from one case to the next.
// At least one file is required, because the facts are looked up by the first path.
Identified Identify(const std::string& records,
                    const std::vector<std::pair<std::string, std::string>>& files, bool verify)
{
    const std::string text = DatabaseText("Test format", ".aaa.bbb", records);
    ScanFixture f{text};
    f.session.options.verifyWithSha1 = verify;
    std::vector<std::string> paths;
    for (const auto& [relative, bytes] : files) paths.push_back(f.Rom(relative, bytes));
    IdentifyFiles(f.session, f.host, paths, ParseRomDatabase(text));
    Identified identified{f.RowTexts(), {}, false};
    // Without a row there is no CRC to look up, and recordFound stays false.
    if (!f.session.romList.Empty())
        identified.recordFound =
            f.session.romList.KnownRomCrcs().Contains(f.session.romList.Row(0).crc);
    // A null result means nothing was noted for the file, and the mismatch text then stays empty,
    // just as the cases without a mismatch expect.
    if (const VerifiedFacts* facts = f.session.romList.VerifiedFactsOf(paths.front()))
        identified.facts = facts->mismatch;
    return identified;
}

}  // namespace

// The message "abc" is a published example for both algorithms, so the expected digests come from
// outside this code.
TEST(RomDigester, TakesTheStandardDigests)
{
    RomHashes hashes;
    DigestBytes({.sha1 = true, .md5 = true}, "abc", 3, hashes);
    EXPECT_EQ(HexText(*hashes.sha1), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(HexText(*hashes.md5), "900150983cd24fb0d6963f7d28e17f72");
}

// Sets files that share the CRC 11111111 against one record. A different size makes the file
// unknown with no mismatch text, with or without Verify. A different SHA-1 counts only under
// Verify and leaves a text naming the record. What the record does not give cannot rule a file
// out.
TEST(RomIdentity, SizeAndDigestDecideWhatACrcMatchIs)
{
    const std::string rom = BytesWithCrc(0x11111111, "good-image");
    // Same CRC, other size (as a compressed image of a disc has).
    const std::string shorter = BytesWithCrc(0x11111111, "nkit");
    // Same CRC and size, other bytes.
    const std::string other = BytesWithCrc(0x11111111, "bad-images");
    // The two seeds have ten characters each. Were the sizes to differ, the SHA-1 cases would be
    // decided by size and prove nothing about the digest.
    ASSERT_EQ(other.size(), rom.size());
    const std::string good = "Good One|%s|11111111|Good dump|0";
    // Puts the file name in place of %s in a copy of the template: row("x.aaa") gives "Good
    // One|x.aaa|11111111|Good dump|0".
    const auto row = [&](const char* file) {
        std::string text = good;
        return text.replace(text.find("%s"), 2, file);
    };
    const std::string unknown = "Unknown rom|x.aaa|11111111|Unknown|4";
    const struct {
        const char* what;
        std::string records;
        std::string bytes;
        bool verify;
        std::string rowText;
        std::string mismatch;
    } cases[] = {
        {"the right CRC and size", RecordWithExtras(rom, "Good One"), rom, false, row("x.aaa"), ""},
        {"verified", RecordWithExtras(rom, "Good One"), rom, true, row("x.aaa"), ""},
        {"another size", RecordWithExtras(rom, "Good One"), shorter, false, unknown, ""},
        {"another size under Verify", RecordWithExtras(rom, "Good One"), shorter, true, unknown,
         ""},
        {"a record without a size matches any", RecordOf(rom, ' ', "Good One"), shorter, false,
         row("x.aaa"), ""},
        {"another SHA-1 without Verify", RecordWithExtras(rom, "Good One"), other, false,
         row("x.aaa"), ""},
        {"another SHA-1 under Verify", RecordWithExtras(rom, "Good One"), other, true, unknown,
         "CRC matches Good One, SHA-1 does not"},
        {"a record without a SHA-1 is taken on its CRC and size",
         RecordWithExtras(rom, "Good One", false), other, true, row("x.aaa"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Identified identified = Identify(c.records, {{"x.aaa", c.bytes}}, c.verify);
        EXPECT_EQ(identified.rows, std::vector<std::string>{c.rowText});
        EXPECT_EQ(identified.facts, c.mismatch);
        // A file refused by size or digest must not mark the record as found, although its CRC is
        // the record's; otherwise the rom would drop out of the missing list.
        EXPECT_EQ(identified.recordFound, c.rowText != unknown) << "as the missing list counts";
    }
}

// The row carries the zip's name, while CRC, size and SHA-1 are those of the rom inside. A digest
// of the zip file itself could not match the record.
TEST(RomIdentity, ZippedRomsAreMatchedBySizeAndVerifiedInflated)
{
    const std::string rom = BytesWithCrc(0x11111111, "good-image");
    const std::string other = BytesWithCrc(0x11111111, "bad-images");
    const std::string records = RecordWithExtras(rom, "Good One");
    EXPECT_EQ(Identify(records, {{"z.zip", MakeZipBytes({{"in.aaa", rom}})}}, true).rows,
              std::vector<std::string>{"Good One|z.zip|11111111|Good dump|0"});
    const Identified wrong =
        Identify(records, {{"z.zip", MakeZipBytes({{"in.aaa", other}})}}, true);
    EXPECT_EQ(wrong.rows, std::vector<std::string>{"Unknown rom|z.zip|11111111|Unknown|4"});
    EXPECT_EQ(wrong.facts, "CRC matches Good One, SHA-1 does not");
    // Verify is off here: the shorter content is refused by its size alone, with no SHA-1 needed.
    EXPECT_EQ(
        Identify(records, {{"z.zip", MakeZipBytes({{"in.aaa", BytesWithCrc(0x11111111, "x")}})}},
                 false)
            .rows,
        std::vector<std::string>{"Unknown rom|z.zip|11111111|Unknown|4"});
}

// With no records at all both files are unknown, so the second row shows only whether it is taken
// for the same rom as the first: Duplicate with icon 10, or Unknown with icon 4.
TEST(RomIdentity, OneCrcIsOneRomOnlyWhenSizesAndDigestsAgree)
{
    const std::string a = BytesWithCrc(0x5A5A5A5A, "first-rom");
    const std::string b = BytesWithCrc(0x5A5A5A5A, "other-rom");
    // Five characters against nine in the other two seeds, so this one differs from the first in
    // size as well as in bytes.
    const std::string c = BytesWithCrc(0x5A5A5A5A, "short");
    const std::string first = "Unknown rom|a.aaa|5A5A5A5A|Unknown|4";
    const struct {
        const char* what;
        std::string second;
        bool verify;
        std::string secondRow;
    } cases[] = {
        {"same size, no Verify: a duplicate", b, false, "Unknown rom|b.aaa|5A5A5A5A|Duplicate|10"},
        {"other SHA-1 under Verify: two roms", b, true, "Unknown rom|b.aaa|5A5A5A5A|Unknown|4"},
        {"same bytes under Verify: a duplicate", a, true,
         "Unknown rom|b.aaa|5A5A5A5A|Duplicate|10"},
        {"other size: two roms", c, false, "Unknown rom|b.aaa|5A5A5A5A|Unknown|4"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(Identify({}, {{"a.aaa", a}, {"b.aaa", test.second}}, test.verify).rows,
                  (std::vector<std::string>{first, test.secondRow}));
    }
}

// A DAT that gives some roms only a SHA-1 or an MD5 still makes their records, found by hashing
// (without Verify), and the import says how each record is known.
TEST(RomIdentity, ADatWithoutCrcsIdentifiesItsRomsByDigest)
{
    const std::string bySha1 = "a rom known by its SHA-1";
    const std::string byMd5 = "a rom known by its MD5";
    RomHashes sha1, md5;
    DigestBytes({.sha1 = true}, bySha1.data(), bySha1.size(), sha1);
    DigestBytes({.md5 = true}, byMd5.data(), byMd5.size(), md5);
    const DatFile dat = ParseDat(
        "<?xml version=\"1.0\"?>\r\n<datafile><header><name>Hashes</name></header>\r\n"
        "<game name=\"One\"><rom name=\"One.aaa\" sha1=\"" +
        HexText(*sha1.sha1) +
        "\"/></game>\r\n"
        "<game name=\"Two\"><rom name=\"Two.aaa\" md5=\"" +
        HexText(*md5.md5) +
        "\"/></game>\r\n"
        "<game name=\"Three\"><rom name=\"Three.aaa\" size=\"3\" crc=\"352441c2\"/></game>\r\n"
        "<game name=\"None\"><rom name=\"None.aaa\" size=\"3\"/></game>\r\n"
        "</datafile>\r\n");
    // "Three" has a CRC and a size but no digest, hence the 0 that can be verified. "None" has
    // neither CRC nor digest, so nothing could identify it and it is passed over.
    EXPECT_EQ(ImportReport(dat, "H.romdata"),
              (std::vector<std::string>{"3 record(s) written to H.romdata.",
                                        "Identified by CRC-32: 1 (0 with a size and a SHA-1 or "
                                        "MD5 to verify); by SHA-1: 1; by MD5: 1.",
                                        "1 rom(s) passed over: 1 without a CRC."}));
    const std::string text = MakeRomdataText(dat, "Test format");
    const RomDatabase database = ParseRomDatabase(text);
    // A loader that knows only record lines reads the same records, with a CRC no file has.
    EXPECT_EQ(SortedRecordLines(text).size(), 3u);
    // Position 0 because the tables follow the order of the record lines, and the two records
    // known only by a digest sort behind this one.
    EXPECT_EQ(database.Find("352441C2"), 0);
    // The placeholder CRC must not be found by lookup, or a file could be matched to a rom that is
    // known only by its digest.
    EXPECT_EQ(database.Find(kHashOnlyCrc), -1);

    ScanFixture f{text};
    const std::vector<std::string> paths = {f.Rom("a.aaa", bySha1), f.Rom("b.aaa", byMd5),
                                            f.Rom("c.aaa", "abc"), f.Rom("d.aaa", "other")};
    IdentifyFiles(f.session, f.host, paths, database);
    // The rows show each file's real CRC, not the placeholder in the record. The fourth file
    // matches no CRC and no digest and stays unknown.
    EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{
                                "One|a.aaa|" + CrcOf(bySha1) + "|Good dump|0",
                                "Two|b.aaa|" + CrcOf(byMd5) + "|Good dump|0",
                                "Three|c.aaa|352441C2|Good dump|0",
                                "Unknown rom|d.aaa|" + CrcOf("other") + "|Unknown|4",
                            }));
}
