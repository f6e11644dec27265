#include "ui/desktop_font.h"

#include <QFontDatabase>

QFont AvailableFont(const QFont& wanted)
{
    if (QFontDatabase::hasFamily(wanted.family())) return wanted;
    QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    desktop.setBold(wanted.bold());
    desktop.setItalic(wanted.italic());
    return desktop;
}
