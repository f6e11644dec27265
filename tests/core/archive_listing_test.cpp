#include "archive/archive_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/session_crc_cache.h"
#include "archive/byte_source.h"
#include "archive/gzip_trailer.h"
#include "archive/seven_zip_header.h"
#include "platform/file_stamp.h"
#include "scan/scan_selected_folder.h"
#include "storage/crc_cache.h"
#include "support/dat_files.h"
#include "support/database_text.h"
#include "support/scan_fixture.h"
#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "zip/crc32.h"

namespace {

// The files the archives of the tests are made of: a rom large enough for a real dictionary,
// a small one, a text beside them and a rom in a folder.
struct SourceFiles {
    SourceFiles()
    {
        std::string big;
        for (int i = 0; big.size() < 300000; ++i) big += std::to_string(i * 7919) + ",";
        folder.Write("a.aaa", BytesWithCrc(0x11111111, big));
        folder.Write("b.aaa", BytesWithCrc(0x22222222));
        folder.Write("readme.txt", "not a rom");
        folder.Write("sub/dir/c.aaa", BytesWithCrc(0x33333333, "deep"));
        std::filesystem::create_directory(folder.Path() + "emptydir");
    }
    ZipDirectoryEntry Entry(const std::string& stored, const std::string& file) const
    {
        const std::string bytes = ReadBytes(folder.Path() + file);
        return {stored, Crc32Update(0, bytes.data(), bytes.size()), bytes.size()};
    }
    TempFolder folder;
};

struct ToolCase {
    const char* archive;
    const char* command;  // run in the folder of the source files, $A the archive's path
    std::vector<std::pair<const char*, const char*>> entries;  // stored name, source file
};

std::vector<ToolCase> ToolCases()
{
    const std::pair<const char*, const char*> a{"a.aaa", "a.aaa"};
    const std::pair<const char*, const char*> b{"b.aaa", "b.aaa"};
    const std::pair<const char*, const char*> readme{"readme.txt", "readme.txt"};
    const std::pair<const char*, const char*> c{"sub/dir/c.aaa", "sub/dir/c.aaa"};
    return {
        {"lzma.7z", "7z a -bd -m0=lzma \"$A\" a.aaa", {a}},
        {"lzma2.7z", "7z a -bd -m0=lzma2 \"$A\" a.aaa b.aaa", {a, b}},
        {"solid.7z", "7z a -bd -ms=on \"$A\" readme.txt a.aaa b.aaa", {a, b, readme}},
        {"not-solid.7z", "7z a -bd -ms=off \"$A\" readme.txt a.aaa b.aaa", {a, b, readme}},
        {"plain-header.7z", "7z a -bd -mhc=off \"$A\" b.aaa readme.txt", {b, readme}},
        {"packed-header.7z", "7z a -bd -mhc=on \"$A\" b.aaa readme.txt", {b, readme}},
        {"folders.7z", "7z a -bd \"$A\" sub emptydir b.aaa", {b, c}},
        {"copy.7z", "7z a -bd -m0=copy \"$A\" a.aaa", {a}},
        {"bzip2.7z", "7z a -bd -m0=bzip2 \"$A\" a.aaa", {a}},
        {"plain.tar", "tar cf \"$A\" a.aaa sub", {a, c}},
        {"t.tar.gz", "tar czf \"$A\" a.aaa", {a}},
        {"t.tgz", "tar czf \"$A\" b.aaa", {b}},
        {"t.tar.bz2", "tar cjf \"$A\" a.aaa", {a}},
        {"t.tar.xz", "tar cJf \"$A\" a.aaa b.aaa", {a, b}},
        {"t.tar.zst", "tar --zstd -cf \"$A\" a.aaa", {a}},
        {"named.gz", "gzip -c a.aaa > \"$A\"", {a}},
        {"b.aaa.gz", "gzip -n -c b.aaa > \"$A\"", {b}},
    };
}

// A 7z file of the data and the header database after it, behind the signature header that
// points at the header, the CRCs made right.
std::string SevenZipFile(const std::string& data, const std::string& header)
{
    const auto le = [](uint64_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
        return out;
    };
    const std::string next = le(data.size(), 8) + le(header.size(), 8) +
                             le(Crc32Update(0, header.data(), header.size()), 4);
    return std::string("7z\xBC\xAF\x27\x1C\x00\x04", 8) +
           le(Crc32Update(0, next.data(), next.size()), 4) + next + data + header;
}

// A 7z archive whose header database is packed (LZMA2) into 16 bytes that it claims unpack to
// `unpackedSize` bytes, its CRCs made right.
std::string SevenZipClaimingAPackedHeaderOf(uint64_t unpackedSize)
{
    std::string number = "\xF8";  // five bytes follow
    for (int i = 0; i < 5; ++i) number += static_cast<char>(unpackedSize >> (8 * i));
    const std::string packed(16, '\0');
    const std::string header = std::string(
                                   "\x17\x06\x00\x01\x09\x10\x00\x07\x0B\x01\x00\x01\x21\x21"
                                   "\x01\x08\x0C",
                                   17) +
                               number + std::string("\x00\x00", 2);
    return SevenZipFile(packed, header);
}

// A 7z archive of files stored as they are whose header keeps no CRCs, which the format allows
// (7z itself always writes them); its substreams' part is there but empty, as libarchive wants
// it. Every number here is below 0x80, one byte.
std::string SevenZipStoredWithoutCrcs(const std::vector<std::pair<std::string, std::string>>& files)
{
    const auto byte = [](size_t value) { return std::string(1, static_cast<char>(value)); };
    std::string data, sizes, coders, names = byte(0);
    for (const auto& [name, bytes] : files) {
        data += bytes;
        sizes += byte(bytes.size());
        coders += std::string("\x01\x01\x00", 3);  // one coder: copy
        for (const char c : name) names += std::string{c, '\0'};
        names += std::string(2, '\0');
    }
    const std::string count = byte(files.size());
    const std::string header = std::string("\x01\x04\x06\x00", 4) + count + "\x09" + sizes +
                               std::string("\x00\x07\x0B", 3) + count + std::string(1, '\0') +
                               coders + "\x0C" + sizes + std::string("\x00\x08\x00\x00\x05", 5) +
                               count + "\x11" + byte(names.size()) + names + std::string(2, '\0');
    return SevenZipFile(data, header);
}

// Sorted by name: 7z writes its files in an order of its own.
std::vector<ZipDirectoryEntry> Sorted(std::vector<ZipDirectoryEntry> entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const auto& x, const auto& y) { return x.name < y.name; });
    return entries;
}

}  // namespace

