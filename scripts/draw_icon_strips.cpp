// Draws the program's two built-in icon strips, RomIcons.png and Toolbar.png, into the folder
// given on the command line (src/ui/icons). Run it after changing a drawing and commit the PNGs:
//   cmake --build build --target romsift_draw_icons && build/bin/romsift_draw_icons src/ui/icons
//
// Cells are 16 x 16 on a fuchsia ground, which the program keys out as transparent, so every
// pixel is either fully opaque or fuchsia (antialiasing is thresholded away).

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Side of a square cell. The strips' sizes and the place of each cell in them come from it, but
// the drawings below use plain coordinates from 0 to 15, so it can't change alone.
constexpr int kCell = 16;
// Greyed finds the ground by comparing with this exact colour, so a drawing must not use it for a
// pixel that should show.
const QColor kFuchsia(255, 0, 255);
const QColor kInk(40, 40, 48);

// One cell drawn on a transparent ground, then thresholded onto fuchsia.
QImage DrawCell(const std::function<void(QPainter&)>& draw)
{
    // The alpha channel is what tells a drawn pixel from an untouched one in the loop below.
    QImage cell(kCell, kCell, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the cell's pixels are read back.
        QPainter painter(&cell);
        painter.setRenderHint(QPainter::Antialiasing, false);
        draw(painter);
    }
    QImage keyed(kCell, kCell, QImage::Format_RGB32);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const QColor c = cell.pixelColor(x, y);
            // Alpha 128 and up keeps the colour and becomes opaque; 127 and down becomes ground. A
            // pixel erased by a drawing therefore turns fuchsia as well.
            keyed.setPixelColor(x, y,
                                c.alpha() >= 128 ? QColor(c.red(), c.green(), c.blue()) : kFuchsia);
        }
    return keyed;
}

// The size includes the one-pixel edge, which is painted as a full rectangle and then covered by
// the fill. A box 3 wide and 6 high has a fill of 1 x 4.
void Box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& edge = kInk)
{
    p.fillRect(x, y, w, h, edge);
    p.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

// The square cap carries the stroke half its width past both end points. The pen stays set on the
// painter afterwards, so a shape drawn next needs its own pen.
void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour, int width = 1)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(x1, y1, x2, y2);
}

// 3 x 5 pixel letters for the kind badges.
void Letter(QPainter& p, char letter, int x, int y, const QColor& colour)
{
    // Each glyph is 15 marks, read row by row with three to a row: mark 7 falls in column 7 % 3 =
    // 1 and row 7 / 3 = 2. A new letter also needs the array's count raised.
    static const std::array<std::pair<char, const char*>, 12> kGlyphs = {{
        {'D', "110101101101110"},
        {'H', "101101111101101"},
        {'T', "111010010010010"},
        {'?', "111001011000010"},
        {'F', "111100110100100"},
        {'O', "111101101101111"},
        {'E', "111100110100111"},
        {'I', "111010010010111"},
        {'G', "111100101101111"},
        {'X', "101101010101101"},
        {'B', "110101110101110"},
        {'S', "111100111001111"},
    }};
    // A letter without a glyph draws nothing.
    for (const auto& [c, bits] : kGlyphs) {
        if (c != letter) continue;
        for (int i = 0; i < 15; ++i)
            if (bits[i] == '1') p.fillRect(x + i % 3, y + i / 3, 1, 1, colour);
    }
}

// What a console's games come on.
enum class Medium { Cartridge, Disk, Card };

// A cartridge (or disk, or card) in the colours of one console; the kinds draw their badges over
// it. The rows of the strip, in order: the "Icons" defaults give each format its row.
struct Console {
    QColor shell;
    QColor label;
    bool narrow;  // handheld carts are smaller
    Medium medium = Medium::Cartridge;
};

