#include "romdb/rom_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/layout_files.h"

namespace {

struct LayoutCase {
    const char* layout;
    size_t plainSize;
    std::string_view start;
};

// For each layout, a plain rom of a size its files have.
const LayoutCase kCases[] = {
    {"iNES", 40 * 1024, {}},           {"fwNES", 65500, {}},
    {"LYNX", 128 * 1024, {}},          {"A7800", 48 * 1024, {}},
    {"SMD", 256 * 1024, {}},           {"V64", 64 * 1024, kN64FirstWord},
    {"N64", 64 * 1024, kN64FirstWord}, {"Copier", 512 * 1024, {}},
};

std::span<const unsigned char> Bytes(const std::string& text)
{
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// The plain rom as a PlainStream gives it when the file comes in pieces of `piece` bytes.
std::string StreamedInPieces(const RomLayout& layout, const std::string& file, size_t piece)
{
    std::string plain;
    PlainStream stream(layout, [&plain](const unsigned char* data, size_t count) {
        plain.append(reinterpret_cast<const char*>(data), count);
    });
    for (size_t at = 0; at < file.size(); at += piece)
        stream.Feed(Bytes(file).data() + at, std::min(piece, file.size() - at));
    EXPECT_TRUE(stream.Finish());
    return plain;
}

TEST(RomFileLayouts, EachLayoutIsFoundAndGivesThePlainRomBackWhateverThePieces)
{
    for (const LayoutCase& test : kCases) {
        SCOPED_TRACE(test.layout);
        const RomLayout& layout = LayoutNamed(test.layout);
        const std::string plain = PlainRom(test.plainSize, test.start);
        const std::string file = InLayout(layout, plain);
        EXPECT_EQ(DetectLayout(Bytes(file), file.size()), &layout);
        EXPECT_EQ(PlainSize(layout, file.size()), plain.size());
        EXPECT_EQ(PlainContent(layout, file), plain);
        for (const size_t piece : {size_t{1}, size_t{3}, size_t{511}, size_t{16 * 1024 + 7}})
            EXPECT_EQ(StreamedInPieces(layout, file, piece), plain) << "pieces of " << piece;
    }
}

TEST(RomFileLayouts, PlainRomsAndNearMissesAreInNoLayout)
{
    std::vector<std::string> files = {
        PlainRom(512 * 1024),                         // a plain rom of a whole number of kilobytes
        PlainRom(64 * 1024, kN64FirstWord),           // a big-endian N64 rom
        PlainRom(64 * 1024 + 2, "\x37\x80\x40\x12"),  // swapped first word, not whole words
        PlainRom(16, "NES\x1A"),                      // an iNES header and nothing after it
        PlainRom(512, {}),                            // a copier header's size, and no rom
        PlainRom(100, "BATARI7800"),                  // shorter than an A7800 header
        {},
    };
    // An SMD header on a file whose blocks are not whole is a copier header's size only.
    std::string smdCut = InLayout(LayoutNamed("SMD"), PlainRom(32 * 1024));
    smdCut.resize(smdCut.size() - 1024);
    EXPECT_EQ(DetectLayout(Bytes(smdCut), smdCut.size()), &LayoutNamed("Copier"));
    for (const std::string& file : files)
        EXPECT_EQ(DetectLayout(Bytes(file), file.size()), nullptr) << file.size() << " bytes";
}

TEST(RomFileLayouts, AFileThatEndsInsideAUnitGivesNoPlainRom)
{
    const RomLayout& smd = LayoutNamed("SMD");
    std::string file = InLayout(smd, PlainRom(32 * 1024));
    file.pop_back();
    EXPECT_EQ(PlainContent(smd, file), "");
    EXPECT_EQ(PlainContent(LayoutNamed("N64"), PlainRom(10, kN64FirstWord)), "");
    EXPECT_EQ(PlainContent(LayoutNamed("iNES"), "NES\x1A"), "");
}

TEST(RomFileLayouts, LayoutExtensionsFollowTheFormatsExtensionsOnce)
{
    using Extensions = std::vector<std::string>;
    EXPECT_EQ(ExtensionsWithLayouts({"sfc"}), (Extensions{"sfc", "smc", "fig", "swc"}));
    EXPECT_EQ(ExtensionsWithLayouts({"bin", "MD", "gen"}), (Extensions{"bin", "MD", "gen", "smd"}));
    EXPECT_EQ(ExtensionsWithLayouts({"z64"}), (Extensions{"z64", "v64", "n64"}));
    EXPECT_EQ(ExtensionsWithLayouts({"sms", "nes"}), (Extensions{"sms", "nes"}));
}

TEST(RomFileLayouts, KeptHeadersAreTheEmulatorsOnesAndTheRestHaveAPlainForm)
{
    for (const RomLayout& layout : RomLayouts()) {
        SCOPED_TRACE(std::string(layout.name));
        const bool emulatorHeader = layout.name == "iNES" || layout.name == "fwNES" ||
                                    layout.name == "LYNX" || layout.name == "A7800";
        EXPECT_EQ(layout.kept, emulatorHeader);
        EXPECT_EQ(layout.plainExtension.empty(), layout.kept);
    }
}

}  // namespace
