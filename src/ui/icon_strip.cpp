#include "ui/icon_strip.h"

#include <QFile>
#include <QImage>

// The strips live in the romsift_ui static library, whose resources the linker would drop
// unless something refers to them.
static void InitStripResources()
{
    Q_INIT_RESOURCE(romsift);
}

namespace {

constexpr int kCellSize = 16;

QImage ReadStrip(const QString& folder, const QString& name)
{
    QFile replacement(folder + name + ".bmp");
    if (replacement.open(QIODevice::ReadOnly)) {
        // By content, not by extension: a PNG saved under the .bmp name is accepted too.
        QImage image = QImage::fromData(replacement.readAll());
        if (!image.isNull()) return image;
    }
    static const bool initialised = (InitStripResources(), true);
    (void)initialised;
    return QImage(":/strips/" + name);
}

QPixmap Cell(const QImage& strip, int column, int row)
{
    QImage cell = strip.copy(column * kCellSize, row * kCellSize, kCellSize, kCellSize)
                      .convertToFormat(QImage::Format_ARGB32);
    const QRgb fuchsia = qRgb(255, 0, 255);
    for (int y = 0; y < cell.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
        for (int x = 0; x < cell.width(); ++x)
            if ((line[x] | 0xff000000u) == fuchsia) line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(cell);
}

// The row's icons; nothing when the strip is empty.
std::optional<QList<QPixmap>> StripRow(const QImage& strip, int row)
{
    if (strip.isNull() || strip.width() == 0 || strip.height() == 0) return std::nullopt;
    QList<QPixmap> icons;
    for (int column = 0; column < strip.width() / kCellSize; ++column)
        icons.append(Cell(strip, column, row));
    return icons;
}

}  // namespace

std::optional<QList<QPixmap>> LoadIconStrip(const QString& folder, const QString& name, int row)
{
    return StripRow(ReadStrip(folder, name), row);
}

ToolbarImages LoadToolbarImages(const QString& folder, const QColor& ground)
{
    constexpr int kDarkRows = 2;
    const QImage strip = ReadStrip(folder, "Toolbar");
    const bool dark = ground.lightness() < 128;
    const int first = dark && strip.height() >= (kDarkRows + 2) * kCellSize ? kDarkRows : 0;
    return {StripRow(strip, first).value_or(QList<QPixmap>()),
            StripRow(strip, first + 1).value_or(QList<QPixmap>())};
}
