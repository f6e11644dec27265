#include "ui/desktop_font.h"

#include <QFontDatabase>

QFont AvailableFont(const QFont& wanted)
{
    QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The desktop's family may be a name the font configuration resolves ("Sans Serif").
    if (wanted.family() == desktop.family() || QFontDatabase::hasFamily(wanted.family()))
        return wanted;
    desktop.setBold(wanted.bold());
    desktop.setItalic(wanted.italic());
    return desktop;
}
