/*
 * Checks the CRC-32 code at three levels: the fast update against a plain reference, whole files
 * read with a lent or an own buffer, and the helper that makes content of a chosen CRC. A file
 * that cannot be read gives an asterisk instead of eight hex digits.
 */
#include "zip/crc32.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "scan/file_crc32.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"

namespace {

std::string RandomBytes(size_t size)
{
    // Seeded with the size, so a failing size gives the same bytes on the next run.
    std::mt19937 random(static_cast<unsigned>(size));
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

}  // namespace

TEST(FileCrc32, KnownValues)
{
    TempFolder folder;
    // CBF43926 is the standard check value of CRC-32 for these nine digits.
    EXPECT_EQ(FileCrc32(folder.Write("check.bin", "123456789")), "CBF43926");
    EXPECT_EQ(FileCrc32(folder.Write("empty.bin", "")), "00000000");
    EXPECT_EQ(FileCrc32(folder.Path() + "missing.bin"), "*");
    EXPECT_EQ(FileCrc32(folder.Path()), "*") << "a folder has no CRC";
    EXPECT_EQ(CrcText(0x1A2B3C), "001A2B3C");
}

TEST(FileCrc32, FastKernelAgreesWithReferenceAcrossBufferBoundaries)
{
    TempFolder folder;
    CrcBuffer lent;
    // The sizes lie just below, on and just above 1 MiB, and the last is three full blocks and 17
    // bytes. One lent buffer serves them all, so leftovers from an earlier file would show.
    for (size_t size : {size_t{0}, size_t{1}, size_t{1048575}, size_t{1048576}, size_t{1048577},
                        size_t{3 * 1048576 + 17}}) {
        const std::string bytes = RandomBytes(size);
        const std::string path = folder.Write("rom.bin", bytes);
        const std::string expected = CrcText(Crc32UpdateReference(0, bytes.data(), bytes.size()));
        EXPECT_EQ(CrcText(Crc32Update(0, bytes.data(), bytes.size())), expected) << size;
        EXPECT_EQ(FileCrc32(path, &lent), expected) << "lent buffer, " << size;
        EXPECT_EQ(FileCrc32(path), expected) << "own buffer, " << size;
    }
}

TEST(FileCrc32, UnreadableFileGivesAsterisk)
{
    TempFolder folder;
    const std::string locked = folder.Write("locked.bin", "data");
    const std::string open = folder.Write("open.bin", "123456789");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // The child may run as another user, who needs rights on the folder to reach either file.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    // Root opens any file, so this runs in a child that has given up root's rights; the file
    // beside it shows that the child reaches the folder at all.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
            if (FileCrc32(open) != "CBF43926") _exit(2);
            _exit(FileCrc32(locked) == "*" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // A file that opens but fails on reading: the read error ends the loop.
    EXPECT_EQ(FileCrc32("/proc/self/mem"), "*");
}

TEST(BytesWithCrc, MakesContentOfAnyCrc)
{
    for (uint32_t crc : {0u, 0xFFFFFFFFu, 0xCBF43926u, 0x0A1B2C3Du}) {
        // The CRC covers the prefix too, and is checked with the reference so that a fault in the
        // fast code cannot hide here.
        const std::string bytes = BytesWithCrc(crc, "prefix");
        EXPECT_EQ(Crc32UpdateReference(0, bytes.data(), bytes.size()), crc);
    }
}
