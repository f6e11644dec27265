#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "romlist/rom_list_observer.h"
#include "romlist/rom_row.h"

// The rows every operation and report works on. The session's list is owned by ListedRoms
// (app/), with the sets derived from its rows, and changed only through it.
// Appended rows are told to the observer in batches (PublishPending), so a view of
// 100,000 rows is not told of each one; every other change publishes pending rows first.
class RomList final {
public:
    void SetObserver(RomListObserver* observer) { m_observer = observer; }

    int Count() const { return static_cast<int>(m_rows.size()); }
    bool Empty() const { return m_rows.empty(); }
    const RomRow& Row(int index) const { return m_rows[static_cast<size_t>(index)]; }
    const std::deque<RomRow>& Rows() const { return m_rows; }

    void Append(RomRow row);
    void PublishPending();
    int PublishedCount() const { return m_published; }

    void Update(int index, RomRow row);
    void Remove(int index);
    void Clear();
    // Empties the list as Clear does, handing its rows over.
    std::deque<RomRow> TakeRows();
    void SetSelected(int index, bool selected);
    void SetSelection(const std::vector<bool>& selected);
    void Reorder(const std::function<bool(const RomRow&, const RomRow&)>& less);

private:
    // A deque: a list that grows by 100,000 rows never moves the rows it holds.
    std::deque<RomRow> m_rows;
    int m_published = 0;
    RomListObserver* m_observer = nullptr;
};
