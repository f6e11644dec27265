#pragma once

#include <functional>

class QFont;
class QWidget;

// The Appearance menu's "Font...": the font dialogue preset with the window's font, its sizes
// held to 6 to 14, with an Apply button. Each Apply, and OK, hands the font chosen to apply.
void ChooseFont(QWidget* parent, const QFont& current,
                const std::function<void(const QFont&)>& apply);
