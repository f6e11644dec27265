#include "scan/crc_prefetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/tail_reads.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "text/romsift_error.h"
#include "zip/crc32.h"

namespace {

const std::string kExtensions = ".aaa";

}  // namespace

TEST(CrcPrefetch, GivesEveryFilesCrcInOrderReadingEachZipOnce)
{
    TempFolder folder;
    std::vector<std::string> paths, expected;
    for (uint32_t i = 0; i < 200; ++i) {
        // The step of 7919 gives each index its own CRC, so a result handed out at the wrong index
        // fails the comparison.
        const uint32_t crc = 0x10000000u + i * 7919u;
        const std::string name = "f" + std::to_string(i);
        if (i % 3 == 0) {
            paths.push_back(
                folder.Write(name + ".zip", MakeZipBytes({{name + ".aaa", BytesWithCrc(crc)}})));
        } else if (i % 17 == 0) {
            // Of the 12 multiples of 17 below 200, the 4 that also divide by 3 became zips above,
            // which leaves 8 missing plain files.
            paths.push_back(folder.Path() + name + ".aaa");  // missing
            expected.push_back("*");
            continue;
        } else {
            paths.push_back(
                folder.Write(name + ".aaa", BytesWithCrc(crc, std::string(i * 1000, 'x'))));
        }
        expected.push_back(CrcText(crc));
    }
    // A readable zip without an .aaa entry gives "*" just as a missing plain file does, but it
    // still costs a read: 67 + 1 = 68.
    paths.push_back(folder.Write("readme.zip", MakeZipBytes({{"readme.txt", "r"}})));
    expected.push_back("*");
    TailReads reads;
    CrcPrefetch crcs(paths, kExtensions);
    std::vector<std::string> actual;
    for (size_t i = 0; i < paths.size(); ++i) actual.push_back(crcs.Take(i));
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(reads.sizes.size(), 68u) << "67 rom zips and the readme zip, one small read each";
}

TEST(CrcPrefetch, ZipErrorReachesTheCallerAtItsFile)
{
    TempFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i)
        paths.push_back(i == 6
                            ? folder.Path() + "gone.zip"
                            : folder.Write(std::to_string(i) + ".aaa", BytesWithCrc(0x1234u + i)));
    CrcPrefetch crcs(paths, kExtensions);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(crcs.Take(i), CrcText(0x1234u + i));
    // A missing zip throws, where a missing plain file gives "*". The files after it are never
    // taken.
    EXPECT_THROW(crcs.Take(6), RomsiftError);
    // Ended early: the helper is stopped and joined when the prefetch goes.
}

