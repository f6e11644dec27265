#pragma once

#include <QFont>

// The font wanted when the system has its family; otherwise the desktop's own font, in the
// desktop's size, bold or italic as wanted. A family the system lacks would be stood in for by
// whatever the font configuration likes, at a size chosen for another system's fonts.
QFont AvailableFont(const QFont& wanted);
