#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "romlist/interned_texts.h"
#include "romlist/rom_list_observer.h"
#include "romlist/rom_row.h"
#include "romlist/text_arena.h"

// The rows every operation and report works on. The session's list is owned by ListedRoms
// (app/), with the sets derived from its rows, and changed only through it.
// Appended rows are told to the observer in batches (PublishPending), so a view of
// 100,000 rows is not told of each one; every other change publishes pending rows first.
//
// A million rows fit in a little over a hundred megabytes: each row is a fixed record; its
// Location and Filename are kept once in the list's text arena (a plain file's Filename is the
// end of its Location), its name and type once for every row that shares them, its CRC in the
// record itself.
class RomList final {
    struct StoredRow;

public:
    class RowIterator final {
    public:
        RowIterator(const RomList& list, int index) : m_list(&list), m_index(index) {}
        RomRowView operator*() const { return m_list->Row(m_index); }
        RowIterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const RowIterator&) const = default;

    private:
        const RomList* m_list;
        int m_index;
    };
    struct RowRange {
        const RomList& list;
        RowIterator begin() const { return {list, 0}; }
        RowIterator end() const { return {list, list.Count()}; }
    };

    void SetObserver(RomListObserver* observer) { m_observer = observer; }

    int Count() const { return static_cast<int>(m_rows.size()); }
    bool Empty() const { return m_rows.empty(); }
    RomRowView Row(int index) const;
    RowRange Rows() const { return {*this}; }

    void Append(const RomRowView& row);
    void Append(const RomRow& row) { Append(RomRowView(row)); }
    void PublishPending();
    int PublishedCount() const { return m_published; }

    void Update(int index, const RomRowView& row);
    void Update(int index, const RomRow& row) { Update(index, RomRowView(row)); }
    void Remove(int index);
    void Clear();
    void SetSelected(int index, bool selected);
    void SetSelection(const std::vector<bool>& selected);
    // Puts the rows in the order given: row i becomes the row that was order[i]. `order` holds
    // every row number once.
    void Arrange(const std::vector<int>& order);

private:
    struct StoredRow {
        const char* text;  // the Location, then the Filename unless the Location ends with it
        uint32_t locationSize;
        uint32_t filenameStart;
        uint32_t filenameSize;
        uint32_t name;  // in m_shared
        uint32_t type;  // in m_shared
        char crc[8];    // the CRC's text, or the number of a longer text in m_shared
        int16_t icon;   // a row kind
        uint8_t crcSize;
        bool selected;
    };
    static_assert(sizeof(StoredRow) == 40);
    static constexpr uint8_t kSharedCrc = 0xFF;

    StoredRow Store(const RomRowView& row);

    // A deque: appending never moves the rows held, whose CRC a view may be reading.
    std::deque<StoredRow> m_rows;
    TextArena m_paths;
    InternedTexts m_shared;
    int m_published = 0;
    RomListObserver* m_observer = nullptr;
};