TEST(CrcPrefetch, FilesLookedUpBeforehandAreReadOnlyWhereTheCacheMissesThem)
{
    namespace fs = std::filesystem;
    TempFolder folder, cacheFolder;
    CrcCache cache(cacheFolder.Path());
    const std::vector<std::string> paths = {
        folder.Write("a.aaa", BytesWithCrc(0xA1A1A1A1u)),
        folder.Write("b.zip", MakeZipBytes({{"b.aaa", BytesWithCrc(0xB2B2B2B2u)}})),
        folder.Write("c.aaa", BytesWithCrc(0xC3C3C3C3u)), folder.Path() + "gone.aaa"};
    // Kept only once the files' change times lie in an earlier tick than the look at them.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto crcsOf = [&](CrcPrefetch& crcs) {
        std::vector<std::string> taken;
        for (size_t i = 0; i < paths.size(); ++i) taken.push_back(crcs.Take(i));
        return taken;
    };
    {
        // The texts taken here are dropped: this run only fills the cache, and the block ends the
        // prefetch before the flush.
        CrcPrefetch filling(paths, kExtensions, CrcPrefetch::Zips::ByEntry, &cache);
        crcsOf(filling);
    }
    cache.Flush();
    // A plain file is stamped as it is opened, which is the stamp a look at its path finds.
    const CrcCacheSnapshot kept = cache.Snapshot(folder.Path());
    EXPECT_EQ(kept.FileCrc(paths[0], *StampOfFile(paths[0])), 0xA1A1A1A1u);
    EXPECT_EQ(kept.FileCrc(paths[2], *StampOfFile(paths[2])), 0xC3C3C3C3u);

    // Changed in place, of the same size, its modification time put back.
    const auto time = fs::last_write_time(paths[0]);
    // Opening for reading and writing keeps the old content from being truncated, and the
    // temporary stream is closed at the end of the statement, before the time is put back.
    std::fstream(paths[0], std::ios::in | std::ios::out | std::ios::binary)
        << BytesWithCrc(0xA4A4A4A4u);
    fs::last_write_time(paths[0], time);
    // Another file of the same size and time put in the place of the other.
    const std::string other = folder.Write("other", BytesWithCrc(0xC5C5C5C5u));
    fs::last_write_time(other, fs::last_write_time(paths[2]));
    // The path now leads to another file whose size and time equal the cached ones, so only a
    // stamp that holds more than these two tells them apart.
    fs::rename(other, paths[2]);

    TailReads reads;
    CrcPrefetch looked(paths, kExtensions, CrcPrefetch::Zips::ByEntry, &cache,
                       LookUpCachedFolder(cache, paths, kExtensions));
    EXPECT_EQ(crcsOf(looked), (std::vector<std::string>{CrcText(0xA4A4A4A4u), CrcText(0xB2B2B2B2u),
                                                        CrcText(0xC5C5C5C5u), "*"}));
    EXPECT_TRUE(reads.sizes.empty()) << "the zip the cache knew is not read";
}

// A verifying reading takes the digests from the same reading as the CRC, of a zip's entry
// inflated; the cache keeps them, and a file it knows without them is read again when they are
// wanted.
TEST(CrcPrefetch, DigestsComeWithTheCrcAndTheCacheKeepsThem)
{
    TempFolder folder, cacheFolder;
    CrcCache cache(cacheFolder.Path());
    const std::string plain = BytesWithCrc(0xA1A1A1A1u, "plain rom");
    const std::string zipped = BytesWithCrc(0xB2B2B2B2u, "zipped rom");
    const std::vector<std::string> paths = {
        folder.Write("a.aaa", plain), folder.Write("b.zip", MakeZipBytes({{"b.aaa", zipped}}))};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const WantedDigests sha1{.sha1 = true};
    const auto expected = [&](const std::string& bytes) {
        RomHashes hashes{bytes.size(), std::nullopt, std::nullopt};
        DigestBytes(sha1, bytes.data(), bytes.size(), hashes);
        return hashes;
    };
    const auto take = [&](std::optional<CachedFolder> looked, WantedDigests wanted) {
        CrcPrefetch crcs(paths, kExtensions, CrcPrefetch::Zips::ByEntry, &cache, std::move(looked),
                         wanted);
        std::vector<RomHashes> taken(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            crcs.Take(i, nullptr, nullptr, nullptr, &taken[i]);
        cache.Flush();
        return taken;
    };
    // Without digests: the sizes only, from the opening and from the zip's directory.
    EXPECT_EQ(take(std::nullopt, {}),
              (std::vector<RomHashes>{{plain.size(), std::nullopt, std::nullopt},
                                      {zipped.size(), std::nullopt, std::nullopt}}));
    // The cache knows both without digests: both are read again.
    {
        TailReads reads;
        EXPECT_EQ(take(LookUpCachedFolder(cache, paths, kExtensions), sha1),
                  (std::vector<RomHashes>{expected(plain), expected(zipped)}));
        EXPECT_FALSE(reads.sizes.empty());
    }
    // Now it knows the digests too: the zip is not read.
    TailReads reads;
    EXPECT_EQ(take(LookUpCachedFolder(cache, paths, kExtensions), sha1),
              (std::vector<RomHashes>{expected(plain), expected(zipped)}));
    EXPECT_TRUE(reads.sizes.empty());
}
