#pragma once

#include <QToolBar>
#include <array>

#include "app/saved_settings.h"

class QMainWindow;

// A band of the tool bar strip: as wide as its buttons need, or as its saved width when that is
// more.
class ToolBand final : public QToolBar {
    Q_OBJECT

public:
    using QToolBar::QToolBar;

    void SetSavedWidth(int width);
    int ButtonsWidth() const { return QToolBar::sizeHint().width(); }
    QSize sizeHint() const override;

private:
    int m_savedWidth = 0;
};

// The bands' order, widths and lines as the user left them, laid out in the window's present
// width: a band that would not fit beside the bands before it starts a line of its own, so that
// no button hides behind an overflow arrow. Those lines are the window's, not the user's: they
// come and go with the window's width and are never saved, and neither is the room the last
// band of a line is stretched over, so maximising and restoring the window leaves the saved
// arrangement as it was.
class ToolBandLines final {
public:
    using Bands = std::array<ToolbarBand, kToolbarBandCount>;

    ToolBandLines(QMainWindow& window, const std::array<ToolBand*, kToolbarBandCount>& bands);

    // The arrangement as it stands, read back from the window while it shows.
    Bands Arrangement() const;
    // Saved widths, order and lines; nothing needs to show yet.
    void Restore(const Bands& bands);
    // Lays the same arrangement out again, after the bands' own widths changed.
    void Relayout();
    // After the window's width changed: lays the bands out again when the lines broken for room
    // are no longer the ones the width needs.
    void FitToWidth();

private:
    void Place(const Bands& bands);
    // By band number: whether the band starts a line because it would not fit, at that width.
    std::array<bool, kToolbarBandCount> FitBreaks(const Bands& bands, int room) const;

    QMainWindow& m_window;
    std::array<ToolBand*, kToolbarBandCount> m_bands;
    // The arrangement last placed, and the lines broken only for room.
    Bands m_placed{};
    std::array<bool, kToolbarBandCount> m_fitBreaks{};
};
