#include "text/utf8_text.h"

#include <gtest/gtest.h>

// Each length of UTF-8 at both of its ends, and the Latin-1 and replacement characters the
// archive readers append most.
TEST(AppendUtf8, WritesEachCodePointInTheShortestForm)
{
    const struct {
        uint32_t code;
        std::string utf8;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        AppendUtf8(out, c.code);
        EXPECT_EQ(out, "x" + c.utf8) << std::hex << c.code;
        EXPECT_TRUE(IsUtf8(out)) << std::hex << c.code;
    }
}
