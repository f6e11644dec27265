/*
 * Builds small zip archives in a temporary folder, byte by byte or with a real zip tool, and
 * checks what the zip reader answers for the first entry whose extension is wanted. A TailReads
 * object created before a call collects the size of each read, so several tests check how much was
 * read as well as the answer. Archives without a usable entry give "*" or "Error", while a file
 * that cannot be opened throws RomsiftError.
 */
#include "zip/zip_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/database_text.h"
#include "support/tail_reads.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "support/zip_tool.h"
#include "text/romsift_error.h"

namespace {

// The wanted extensions run together in one string, each starting with its dot.
const std::string kExtensions = ".aaa.bbb";

struct ZipAnswer {
    std::string crc, name, size;
};

// Makes three separate calls on the same path, so a table case also shows that CRC, name and size
// agree on which entry was chosen.
ZipAnswer Ask(const std::string& path)
{
    return {ZipEntryCrc(path, kExtensions), ZipEntryName(path, kExtensions),
            ZipEntrySize(path, kExtensions)};
}

}  // namespace

TEST(ZipView, OneRomNoCommentIsAnsweredFromTheFirstSmallRead)
{
    TempFolder folder;
    // The directory header takes 46 + 8 bytes and the end record 22, so all 76 bytes needed lie
    // within the last 200.
    const std::string path = folder.Write(
        "game.zip", MakeZipBytes({{"Game.AAA", BytesWithCrc(0x0A1B2C3D, std::string(5000, 'x'))}}));
    TailReads reads;
    EXPECT_EQ(ZipEntryCrc(path, kExtensions), "0A1B2C3D");
    // Checked before the name and size are asked for, so that only the reads of the CRC call are
    // counted.
    EXPECT_EQ(reads.sizes, std::vector<uint64_t>{200});
    EXPECT_EQ(ZipEntryName(path, kExtensions), "Game.AAA");
    EXPECT_EQ(ZipEntrySize(path, kExtensions), "5004");
    EXPECT_EQ(RomSizeText(path, kExtensions), "5004");
}

TEST(ZipView, ArchiveCommentNeedsTheSecondRead)
{
    TempFolder folder;
    const std::string path = folder.Write(
        "c.zip", MakeZipBytes({{"g.bbb", BytesWithCrc(0x12345678, std::string(100000, 'r'))}},
                              std::string(1000, 'c')));
    TailReads reads;
    EXPECT_EQ(ZipEntryCrc(path, kExtensions), "12345678");
    // The 1000-byte comment puts the start of the end record 1022 bytes before the end of the
    // file, out of reach of the first 200 bytes.
    EXPECT_EQ(reads.sizes, (std::vector<uint64_t>{200, 65535}));
}

TEST(ZipView, LongCentralDirectoryIsReadFromItsStart)
{
    TempFolder folder;
    std::vector<ZipSpecEntry> entries;
    // Counting from 1000 keeps each name at 14 characters, which the size sum below relies on.
    for (int i = 0; i < 150; ++i)
        entries.push_back({"readme" + std::to_string(1000 + i) + ".txt", "t"});
    entries.push_back({"last.aaa", BytesWithCrc(0xCAFEF00D)});
    const std::string bytes = MakeZipBytes(entries);
    const std::string path = folder.Write("many.zip", bytes);
    TailReads reads;
    EXPECT_EQ(ZipEntryCrc(path, kExtensions), "CAFEF00D");
    // An ASSERT, because the next check indexes the second element.
    ASSERT_EQ(reads.sizes.size(), 2u);
    // The second read begins exactly at the central directory: 150 * (46 + 14) + 46 + 8 bytes + the
    // end record.
    EXPECT_EQ(reads.sizes[1], 150u * 60 + 54 + 22);
}

