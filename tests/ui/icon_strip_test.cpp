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
    const std::vector<FormatInfo> formats =
        BuildFormatList({QCoreApplication::applicationDirPath().toStdString() + "/"});
    ASSERT_EQ(formats.size(), 23u);
    std::map<int, std::string> formatOfRow;
    std::vector<QImage> goodDumps;
    for (const FormatInfo& format : formats) {
        const int row = IconRow(home.Path() + "Romsift.ini", format.fileName);
        const auto [other, added] = formatOfRow.emplace(row, format.displayName);
        EXPECT_TRUE(added) << format.displayName << " has the row of " << other->second;
        const auto icons = LoadIconStrip(folder, "RomIcons", row);
        ASSERT_EQ(icons->size(), 13) << format.displayName;
        const QImage goodDump = icons->at(0).toImage();
        EXPECT_EQ(std::count(goodDumps.begin(), goodDumps.end(), goodDump), 0)
            << format.displayName << "'s icons are another row's";
        goodDumps.push_back(goodDump);
    }
}

TEST(LoadIconStrip, FileBesideTheProgramReplacesTheStripWhateverItsContent)
{
    TempFolder home;
    const QString folder = QString::fromStdString(home.Path());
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
    EXPECT_EQ(LoadIconStrip(QString::fromStdString(home.Path()), "Toolbar", 0)->size(), 18);
}

}  // namespace
