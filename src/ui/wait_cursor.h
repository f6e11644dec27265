#pragma once

#include <QApplication>

// The hourglass while the window's thread works at something that takes a moment (reading
// folders, a large DAT), back to the arrow when it goes out of scope, however that happens.
class WaitCursor final {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