TEST(ZipView, WantedEntryChoice)
{
    TempFolder folder;
    // The first matching entry in directory order wins, whatever the order of the extension list:
    // "first.bbb" comes before "second.aaa". Letter case is ignored, and an extension must match
    // whole and at the end of the name, so ".AA", ".AAAA" and a folder called "dir.aaa" do not
    // count. CBF43926 is the CRC-32 of "123456789". In the last case the reader has to step over
    // the extra field and comment of "a.txt" to find the next header.
    const struct {
        const char* file;
        std::vector<ZipSpecEntry> entries;
        ZipAnswer expected;
    } cases[] = {
        {"readme-first.zip",
         {{"readme.txt", "hello"}, {"game.AAA", "123456789"}},
         {"CBF43926", "game.AAA", "9"}},
        {"two.zip",
         {{"first.bbb", "123456789"}, {"second.aaa", "x"}},
         {"CBF43926", "first.bbb", "9"}},
        {"readme-only.zip", {{"readme.txt", "hello"}}, {"*", "Error", "Error"}},
        {"empty.zip", {}, {"*", "Error", "Error"}},
        {"near-miss.zip",
         {{"x.AA", "1"}, {"x.AAAA", "2"}, {"dir.aaa\\file", "3"}},
         {"*", "Error", "Error"}},
        {"with-extras.zip",
         {{"a.txt", "1", "EXTRA", "comment"}, {"b.aaa", "123456789", "XX", "c"}},
         {"CBF43926", "b.aaa", "9"}},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Write(c.file, MakeZipBytes(c.entries));
        const ZipAnswer answer = Ask(path);
        EXPECT_EQ(answer.crc, c.expected.crc) << c.file;
        EXPECT_EQ(answer.name, c.expected.name) << c.file;
        EXPECT_EQ(answer.size, c.expected.size) << c.file;
    }
    // An empty archive is just the end record. The tests that patch bytes count back 22 from the
    // end for this reason.
    EXPECT_EQ(MakeZipBytes({}).size(), 22u);
}

TEST(ZipView, DamagedAndOddFiles)
{
    TempFolder folder;
    EXPECT_EQ(ZipEntryCrc(folder.Write("x.zip", "0123456789"), kExtensions), "*");
    // A name of 300 characters makes the directory header 346 bytes long, more than the first
    // 200-byte read can hold.
    const std::string longName = std::string(296, 'n') + ".aaa";
    EXPECT_EQ(ZipEntryName(folder.Write("long.zip", MakeZipBytes({{longName, "r"}})), kExtensions),
              longName);
    // A directory size larger than the file.
    std::string bytes = MakeZipBytes({{"a.aaa", "r"}});
    // Offset 12 of the end record is the low byte of the directory size. The true size is 46 + 5 =
    // 51, and this makes it 127.
    bytes[bytes.size() - 22 + 12] = '\x7F';
    EXPECT_EQ(ZipEntryCrc(folder.Write("bad-size.zip", bytes), kExtensions), "*");
    // A header whose name runs into the end record.
    bytes = MakeZipBytes({{"a.aaa", "r"}});
    // The only header starts 51 bytes before the end record, and its offset 28 is the low byte of
    // the name length. Changing 5 to 64 makes the header claim 110 bytes where 51 are present.
    bytes[bytes.size() - 22 - 51 + 28] = '\x40';
    EXPECT_EQ(ZipEntryCrc(folder.Write("bad-name.zip", bytes), kExtensions), "*");
    // A zip64 locator whose record position is so large that adding the record's size wraps.
    bytes = MakeZipBytes({{"a.aaa", "r"}});
    // The locator sits directly before the end record. Its position field holds 2^64 - 4, so
    // adding the 56 bytes of a zip64 end record would give 52, which looks like a valid position.
    // The explicit lengths keep the zero bytes that a plain literal would lose.
    bytes.insert(bytes.size() - 22, std::string("PK\x06\x07\0\0\0\0", 8) +
                                        std::string("\xFC\xFF\xFF\xFF\xFF\xFF\xFF\xFF") +
                                        std::string("\x01\0\0\0", 4));
    EXPECT_EQ(ZipEntryCrc(folder.Write("wrapping-zip64.zip", bytes), kExtensions), "*");
}

TEST(ZipView, DirectoryClaimedLargerThanTheFileIsNotRead)
{
    TempFolder folder;
    // Big enough that the first window is not the whole file; the size field claims 4 GiB.
    std::string bytes = MakeZipBytes({{"a.aaa", std::string(1000, 'r')}});
    // Writes the size little-endian as 0xFFFFFFF0, which stays below 0xFFFFFFFF, the value that
    // marks a size as held in the zip64 records.
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 22 + 12 + i] = i == 0 ? '\xF0' : '\xFF';
    const std::string path = folder.Write("claims-4gib.zip", bytes);
    TailReads reads;
    EXPECT_EQ(ZipEntryCrc(path, kExtensions), "*");
    EXPECT_EQ(reads.sizes, std::vector<uint64_t>{200}) << "no read past the first window";
}

