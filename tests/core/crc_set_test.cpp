/*
 * Drives CrcSet through a long random run next to a std::set that serves as the model, then
 * through a few chosen texts that are not all eight upper-case digits.
 */
#include "app/crc_set.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>

namespace {

std::string Hex(uint32_t value)
{
    // Eight digits and the closing zero.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

}  // namespace

// Random inserts and erases against a plain set, the table growing and erases closing the gaps
// in its runs.
TEST(CrcSet, HoldsWhatAPlainSetHoldsThroughInsertsAndErases)
{
    std::mt19937 random(7);
    CrcSet set;
    std::set<std::string> expected;
    for (int step = 0; step < 60000; ++step) {
        // The values run from 0 to 0x0BB70000 and differ only in their upper half, so a table that
        // picked slots by the low bits alone would crowd them into one run. The fixed seed repeats
        // the same steps each time.
        const std::string crc = Hex(random() % 3000 * 0x10000u);
        if (random() % 3 == 0) {
            set.Erase(crc);
            expected.erase(crc);
        } else {
            EXPECT_EQ(set.Insert(crc), expected.insert(crc).second) << crc;
        }
        // Probing all 3000 values also finds entries lost by the erase of a neighbour.
        if (step % 1000 == 0) {
            for (int value = 0; value < 3000; ++value) {
                const std::string probe = Hex(static_cast<uint32_t>(value) * 0x10000u);
                ASSERT_EQ(set.Contains(probe), expected.count(probe) == 1) << probe << " " << step;
            }
        }
    }
    EXPECT_EQ(set.Count(), expected.size());
}

TEST(CrcSet, ATextIsEqualOnlyToItself)
{
    CrcSet set;
    for (const char* crc : {"00000000", "FFFFFFFF", "abcdef12", "*", "1234567", "123456789"})
        EXPECT_TRUE(set.Insert(crc)) << crc;
    EXPECT_TRUE(set.Contains("00000000")) << "a CRC of zero is a value like any other";
    EXPECT_FALSE(set.Contains("ABCDEF12")) << "another spelling is another text";
    EXPECT_TRUE(set.Contains("abcdef12"));
    EXPECT_EQ(set.Count(), 6u);
    set.Erase("*");
    set.Erase("00000000");
    EXPECT_FALSE(set.Contains("*"));
    EXPECT_FALSE(set.Contains("00000000"));
    EXPECT_TRUE(set.Contains("FFFFFFFF"));
    set.Clear();
    EXPECT_TRUE(set.Empty());
    EXPECT_FALSE(set.Contains("FFFFFFFF"));
}
