#include "romlist/rom_list.h"

#include <algorithm>
#include <utility>

#include "text/text_case.h"

bool IsZipRow(const RomRow& row)
{
    return EndsWithNoCase(row.location, ".zip");
}

void RomList::Append(RomRow row)
{
    m_rows.push_back(std::move(row));
}

void RomList::PublishPending()
{
    const int count = Count() - m_published;
    if (count <= 0) return;
    const int first = m_published;
    m_published = Count();
    if (m_observer) m_observer->rowsInserted(first, count);
}

void RomList::Update(int index, RomRow row)
{
    PublishPending();
    m_rows[static_cast<size_t>(index)] = std::move(row);
    if (m_observer) m_observer->rowsChanged(index, index);
}

void RomList::Remove(int index)
{
    PublishPending();
    if (m_observer) m_observer->rowsAboutToBeRemoved(index, 1);
    m_rows.erase(m_rows.begin() + index);
    m_published = Count();
    if (m_observer) m_observer->rowsRemoved(index, 1);
}

void RomList::Clear()
{
    TakeRows();
}

std::deque<RomRow> RomList::TakeRows()
{
    if (m_observer) m_observer->listAboutToBeReset();
    std::deque<RomRow> rows = std::exchange(m_rows, {});
    m_published = 0;
    if (m_observer) m_observer->listReset();
    return rows;
}

void RomList::SetSelected(int index, bool selected)
{
    m_rows[static_cast<size_t>(index)].selected = selected;
}

void RomList::SetSelection(const std::vector<bool>& selected)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].selected = i < selected.size() && selected[i];
}

void RomList::Reorder(const std::function<bool(const RomRow&, const RomRow&)>& less)
{
    if (m_observer) m_observer->listAboutToBeReset();
    std::stable_sort(m_rows.begin(), m_rows.end(), less);
    m_published = Count();
    if (m_observer) m_observer->listReset();
}