// Every archive kind, as the real writers make it, lists each of its files with the CRC and
// size of its data, folders left out; and a scan lists the archive as a zip is listed.
TEST(ArchiveListing, ArchivesOfRealWritersListEveryFile)
{
    const SourceFiles files;
    TempFolder archives;
    for (const ToolCase& c : ToolCases()) {
        SCOPED_TRACE(c.archive);
        const std::string path = archives.Path() + c.archive;
        ASSERT_EQ(RunShell("cd " + ShellQuote(files.folder.Path()) + " && A=" + ShellQuote(path) +
                           " && (" + c.command + ") >/dev/null"),
                  0);
        std::vector<ZipDirectoryEntry> expected;
        for (const auto& [stored, file] : c.entries) expected.push_back(files.Entry(stored, file));
        const ArchiveListing listing = ListArchive(path);
        EXPECT_EQ(listing.problem, "");
        EXPECT_EQ(Sorted(listing.entries), Sorted(expected));
    }
}

TEST(ArchiveListing, ScanListsTheWantedFileOfEachArchive)
{
    const SourceFiles files;
    ScanFixture f(kTestFormatDatabase);
    for (const char* archive : {"x.7z", "y.tar.xz", "z.aaa.gz"}) {
        const std::string path = f.roms.Path() + archive;
        const std::string tool = EndsWithNoCase(archive, ".gz")   ? "gzip -c b.aaa > "
                                 : EndsWithNoCase(archive, ".7z") ? "7z a -bd "
                                                                  : "tar cJf ";
        const std::string sources = EndsWithNoCase(archive, ".gz") ? "" : " readme.txt b.aaa";
        ASSERT_EQ(RunShell("cd " + ShellQuote(files.folder.Path()) + " && (" + tool +
                           ShellQuote(path) + sources + ") >/dev/null"),
                  0);
    }
    // The cache keeps only files changed at least a tick of the file system's clock before.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{
                                "Hacked One|x.7z|22222222|Hack|2",
                                "Hacked One|y.tar.xz|22222222|Duplicate|10",
                                "Hacked One|z.aaa.gz|22222222|Duplicate|10",
                            }));
    // The CRC cache keeps each archive's listing, as it keeps a zip's directory.
    CrcCache* cache = SessionCrcCache(f.session);
    ASSERT_NE(cache, nullptr);
    const CrcCacheSnapshot known = cache->Snapshot(f.roms.Path());
    for (const char* archive : {"x.7z", "y.tar.xz", "z.aaa.gz"}) {
        SCOPED_TRACE(archive);
        const std::string path = f.roms.Path() + archive;
        const auto entries = known.ZipEntries(path, *StampOfFile(path));
        ASSERT_TRUE(entries.has_value());
        const std::vector<ZipDirectoryEntry> kept(entries->begin(), entries->end());
        EXPECT_EQ(Sorted(kept), Sorted(ListArchive(path).entries));
    }
    // The reports' size and name of the rom inside.
    const std::string size = std::to_string(ReadBytes(files.folder.Path() + "b.aaa").size());
    for (const char* archive : {"x.7z", "y.tar.xz", "z.aaa.gz"}) {
        SCOPED_TRACE(archive);
        EXPECT_EQ(ListedRomSizeText(f.roms.Path() + archive, ".aaa.bbb"), size);
        EXPECT_EQ(ArchivedRomName(f.roms.Path() + archive, ".aaa.bbb"), "b.aaa");
        EXPECT_EQ(ArchivedRomName(f.roms.Path() + archive, ".ccc"), "Error");
    }
}

