#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <optional>

// The 16 x 16 cells of one row of an icon strip, fuchsia keyed out as transparent.
// A file named name + ".bmp" in the folder (BMP or PNG content) replaces the
// built-in strip and may have any size. Nothing when the strip is empty: the caller keeps
// the icons it has.
std::optional<QList<QPixmap>> LoadIconStrip(const QString& folder, const QString& name, int row);
