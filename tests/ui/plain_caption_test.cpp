/*
 * Checks that a single & is dropped, && becomes & (so A&&&B gives A&B) and a trailing & stays.
 */
#include "ui/plain_caption.h"

#include <gtest/gtest.h>

TEST(PlainCaption, RemovesAcceleratorMarksAndKeepsLiteralAmpersands)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Update list", "Update list"},
        {"Show &message box", "Show message box"},
        {"Tom && Jerry", "Tom & Jerry"},
        {"A&&&B", "A&B"},
        {"end&", "end&"},
        {"", ""},
    };
    for (const auto& [caption, plain] : cases) EXPECT_EQ(PlainCaption(caption), plain) << caption;
}