const std::array<Console, 23> kConsoles = {{
    {QColor(30, 30, 34), QColor(220, 40, 40), false},                    // Master System
    {QColor(70, 70, 80), QColor(60, 120, 230), true},                    // Game Gear
    {QColor(180, 30, 30), QColor(240, 240, 240), false},                 // SG-1000 and SC-3000
    {QColor(50, 50, 50), QColor(250, 170, 40), false},                   // ColecoVision
    {QColor(20, 20, 20), QColor(230, 200, 60), false},                   // Mega Drive
    {QColor(150, 150, 155), QColor(200, 30, 30), false},                 // NES
    {QColor(235, 190, 30), QColor(250, 250, 250), false, Medium::Disk},  // Famicom Disk System
    {QColor(175, 175, 185), QColor(120, 80, 180), false},                // SNES
    {QColor(150, 150, 140), QColor(50, 50, 130), true},                  // Game Boy
    {QColor(110, 50, 170), QColor(250, 210, 50), true},                  // Game Boy Color
    {QColor(30, 60, 140), QColor(240, 240, 240), true},                  // Game Boy Advance
    {QColor(70, 70, 75), QColor(40, 170, 70), false},                    // Nintendo 64
    {QColor(160, 0, 0), QColor(20, 20, 20), false},                      // Virtual Boy
    {QColor(235, 235, 235), QColor(240, 130, 0), false, Medium::Card},   // PC Engine
    {QColor(60, 60, 70), QColor(250, 190, 20), true, Medium::Card},      // Lynx
    {QColor(35, 35, 35), QColor(190, 190, 200), false},                  // Atari 7800
    {QColor(120, 75, 35), QColor(20, 20, 20), false},                    // Atari 2600
    {QColor(60, 15, 15), QColor(240, 240, 240), false},                  // 32X
    {QColor(200, 200, 200), QColor(30, 90, 200), true},                  // Neo Geo Pocket
    {QColor(210, 170, 30), QColor(190, 30, 60), true},                   // Neo Geo Pocket Color
    {QColor(230, 230, 230), QColor(20, 140, 150), true},                 // WonderSwan
    {QColor(30, 130, 120), QColor(250, 200, 40), true},                  // WonderSwan Color
    {QColor(240, 130, 170), QColor(70, 170, 230), false},                // Pico
}};

// The shell of a cartridge or a card, and the label over its upper half, set in from the left
// by `labelLeft`.
QRect ShellAndLabel(QPainter& p, const Console& console, const QRect& shell, int labelLeft)
{
    p.fillRect(shell, console.shell);
    p.fillRect(shell.x() + labelLeft, shell.y() + 2, shell.width() - labelLeft - 2,
               shell.height() / 2, console.label);
    return shell;
}

void Cartridge(QPainter& p, const Console& console, int dx, int dy)
{
    const QRect shell = ShellAndLabel(
        p, console, QRect(dx + 1, dy + 1, console.narrow ? 10 : 12, console.narrow ? 11 : 13), 2);
    p.fillRect(shell.x() + 1, shell.bottom() - 1, shell.width() - 2, 1, console.shell.lighter(180));
}

// A floppy disk: a metal shutter at the top, the label below it.
void Disk(QPainter& p, const Console& console, int dx, int dy)
{
    const int x = dx + 1;
    const int y = dy + 1;
    p.fillRect(x, y, 12, 13, console.shell);
    p.fillRect(x + 3, y, 6, 5, QColor(190, 190, 200));
    p.fillRect(x + 6, y + 1, 2, 3, kInk);
    p.fillRect(x + 2, y + 7, 8, 5, console.label);
}

// A flat card, its contacts along the left edge; a handheld's is smaller.
void Card(QPainter& p, const Console& console, int dx, int dy)
{
    const QRect shell = ShellAndLabel(
        p, console, QRect(dx + 1, dy + 2, console.narrow ? 10 : 13, console.narrow ? 8 : 10), 3);
    for (int at = shell.y() + 1; at < shell.bottom(); at += 2)
        p.fillRect(shell.x(), at, 2, 1, QColor(210, 170, 40));
}

void GameMedium(QPainter& p, const Console& console, int dx = 0, int dy = 0)
{
    switch (console.medium) {
        case Medium::Cartridge:
            Cartridge(p, console, dx, dy);
            break;
        case Medium::Disk:
            Disk(p, console, dx, dy);
            break;
        case Medium::Card:
            Card(p, console, dx, dy);
            break;
    }
}

// Fills the lower right corner, columns and rows 9 to 15. Inside the edge 5 x 5 pixels are left,
// so the 3 x 5 letter has one free column on either side.
void Badge(QPainter& p, const QColor& fill, char letter)
{
    Box(p, 9, 9, 7, 7, fill, fill.darker(170));
    Letter(p, letter, 11, 10, Qt::white);
}

