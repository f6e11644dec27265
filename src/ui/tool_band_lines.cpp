#include "ui/tool_band_lines.h"

#include <QLayout>
#include <QMainWindow>
#include <algorithm>
#include <numeric>

void ToolBand::SetSavedWidth(int width)
{
    m_savedWidth = width;
    updateGeometry();
}

QSize ToolBand::sizeHint() const
{
    const QSize buttons = QToolBar::sizeHint();
    return {std::max(buttons.width(), m_savedWidth), buttons.height()};
}

namespace {

// Band numbers by the key of each band; bands of one key keep the order of their numbers.
template <typename Key>
std::array<int, kToolbarBandCount> BandsOrderedBy(const Key& key)
{
    std::array<int, kToolbarBandCount> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

// Band numbers in the order the arrangement places them.
std::array<int, kToolbarBandCount> PlacingOrder(const ToolBandLines::Bands& bands)
{
    return BandsOrderedBy([&](int band) { return bands[static_cast<size_t>(band)].index; });
}

}  // namespace

ToolBandLines::ToolBandLines(QMainWindow& window,
                             const std::array<ToolBand*, kToolbarBandCount>& bands)
    : m_window(window), m_bands(bands)
{
    for (int i = 0; i < kToolbarBandCount; ++i) m_placed[static_cast<size_t>(i)].index = i;
}

ToolBandLines::Bands ToolBandLines::Arrangement() const
{
    if (!m_window.isVisible()) return m_placed;
    // Bands in the order they stand: line by line, left to right.
    const std::array<int, kToolbarBandCount> order = BandsOrderedBy([this](int band) {
        const QRect where = m_bands[static_cast<size_t>(band)]->geometry();
        return std::pair(where.top(), where.left());
    });

    Bands bands{};
    for (int position = 0; position < kToolbarBandCount; ++position) {
        const auto band = static_cast<size_t>(order[static_cast<size_t>(position)]);
        ToolBand* bar = m_bands[band];
        const bool lastOfLine =
            position + 1 == kToolbarBandCount ||
            m_window.toolBarBreak(
                m_bands[static_cast<size_t>(order[static_cast<size_t>(position) + 1])]);
        // The last band of a line is stretched over the rest of it, and a band squeezed by a
        // window too narrow for it alone is not as the user left it: both keep the width they
        // were given.
        const int width = lastOfLine || bar->width() < bar->ButtonsWidth() ? bar->sizeHint().width()
                                                                           : bar->width();
        const bool lineBreak = position > 0 && m_window.toolBarBreak(bar) && !m_fitBreaks[band];
        bands[band] = {width, position, lineBreak};
    }
    return bands;
}

void ToolBandLines::Restore(const Bands& bands)
{
    for (size_t band = 0; band < m_bands.size(); ++band)
        m_bands[band]->SetSavedWidth(bands[band].width);
    Place(bands);
}

void ToolBandLines::Relayout()
{
    Place(Arrangement());
}

void ToolBandLines::FitToWidth()
{
    const Bands bands = Arrangement();
    if (FitBreaks(bands, m_window.width()) != m_fitBreaks) Place(bands);
}

std::array<bool, kToolbarBandCount> ToolBandLines::FitBreaks(const Bands& bands, int room) const
{
    std::array<bool, kToolbarBandCount> breaks{};
    int used = 0;
    bool first = true;
    for (const int number : PlacingOrder(bands)) {
        const auto band = static_cast<size_t>(number);
        const int width = m_bands[band]->sizeHint().width();
        breaks[band] = !first && !bands[band].lineBreak && used + width > room;
        if (!first && (bands[band].lineBreak || breaks[band])) used = 0;
        used += width;
        first = false;
    }
    return breaks;
}

void ToolBandLines::Place(const Bands& bands)
{
    m_fitBreaks = FitBreaks(bands, m_window.width());
    for (ToolBand* bar : m_bands) m_window.removeToolBar(bar);
    const std::array<int, kToolbarBandCount> order = PlacingOrder(bands);
    for (int position = 0; position < kToolbarBandCount; ++position) {
        const auto band = static_cast<size_t>(order[static_cast<size_t>(position)]);
        if (position > 0 && (bands[band].lineBreak || m_fitBreaks[band]))
            m_window.addToolBarBreak(Qt::TopToolBarArea);
        m_window.addToolBar(Qt::TopToolBarArea, m_bands[band]);
        m_bands[band]->show();
    }
    // Saved as placed: the positions count from 0 whatever numbers the file gave.
    m_placed = bands;
    for (int position = 0; position < kToolbarBandCount; ++position)
        m_placed[static_cast<size_t>(order[static_cast<size_t>(position)])].index = position;
    // Arrangement() reads the placement back from where the bands stand.
    if (m_window.isVisible()) m_window.layout()->activate();
}
