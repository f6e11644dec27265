/*
 * Checks how strips of 16-pixel icons are loaded and cut into single images. A strip is asked for
 * by name and row: the rom icons have a row for each look, and the toolbar strip has the enabled
 * images in row 0 and the disabled ones in row 1. A readable bitmap of that name in the given
 * folder replaces the built-in strip, so tests with an empty temporary folder see the built-in
 * one. Fuchsia pixels become transparent, and toolbar images are also suited to the lightness of
 * the ground behind them.
 */
#include "ui/icon_strip.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <map>

#include "app/settings_file.h"
#include "romdb/format_list.h"
#include "support/temp_folder.h"

namespace {

TEST(LoadIconStrip, BuiltInStripsHoldEveryKindAndEveryButton)
{
    // The folder stays empty, so there is nothing to replace the built-in strips and the counts
    // are theirs.
    TempFolder home;
    const QString folder = QString::fromStdString(home.Path());
    for (int row = 0; row < 5; ++row) EXPECT_EQ(LoadIconStrip(folder, "RomIcons", row)->size(), 13);
    const auto enabled = LoadIconStrip(folder, "Toolbar", 0);
    const auto disabled = LoadIconStrip(folder, "Toolbar", 1);
    ASSERT_EQ(enabled->size(), 18);
    ASSERT_EQ(disabled->size(), 18);
    EXPECT_NE(enabled->at(0).toImage(), disabled->at(0).toImage());
    // The fuchsia ground is keyed out.
    EXPECT_EQ(enabled->at(0).toImage().pixelColor(15, 0).alpha(), 0);
}

// Each shipped format finds a row of its own in the built-in strip through the "Icons" defaults:
// no two formats look alike, and none falls off the strip's end.
TEST(LoadIconStrip, EveryShippedFormatHasARowOfItsOwn)
{
    TempFolder home;
    const QString folder = QString::fromStdString(home.Path());
    // The shipped format files are expected in the folder of the test program.
    const std::vector<FormatInfo> formats =
        BuildFormatList({QCoreApplication::applicationDirPath().toStdString() + "/"});
    ASSERT_EQ(formats.size(), 23u);
    std::map<int, std::string> formatOfRow;
    std::vector<QImage> goodDumps;
    for (const FormatInfo& format : formats) {
        // No settings file is written to this folder, so the row comes from the defaults alone.
        const int row = IconRow(home.Path() + "Romsift.ini", format.fileName);
        // emplace() keeps the first entry when a row is repeated, so `other` then points at the
        // format that took the row earlier and the message can name both.
        const auto [other, added] = formatOfRow.emplace(row, format.displayName);
        EXPECT_TRUE(added) << format.displayName << " has the row of " << other->second;
        const auto icons = LoadIconStrip(folder, "RomIcons", row);
        ASSERT_EQ(icons->size(), 13) << format.displayName;
        const QImage goodDump = icons->at(0).toImage();
        // Different row numbers do not prove different looks, as two rows could hold the same
        // pictures. The first image of each row is therefore compared with those of all formats
        // before it.
        EXPECT_EQ(std::count(goodDumps.begin(), goodDumps.end(), goodDump), 0)
            << format.displayName << "'s icons are another row's";
        goodDumps.push_back(goodDump);
    }
}

TEST(LoadIconStrip, FileBesideTheProgramReplacesTheStripWhateverItsContent)
{
    TempFolder home;
    const QString folder = QString::fromStdString(home.Path());
    // 32 by 16 pixels make one row of two icons, hence the size of 2 below. The fuchsia corner
    // checks that a replacement is keyed out like the built-in strip.
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(Qt::blue);
    strip.setPixelColor(0, 0, QColor(255, 0, 255));
    // PNG content under the .bmp name is accepted as well as a real bitmap.
    for (const char* format : {"BMP", "PNG"}) {
        ASSERT_TRUE(strip.save(folder + "RomIcons.bmp", format));
        const auto icons = LoadIconStrip(folder, "RomIcons", 0);
        ASSERT_EQ(icons->size(), 2) << format;
        EXPECT_EQ(icons->at(1).toImage().pixelColor(5, 5), QColor(Qt::blue));
        EXPECT_EQ(icons->at(0).toImage().pixelColor(0, 0).alpha(), 0);
    }
}

TEST(LoadIconStrip, UnreadableReplacementFallsBackToTheBuiltInStrip)
{
    TempFolder home;
    home.Write("Toolbar.bmp", "not an image");
    // 18 is the built-in count, so the broken file was passed over and did not give an empty row.
    EXPECT_EQ(LoadIconStrip(QString::fromStdString(home.Path()), "Toolbar", 0)->size(), 18);
}

// Darkest lightness among the opaque pixels of an image that border its transparent ground or
// its edge: what must stand out from the window behind it.
int DarkestOutline(const QPixmap& icon)
{
    const QImage image = icon.toImage();
    const auto clear = [&image](int x, int y) {
        return x < 0 || y < 0 || x >= image.width() || y >= image.height() ||
               image.pixelColor(x, y).alpha() == 0;
    };
    // Starts at the highest lightness, so an image without an opaque pixel gives 255 and never
    // counts as dark.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!clear(x, y) &&
                (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)))
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

TEST(LoadIconStrip, ToolbarImagesHaveLightOutlinesOnDarkGrounds)
{
    TempFolder home;
    const QString folder = QString::fromStdString(home.Path());
    // The two greys have lightnesses of 239 and 45 and stand for a light and a dark desktop.
    const ToolbarImages light = LoadToolbarImages(folder, QColor(239, 239, 239));
    const ToolbarImages dark = LoadToolbarImages(folder, QColor(45, 45, 45));
    ASSERT_EQ(dark.enabled.size(), 18);
    ASSERT_EQ(dark.disabled.size(), 18);
    // On a light ground the images are those of the strip, unchanged.
    EXPECT_EQ(light.enabled[0].toImage(), LoadIconStrip(folder, "Toolbar", 0)->at(0).toImage());
    for (int image = 0; image < 18; ++image) {
        // The limit of 60 lies above the ground's 45, so even the darkest outline pixel is lighter
        // than the window behind it.
        EXPECT_GE(DarkestOutline(dark.enabled[image]), 60) << "image " << image;
        EXPECT_NE(dark.disabled[image].toImage(), dark.enabled[image].toImage()) << image;
    }
    EXPECT_LT(DarkestOutline(light.enabled[0]), 60) << "black line art on light grounds";

    // A replacement strip of two rows serves dark grounds too.
    QImage strip(32, 32, QImage::Format_RGB32);
    strip.fill(Qt::blue);
    ASSERT_TRUE(strip.save(folder + "Toolbar.bmp", "BMP"));
    // Two images and not 18 show that the file is in use, and the blue below comes from its second
    // row unchanged.
    EXPECT_EQ(LoadToolbarImages(folder, QColor(45, 45, 45)).enabled.size(), 2);
    EXPECT_EQ(LoadToolbarImages(folder, QColor(45, 45, 45)).disabled[1].toImage().pixelColor(5, 5),
              QColor(Qt::blue));
}

}  // namespace