void Kind(QPainter& p, const Console& console, int kind)
{
    if (kind == 10) {  // duplicate: a second cart behind the first
        GameMedium(p, console, 3, 2);
        GameMedium(p, console);
        return;
    }
    GameMedium(p, console);
    switch (kind) {
        case 0:  // good dump: a tick
            Box(p, 9, 9, 7, 7, QColor(30, 160, 60), QColor(30, 160, 60).darker(170));
            Line(p, 10, 12, 11, 13, Qt::white);
            Line(p, 12, 12, 14, 10, Qt::white);
            break;
        case 1:
            Badge(p, QColor(140, 80, 200), 'D');
            break;
        case 2:
            Badge(p, QColor(230, 120, 20), 'H');
            break;
        case 3:
            Badge(p, QColor(40, 110, 220), 'T');
            break;
        case 4:
            Badge(p, QColor(130, 130, 130), '?');
            break;
        case 5:
            Badge(p, QColor(200, 160, 0), 'F');
            break;
        case 6:
            Badge(p, QColor(0, 150, 150), 'O');
            break;
        case 7:
            Badge(p, QColor(230, 180, 0), 'B');
            break;
        case 8:
            Badge(p, QColor(210, 30, 30), 'X');
            break;
        case 9:
            Badge(p, QColor(160, 100, 60), 'E');
            break;
        case 11:
            Badge(p, QColor(60, 60, 160), 'I');
            break;
        case 12:
            Badge(p, QColor(200, 80, 140), 'G');
            break;
        default:
            break;
    }
}

QImage RomIcons()
{
    const int rows = static_cast<int>(kConsoles.size());
    QImage strip(13 * kCell, rows * kCell, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int row = 0; row < rows; ++row)
        for (int kind = 0; kind < 13; ++kind)
            painter.drawImage(kind * kCell, row * kCell, DrawCell([&](QPainter& p) {
                                  Kind(p, kConsoles[static_cast<size_t>(row)], kind);
                              }));
    return strip;
}

// Takes 11 x 9 pixels: the tab's lower row falls on the top edge of the body, which has the same
// ink.
void Folder(QPainter& p, int x, int y, const QColor& fill = QColor(240, 200, 80))
{
    p.fillRect(x, y, 5, 2, kInk);
    Box(p, x, y + 1, 11, 8, fill);
}

void Zip(QPainter& p, int x, int y)
{
    Box(p, x, y, 11, 10, QColor(200, 150, 90));
    // Teeth at rows 1, 3, 5 and 7 of the middle column. The slider drawn next covers the last one,
    // so three stay visible.
    for (int i = 1; i < 9; i += 2) p.fillRect(x + 5, y + i, 1, 1, kInk);
    p.fillRect(x + 4, y + 6, 3, 3, QColor(120, 120, 130));
}

void Sheet(QPainter& p, int x, int y, int w, int h)
{
    Box(p, x, y, w, h, Qt::white);
    // Text lines on every second row, stopping short of the bottom edge. With y = 1 and h = 14
    // they fall on rows 4, 6, 8, 10 and 12.
    for (int line = y + 3; line < y + h - 2; line += 2)
        p.fillRect(x + 2, line, w - 4, 1, QColor(120, 140, 180));
}

void Pencil(QPainter& p, int x, int y)
{
    Line(p, x, y + 6, x + 6, y, QColor(230, 170, 30), 2);
    // The point lies one column left of x, so x has to be at least 1.
    p.fillRect(x - 1, y + 7, 2, 2, kInk);
}

void Tick(QPainter& p, int x, int y, const QColor& colour)
{
    Line(p, x, y + 2, x + 2, y + 4, colour, 2);
    Line(p, x + 2, y + 4, x + 6, y, colour, 2);
}

