#pragma once

#include <QFontMetricsF>
#include <QString>
#include <optional>

// The reports lay out columns with runs of tabs after a label, more tabs after a shorter label
// ("Hacks:\t\t\t2", "Commercial roms:\t5"). This is the tab stop distance, in the given font,
// that brings the text after each line's first run of tabs to one column on as many lines as
// any distance can; none for a text without tabs.
std::optional<qreal> AligningTabDistance(const QString& text, const QFontMetricsF& metrics);