// A zip64 end record at the file's start whose directory size is `claimed`, its locator and the
// end record: the directory would begin before the file.
std::string Zip64ClaimingDirectory(uint64_t claimed, const std::string& before = {})
{
    // The signature and 36 zero bytes bring the record to offset 40, where the directory size
    // belongs. With the size and the 8-byte directory position it is 56 bytes long.
    std::string record = std::string("PK\x06\x06", 4) + std::string(36, '\0');
    for (int i = 0; i < 8; ++i) record += static_cast<char>(claimed >> (8 * i));
    record += std::string(8, '\0');
    // The locator names the true position of the record, so the claimed size is what is wrong, not
    // the way to it.
    const uint64_t recordAt = before.size();
    std::string locator = std::string("PK\x06\x07", 4) + std::string(4, '\0');
    for (int i = 0; i < 8; ++i) locator += static_cast<char>(recordAt >> (8 * i));
    locator += std::string("\x01\0\0\0", 4);
    return before + record + locator + std::string("PK\x05\x06", 4) + std::string(18, '\0');
}

TEST(ZipView, ReadingIsBoundedWhateverTheRecordsClaim)
{
    TempFolder folder;
    // With 300 bytes in front of the record, a directory of 301 bytes is the smallest that cannot
    // fit before it.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        // The window it asked for wrapped round to one byte less than the file, which put the
        // zip64 record before the tail, which asked for the whole file again: for ever.
        {"zip64 size that wraps", Zip64ClaimingDirectory(UINT64_MAX)},
        {"zip64 size beyond the file", Zip64ClaimingDirectory(1ull << 62, std::string(300, 'p'))},
        {"zip64 size one byte too many", Zip64ClaimingDirectory(301, std::string(300, 'p'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Write("crafted.zip", c.bytes);
        // Allows at most four reads, and together at most four times the file's size, so neither
        // many small reads nor a few huge ones pass.
        const auto bounded = [&](const std::vector<uint64_t>& sizes) {
            uint64_t bytes = 0;
            for (const uint64_t size : sizes) bytes += size;
            EXPECT_LE(sizes.size(), 4u);
            EXPECT_LE(bytes, 4 * c.bytes.size());
        };
        {
            // Each reader gets its own TailReads in its own block, so the limits hold for
            // ZipEntryCrc and ListZipDirectory separately.
            TailReads reads(10);
            EXPECT_EQ(ZipEntryCrc(path, kExtensions), "*");
            bounded(reads.sizes);
        }
        {
            TailReads reads(10);
            const ZipListing listing = ListZipDirectory(path);
            EXPECT_TRUE(listing.entries.empty());
            EXPECT_EQ(listing.problem, kDamagedDirectory);
            bounded(reads.sizes);
        }
    }
}

TEST(ZipView, Zip64ZipsGiveTheirRomFromTheZip64Records)
{
    TempFolder folder;
    ASSERT_TRUE(ZipToolPresent(ZipTool::InfoZip));
    // Enough entries before the rom that the zip64 records and the directory need a second read.
    std::vector<ZipToolFile> files;
    // Five headers of 46 + 10 bytes make 280, already more than the first 200-byte read.
    for (int i = 0; i < 5; ++i) files.push_back({"notes" + std::to_string(i) + ".txt", "n"});
    const std::string rom(3000, 'q');
    files.push_back({"dir/Game.aaa", rom});
    const std::string path = folder.Path() + "z64.zip";
    MakeZipWithTool(ZipTool::InfoZip, path, files, "a comment", ZipToolLayout::Zip64);
    const ZipAnswer answer = Ask(path);
    EXPECT_EQ(answer.crc, CrcOf(rom));
    EXPECT_EQ(answer.name, "dir/Game.aaa");
    EXPECT_EQ(answer.size, "3000") << "from the zip64 extra field, not 0xFFFFFFFF";
}

TEST(ZipView, OpenErrorsReachTheCaller)
{
    TempFolder folder;
    try {
        ZipEntryCrc(folder.Path() + "missing.zip", kExtensions);
        // Reached only when nothing was thrown, so a call that returns quietly fails the test.
        FAIL();
    } catch (const RomsiftError& error) {
        EXPECT_STREQ(error.what(), "File not found");
    }
    EXPECT_THROW(ZipEntryCrc(folder.Path(), kExtensions), RomsiftError) << "a folder is no zip";
    EXPECT_THROW(RomSizeText(folder.Path() + "missing.aaa", kExtensions), RomsiftError);
}