// The image number is the column in the strip. DrawCell gives each drawing a new painter, so a pen
// or brush left set here doesn't reach the next one.
void ToolbarImage(QPainter& p, int image)
{
    const QColor red(210, 40, 40);
    const QColor blue(40, 100, 210);
    const QColor green(30, 150, 60);
    switch (image) {
        case 0:  // scan: a magnifying glass
            p.setBrush(QColor(190, 220, 250));
            p.setPen(QPen(kInk, 2));
            p.drawEllipse(2, 2, 8, 8);
            Line(p, 10, 10, 14, 14, QColor(120, 70, 30), 2);
            break;
        case 1: {  // stop
            const QPolygon octagon({QPoint(5, 1), QPoint(10, 1), QPoint(14, 5), QPoint(14, 10),
                                    QPoint(10, 14), QPoint(5, 14), QPoint(1, 10), QPoint(1, 5)});
            p.setPen(kInk);
            p.setBrush(red);
            p.drawPolygon(octagon);
            p.fillRect(5, 7, 6, 2, Qt::white);
            break;
        }
        case 2:  // include subfolders
            Folder(p, 0, 1);
            // Drawn second to lie in front; 5 + 11 columns end exactly at the cell's right side.
            Folder(p, 5, 6);
            break;
        case 3:  // clear the list
            Sheet(p, 2, 1, 11, 14);
            Line(p, 4, 5, 12, 13, red, 2);
            Line(p, 12, 5, 4, 13, red, 2);
            break;
        case 4:  // results: a bar chart
            p.fillRect(1, 14, 14, 1, kInk);
            // Each bar's top and height add up to 14, the row of the base line, so a changed
            // height needs a changed top.
            Box(p, 2, 8, 3, 6, blue);
            Box(p, 6, 3, 3, 11, green);
            Box(p, 10, 6, 3, 8, red);
            break;
        case 5:  // what you don't have
            Sheet(p, 1, 1, 10, 14);
            Box(p, 8, 6, 8, 9, QColor(250, 210, 60));
            Letter(p, '?', 10, 8, kInk);
            break;
        case 6:  // readme
            Sheet(p, 3, 1, 11, 14);
            p.fillRect(5, 3, 7, 1, blue);
            break;
        case 7:  // options: a cog
            // The two bars and four corner squares become the cog's teeth once the disc is drawn
            // over their inner parts, so the disc has to come after them.
            p.fillRect(7, 1, 2, 14, kInk);
            p.fillRect(1, 7, 14, 2, kInk);
            p.fillRect(3, 3, 2, 2, kInk);
            p.fillRect(11, 3, 2, 2, kInk);
            p.fillRect(3, 11, 2, 2, kInk);
            p.fillRect(11, 11, 2, 2, kInk);
            p.setPen(kInk);
            p.setBrush(QColor(120, 120, 135));
            p.drawEllipse(3, 3, 9, 9);
            p.setBrush(Qt::white);
            p.drawEllipse(6, 6, 3, 3);
            break;
        case 8:  // rename
            Box(p, 1, 4, 10, 8, Qt::white);
            Letter(p, 'S', 3, 6, kInk);
            Pencil(p, 8, 4);
            break;
        case 9:  // delete duplicates: a bin
            Box(p, 3, 4, 10, 11, QColor(170, 170, 180));
            p.fillRect(2, 3, 12, 2, kInk);
            p.fillRect(6, 1, 4, 2, kInk);
            for (int x = 5; x < 12; x += 3) p.fillRect(x, 6, 1, 7, kInk);
            break;
        case 10:  // fix: a wrench
            Line(p, 3, 13, 10, 6, QColor(130, 130, 140), 3);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(130, 130, 140));
            p.drawEllipse(8, 1, 7, 7);
            // Clear mode takes pixels back to transparent, which cuts the jaw out of the round
            // head; DrawCell then turns the notch into ground. Painting it in fuchsia would not be
            // needed, nor would a white patch do.
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.fillRect(11, 2, 3, 3, Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        case 11:  // sort into folders
            Folder(p, 4, 6);
            Line(p, 2, 1, 2, 6, green, 2);
            Line(p, 2, 6, 6, 3, green, 1);
            break;
        case 12:  // zip
            Zip(p, 2, 4);
            break;
        case 13:  // unzip
            Zip(p, 0, 5);
            // The shaft and both barbs meet at (12, 2), which makes an arrow pointing up out of
            // the zip.
            Line(p, 12, 10, 12, 2, green, 2);
            Line(p, 10, 4, 12, 2, green, 1);
            Line(p, 14, 4, 12, 2, green, 1);
            break;
        case 14:  // work in the background: an hourglass
            p.fillRect(3, 1, 10, 2, kInk);
            p.fillRect(3, 13, 10, 2, kInk);
            p.setPen(kInk);
            p.setBrush(QColor(240, 220, 150));
            // The glass spans rows 3 to 12, between the plates on rows 1 to 2 and 13 to 14, and
            // narrows to columns 7 and 8 at row 7.
            p.drawPolygon(QPolygon({QPoint(4, 3), QPoint(11, 3), QPoint(8, 7), QPoint(11, 12),
                                    QPoint(4, 12), QPoint(7, 7)}));
            break;
        case 15:  // log
            Sheet(p, 2, 1, 12, 14);
            // Four marks, on rows 3, 6, 9 and 12, laid across the sheet's left edge.
            for (int y = 3; y < 14; y += 3) p.fillRect(1, y, 3, 1, red);
            break;
        case 16:  // rename inside zips
            Zip(p, 0, 5);
            Pencil(p, 9, 2);
            break;
        case 17:  // test zips
            Zip(p, 0, 5);
            Tick(p, 8, 2, green);
            break;
        default:
            break;
    }
}

