/*
 * Checks how a picture strip is cut into icons, both from the built-in strips and from a .bmp file
 * placed in the program's folder. Each test passes a new temporary folder, so the built-in strip
 * is what loads unless the test writes a replacement there.
 */
#include "ui/icon_strip.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support/temp_folder.h"

namespace {

TEST(LoadIconStrip, BuiltInStripsHoldEveryKindAndEveryButton)
{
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

TEST(LoadIconStrip, FileBesideTheProgramReplacesTheStripWhateverItsContent)
{
    TempFolder home;
    const QString folder = QString::fromStdString(home.Path());
    // A strip 32 pixels wide and 16 high gives two icons, a count that cannot be confused with the
    // 13 of the built-in strip.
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
    // The file exists but does not decode, so finding 18 icons shows the built-in strip was used.
    home.Write("Toolbar.bmp", "not an image");
    EXPECT_EQ(LoadIconStrip(QString::fromStdString(home.Path()), "Toolbar", 0)->size(), 18);
}

}  // namespace
