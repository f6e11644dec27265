// Draws the program's desktop icon, a rom cartridge under a magnifying glass, at the sizes
// desktops look for, as romsift-SIZE.png into the folder given on the command line
// (packaging/icons). Run it after changing the drawing and commit the PNGs:
//   cmake --build build --target romsift_draw_app_icon && build/bin/romsift_draw_app_icon
//   packaging/icons
//
// The drawing is made on a 256 x 256 grid and scaled, antialiased, to each size.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>

namespace {

constexpr int kGrid = 256;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

void Tile(QPainter& p)
{
    QLinearGradient ground(0, 0, 0, kGrid);
    ground.setColorAt(0, QColor(66, 104, 168));
    ground.setColorAt(1, QColor(30, 50, 92));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
}

void Cartridge(QPainter& p)
{
    // The body, its top corners cut as a cartridge's are.
    QPainterPath body;
    body.moveTo(56, 64);
    body.lineTo(72, 40);
    body.lineTo(168, 40);
    body.lineTo(184, 64);
    body.lineTo(184, 212);
    body.lineTo(56, 212);
    body.closeSubpath();
    p.setPen(QPen(QColor(38, 42, 54), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(214, 218, 226));
    p.drawPath(body);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 98, 58));
    p.drawRoundedRect(QRectF(76, 68, 88, 72), 8, 8);
    p.setBrush(QColor(255, 236, 214));
    p.drawRect(QRectF(88, 84, 64, 10));
    p.drawRect(QRectF(88, 104, 44, 10));

    p.setBrush(QColor(212, 168, 58));
    for (int x = 76; x < 164; x += 18) p.drawRect(QRectF(x, 176, 10, 24));
}

void MagnifyingGlass(QPainter& p)
{
    p.setPen(QPen(QColor(38, 42, 54), 30, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(206, 206), QPointF(234, 234));
    p.setPen(QPen(QColor(250, 250, 252), 14));
    p.setBrush(QColor(180, 230, 196, 150));
    p.drawEllipse(QPointF(168, 168), 46, 46);
    // A tick inside the lens: the rom is known.
    p.setPen(QPen(QColor(34, 140, 70), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(146, 170);
    tick.lineTo(162, 186);
    tick.lineTo(190, 152);
    p.drawPath(tick);
}

QImage Icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(static_cast<double>(size) / kGrid, static_cast<double>(size) / kGrid);
    Tile(painter);
    Cartridge(painter);
    MagnifyingGlass(painter);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: romsift_draw_app_icon FOLDER\n");
        return 2;
    }
    for (const int size : kSizes) {
        const QString path = QString("%1/romsift-%2.png").arg(argv[1]).arg(size);
        if (!Icon(size).save(path)) {
            std::fprintf(stderr, "romsift_draw_app_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
