#include "ui/aligning_tab_distance.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

struct LabelRun {
    qreal width;  // of the label before the tabs
    int tabs;
};

// The distances d that take a line to the column: floor(width / d) + tabs == column, so
// d lies in (width / (n + 1), width / n] with n = column - tabs.
struct Interval {
    qreal low;  // excluded
    qreal high;
};

std::vector<LabelRun> LabelRuns(const QString& text, const QFontMetricsF& metrics)
{
    std::vector<LabelRun> runs;
    QSet<QString> seen;
    for (const QString& line : text.split('\n')) {
        const qsizetype first = line.indexOf('\t');
        if (first < 0) continue;
        qsizetype end = first;
        while (end < line.size() && line[end] == '\t') ++end;
        const QString run = line.left(end);
        if (seen.contains(run)) continue;
        seen.insert(run);
        runs.push_back(
            {metrics.horizontalAdvance(line.left(first)), static_cast<int>(end - first)});
    }
    return runs;
}

}  // namespace

std::optional<qreal> AligningTabDistance(const QString& text, const QFontMetricsF& metrics)
{
    const std::vector<LabelRun> runs = LabelRuns(text, metrics);
    if (runs.empty()) return std::nullopt;
    // The line with the most tabs has the shortest label, which fits before the first stop.
    int column = 0;
    for (const LabelRun& run : runs) column = std::max(column, run.tabs);

    constexpr qreal kUnbounded = std::numeric_limits<qreal>::infinity();
    std::vector<Interval> wanted;
    std::vector<qreal> ends;
    for (const LabelRun& run : runs) {
        const int n = column - run.tabs;
        const Interval interval{run.width / (n + 1), n == 0 ? kUnbounded : run.width / n};
        if (interval.high <= interval.low) continue;  // an empty label behind fewer tabs
        wanted.push_back(interval);
        ends.push_back(interval.low);
        if (n > 0) ends.push_back(interval.high);
    }
    std::sort(ends.begin(), ends.end());

    // Between two neighbouring ends every interval holds all of the stretch or none of it, so
    // the middle of each stretch stands for it.
    const qreal beyondLast = metrics.averageCharWidth();
    std::optional<qreal> best;
    size_t bestCount = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        const qreal distance =
            i + 1 < ends.size() ? (ends[i] + ends[i + 1]) / 2 : ends[i] + beyondLast;
        if (distance <= 0 || (i + 1 < ends.size() && ends[i] == ends[i + 1])) continue;
        const auto count = static_cast<size_t>(
            std::count_if(wanted.begin(), wanted.end(), [distance](const Interval& interval) {
                return interval.low < distance && distance <= interval.high;
            }));
        if (count > bestCount) {
            bestCount = count;
            best = distance;
        }
    }
    return best;
}
