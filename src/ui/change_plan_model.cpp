/*
 * Turns a plan's changes into table rows of ready-made strings and counts them by action on the
 * way. The constructor does all the conversion; afterwards the view's calls only look up a stored
 * line by row and column. Rows keep the plan's order, from which the step number is derived.
 */
#include "ui/change_plan_model.h"

#include "text/path_text.h"
#include "ui/qt_text.h"

namespace {

// Where the file is after the change, as briefly as it can be said.
QString OutcomeText(const PlannedChange& change)
{
    // These two words stand for an outcome, not a path, so they are tested before the paths are
    // compared.
    if (change.newPath == "trash") return QStringLiteral("to the trash");
    if (change.newPath == "delete") return QStringLiteral("deleted for good");
    if (change.newPath == change.path) return {};
    if (FolderPart(change.newPath) == FolderPart(change.path))
        return ToQt(FileNamePart(change.newPath));
    return ToQt(change.newPath);
}

}  // namespace

ChangePlanModel::ChangePlanModel(const std::vector<PlannedChange>& changes, QObject* parent)
    : QAbstractTableModel(parent)
{
    m_lines.reserve(changes.size());
    for (const PlannedChange& change : changes) {
        m_lines.push_back({ToQt(change.action), ToQt(change.path), OutcomeText(change)});
        ++m_counts[m_lines.back().action];
    }
}

int ChangePlanModel::rowCount(const QModelIndex& parent) const
{
    // The cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int ChangePlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ChangePlanModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    const Line& line = m_lines[static_cast<size_t>(index.row())];
    switch (index.column()) {
        case Step:
            // The step is a number, not a text, so a sorting proxy puts 10 after 9 and not after
            // 1.
            return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
        case Action:
            return line.action;
        case File:
            return line.file;
        case Outcome:
            return line.outcome;
    }
    return {};
}

QVariant ChangePlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Step:
            return QStringLiteral("Step");
        case Action:
            return QStringLiteral("Action");
        case File:
            return QStringLiteral("File");
        case Outcome:
            return QStringLiteral("New name or destination");
    }
    return {};
}