// RAR is written only by a program Debian does not ship: the archives come from libarchive's
// own tests, in the shared folder.
TEST(ArchiveListing, RarArchivesListEveryFile)
{
    const std::string path = SharedArchivePath("rar_onetwothree.rar");
    if (!std::filesystem::exists(path)) {
        if (SharedDataRequired()) FAIL() << "cannot read " << path;
        GTEST_SKIP() << "the shared archives are not beside this checkout: " << path;
    }
    const ArchiveListing listing = ListArchive(path);
    EXPECT_EQ(listing.problem, "");
    const auto crcOf = [](const std::string& text) {
        return Crc32Update(0, text.data(), text.size());
    };
    EXPECT_EQ(listing.entries, (std::vector<ZipDirectoryEntry>{
                                   {"1/one.rom", crcOf("one\n"), 4},
                                   {"2/two.rom", crcOf("two\n"), 4},
                                   {"3/three.rom", crcOf("three\n"), 6},
                               }));
}

// A 7z header without CRCs gives sizes only: the files are read through for their CRCs.
TEST(ArchiveListing, A7zWithoutCrcsIsListedByReadingItThrough)
{
    TempFolder archives;
    const std::string a = BytesWithCrc(0x44444444, "first");
    const std::string b = BytesWithCrc(0x55555555, "second");
    const std::string path =
        archives.Write("nocrc.7z", SevenZipStoredWithoutCrcs({{"a.aaa", a}, {"b.aaa", b}}));
    FileByteSource source(path);
    EXPECT_TRUE(ReadSevenZipListing(source).crcsMissing);
    const ArchiveListing listing = ListArchive(path);
    EXPECT_EQ(listing.problem, "");
    EXPECT_EQ(listing.entries, (std::vector<ZipDirectoryEntry>{{"a.aaa", 0x44444444, a.size()},
                                                               {"b.aaa", 0x55555555, b.size()}}));
    EXPECT_EQ(RunShell("7z t " + ShellQuote(path) + " >/dev/null"), 0) << "7z reads it too";
}

