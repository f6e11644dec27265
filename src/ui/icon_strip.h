#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <optional>

// The 16 x 16 cells of one row of an icon strip, fuchsia keyed out as transparent.
// A file named name + ".bmp" in the folder (BMP or PNG content) replaces the
// built-in strip and may have any size. Nothing when the strip is empty: the caller keeps
// the icons it has.
std::optional<QList<QPixmap>> LoadIconStrip(const QString& folder, const QString& name, int row);

// The Toolbar strip's images for buttons on a ground of that colour. Rows 0 (enabled) and 1
// (disabled) are drawn for light grounds, rows 2 and 3, with light outlines, for dark ones; a
// replacement strip without rows 2 and 3 gives its first two whatever the ground.
struct ToolbarImages {
    QList<QPixmap> enabled;
    QList<QPixmap> disabled;
};
ToolbarImages LoadToolbarImages(const QString& folder, const QColor& ground);