// Disabled buttons: the same drawing in greys, from the darkest level up with `eighths` eighths
// of each pixel's own grey added; light greys on light grounds, as the toolkit greys its own
// images, and dim ones on dark grounds, darker than the enabled light ink.
QImage InGreys(const QImage& colour, int darkest, int eighths)
{
    QImage grey = colour;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QColor c = grey.pixelColor(x, y);
            if (c == kFuchsia) continue;
            const int level = darkest + qGray(c.rgb()) * eighths / 8;
            grey.setPixelColor(x, y, QColor(level, level, level));
        }
    return grey;
}

// For dark window colours: the black line art that meets the ground turns light, and with it all
// the ink joined to it, so the outlines read on a dark ground. Ink enclosed in a light fill (a
// letter on a sheet) stays dark, where it already reads.
QImage LightInk(const QImage& colour)
{
    const QColor light(226, 226, 232);
    QImage cell = colour;
    const auto isInk = [&cell](int x, int y) {
        return x >= 0 && y >= 0 && x < kCell && y < kCell && cell.pixelColor(x, y) == kInk;
    };
    const auto touchesGround = [&cell](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= kCell || ny >= kCell ||
                    cell.pixelColor(nx, ny) == kFuchsia)
                    return true;
            }
        return false;
    };
    std::vector<QPoint> pending;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (isInk(x, y) && touchesGround(x, y)) pending.emplace_back(x, y);
    while (!pending.empty()) {
        const QPoint at = pending.back();
        pending.pop_back();
        if (!isInk(at.x(), at.y())) continue;
        cell.setPixelColor(at, light);
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            if (isInk(at.x() + step.x(), at.y() + step.y())) pending.push_back(at + step);
    }
    return cell;
}

// Rows 0 and 1: enabled and disabled buttons on a light window colour; rows 2 and 3 the same on
// a dark one.
QImage Toolbar()
{
    QImage strip(18 * kCell, 4 * kCell, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int image = 0; image < 18; ++image) {
        const QImage cell = DrawCell([&](QPainter& p) { ToolbarImage(p, image); });
        painter.drawImage(image * kCell, 0, cell);
        painter.drawImage(image * kCell, kCell, InGreys(cell, 128, 4));
        const QImage onDark = LightInk(cell);
        painter.drawImage(image * kCell, 2 * kCell, onDark);
        painter.drawImage(image * kCell, 3 * kCell, InGreys(onDark, 72, 3));
    }
    return strip;
}

}  // namespace

int main(int argc, char** argv)
{
    // Comes before the count of arguments is checked, because Qt takes the options it knows itself
    // out of argc and argv.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: romsift_draw_icons FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The toolbar is drawn and written only once the rom icons are saved, so a failure there can
    // leave a new RomIcons.png beside an old Toolbar.png.
    const bool saved =
        RomIcons().save(folder + "/RomIcons.png") && Toolbar().save(folder + "/Toolbar.png");
    if (!saved) std::fprintf(stderr, "romsift_draw_icons: cannot write to %s\n", argv[1]);
    return saved ? 0 : 1;
}