// Archives that lie about themselves give a reason and no file, in bounded memory; the 7z and
// gzip readers are fed the bytes directly so that each lie is told exactly.
TEST(ArchiveListing, HostileArchivesGiveAReason)
{
    const SourceFiles files;
    TempFolder archives;
    const std::string packed = archives.Path() + "p.7z";
    const std::string plain = archives.Path() + "h.7z";
    const std::string encrypted = archives.Path() + "e.7z";
    const std::string gz = archives.Path() + "g.gz";
    const std::string cd = "cd " + ShellQuote(files.folder.Path()) + " && ";
    ASSERT_EQ(RunShell(cd + "7z a -bd " + ShellQuote(packed) + " a.aaa b.aaa >/dev/null"), 0);
    ASSERT_EQ(RunShell(cd + "7z a -bd -mhc=off " + ShellQuote(plain) + " a.aaa >/dev/null"), 0);
    ASSERT_EQ(RunShell(cd + "7z a -bd -psecret " + ShellQuote(encrypted) + " a.aaa >/dev/null"), 0);
    ASSERT_EQ(RunShell(cd + "gzip -c a.aaa > " + ShellQuote(gz)), 0);
    const std::string packedBytes = ReadBytes(packed);
    const std::string plainBytes = ReadBytes(plain);

    // The signature header claims a header database of 4 GiB, its CRC made right.
    std::string huge = plainBytes;
    huge.replace(20, 8, std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8));
    const uint32_t startCrc = Crc32Update(0, huge.data() + 12, 20);
    for (int i = 0; i < 4; ++i) huge[8 + i] = static_cast<char>(startCrc >> (8 * i));

    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } sevenZipCases[] = {
        {"cut off before its header", packedBytes.substr(0, packedBytes.size() - 10),
         kArchiveCutOff},
        {"cut off in its signature header", packedBytes.substr(0, 20), kArchiveCutOff},
        {"a header of 4 GiB", huge, kHeaderTooLarge},
        {"a packed header of 4 GiB", SevenZipClaimingAPackedHeaderOf(4ull << 30), kHeaderTooLarge},
        {"a packed header that does not unpack", SevenZipClaimingAPackedHeaderOf(100),
         kDamagedArchive},
        {"a damaged header", plainBytes.substr(0, plainBytes.size() - 5) + "\x01\x02\x03\x04\x05",
         kDamagedArchive},
        {"not a 7z archive", "PK\x03\x04 a zip named .7z", kNotA7z},
        {"encrypted", ReadBytes(encrypted), kEncryptedArchive},
    };
    for (const auto& c : sevenZipCases) {
        SCOPED_TRACE(c.name);
        MemoryByteSource source(c.bytes);
        const SevenZipListing listing = ReadSevenZipListing(source);
        EXPECT_EQ(listing.listing.problem, c.problem);
        EXPECT_TRUE(listing.listing.entries.empty());
    }

    const std::string gzBytes = ReadBytes(gz);
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } gzipCases[] = {
        {"cut off in its header", gzBytes.substr(0, 12), kArchiveCutOff},
        {"a name never ended", gzBytes.substr(0, 10) + std::string(5000, 'n'), kArchiveCutOff},
        {"not a gzip file", "BZh91AY&SY", kNotAGzip},
    };
    for (const auto& c : gzipCases) {
        SCOPED_TRACE(c.name);
        MemoryByteSource source(c.bytes);
        EXPECT_EQ(ReadGzipListing(source, "g.gz").problem, c.problem);
    }

    // A tar cut off in its data, through libarchive.
    const std::string tar = archives.Path() + "cut.tar";
    ASSERT_EQ(RunShell(cd + "tar cf " + ShellQuote(tar) + " a.aaa"), 0);
    std::filesystem::resize_file(tar, 5000);
    EXPECT_EQ(ListArchive(tar).problem.rfind(kDamagedArchive, 0), 0u) << ListArchive(tar).problem;
    EXPECT_THROW(ListArchive(archives.Path() + "missing.7z"), RomsiftError);
}
