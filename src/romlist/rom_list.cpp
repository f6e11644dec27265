/*
 * Stores the rom list's rows compactly and tells an observer of changes. Store packs a row into a
 * fixed record that refers to the path arena and the shared texts, and Row turns the record back
 * into views. Append only stores, leaving the news to PublishPending; Update and Remove publish
 * first, so the observer already knows the row they name.
 */
#include "romlist/rom_list.h"

#include <cstring>
#include <utility>

#include "archive/archive_kind.h"
#include "text/text_case.h"

namespace {

// memcpy, but an empty text may have no address at all.
void CopyText(char* to, std::string_view text)
{
    if (!text.empty()) std::memcpy(to, text.data(), text.size());
}

}  // namespace

bool IsZipRow(const RomRowView& row)
{
    return EndsWithNoCase(row.location, ".zip");
}

bool IsArchiveRow(const RomRowView& row)
{
    return IsArchivePath(row.location);
}

// The views point into the list's own memory, a short CRC's into the row record itself, so they
// must not be used after Clear, nor the CRC after its row is changed or moved.
RomRowView RomList::Row(int index) const
{
    const StoredRow& stored = m_rows[static_cast<size_t>(index)];
    uint32_t sharedCrc = 0;
    if (stored.crcSize == kSharedCrc) std::memcpy(&sharedCrc, stored.crc, sizeof sharedCrc);
    return {m_shared.Text(stored.name),
            {stored.text, stored.locationSize},
            {stored.text + stored.filenameStart, stored.filenameSize},
            stored.crcSize == kSharedCrc ? m_shared.Text(sharedCrc)
                                         : std::string_view(stored.crc, stored.crcSize),
            m_shared.Text(stored.type),
            stored.icon,
            stored.selected};
}

RomList::StoredRow RomList::Store(const RomRowView& row)
{
    StoredRow stored{};
    // For "roms/a.sfc" and "a.sfc" only the Location's 10 characters are stored, and the Filename
    // starts at 10 - 5 = 5. Otherwise the Filename is copied in behind the Location.
    const bool filenameEndsLocation = row.location.ends_with(row.filename);
    const size_t size = row.location.size() + (filenameEndsLocation ? 0 : row.filename.size());
    char* text = m_paths.Take(size);
    CopyText(text, row.location);
    stored.text = text;
    stored.locationSize = static_cast<uint32_t>(row.location.size());
    stored.filenameSize = static_cast<uint32_t>(row.filename.size());
    if (filenameEndsLocation) {
        stored.filenameStart = stored.locationSize - stored.filenameSize;
    } else {
        CopyText(text + row.location.size(), row.filename);
        stored.filenameStart = stored.locationSize;
    }
    stored.name = m_shared.Intern(row.name);
    stored.type = m_shared.Intern(row.type);
    stored.icon = static_cast<int16_t>(row.icon);
    // Up to eight characters fit in the record, so a real size is 0 to 8 and cannot be taken for
    // kSharedCrc. A longer text leaves its number in the first four bytes.
    if (row.crc.size() <= sizeof stored.crc) {
        CopyText(stored.crc, row.crc);
        stored.crcSize = static_cast<uint8_t>(row.crc.size());
    } else {
        const uint32_t shared = m_shared.Intern(row.crc);
        std::memcpy(stored.crc, &shared, sizeof shared);
        stored.crcSize = kSharedCrc;
    }
    stored.selected = row.selected;
    return stored;
}

void RomList::Append(const RomRowView& row)
{
    m_rows.push_back(Store(row));
}

void RomList::PublishPending()
{
    const int count = Count() - m_published;
    if (count <= 0) return;
    const int first = m_published;
    // Set before the call, so an observer that asks for PublishedCount sees the new rows.
    m_published = Count();
    if (m_observer) m_observer->rowsInserted(first, count);
}

void RomList::Update(int index, const RomRowView& row)
{
    PublishPending();
    // The old row's text stays in the arena until the list is cleared.
    m_rows[static_cast<size_t>(index)] = Store(row);
    if (m_observer) m_observer->rowsChanged(index, index);
}

void RomList::Remove(int index)
{
    PublishPending();
    if (m_observer) m_observer->rowsAboutToBeRemoved(index, 1);
    m_rows.erase(m_rows.begin() + index);
    // All rows were published above, so the count simply follows the one removed.
    m_published = Count();
    if (m_observer) m_observer->rowsRemoved(index, 1);
}

void RomList::Clear()
{
    if (m_observer) m_observer->listAboutToBeReset();
    // The rows go before the arena and shared texts they refer to.
    m_rows = {};
    m_paths.Clear();
    m_shared.Clear();
    m_published = 0;
    if (m_observer) m_observer->listReset();
}

void RomList::SetSelected(int index, bool selected)
{
    // The observer is not told of selection changes, here or in SetSelection.
    m_rows[static_cast<size_t>(index)].selected = selected;
}

void RomList::SetSelection(const std::vector<bool>& selected)
{
    // Rows beyond the end of the vector are deselected.
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].selected = i < selected.size() && selected[i];
}

void RomList::Arrange(const std::vector<int>& order)
{
    if (m_observer) m_observer->listAboutToBeReset();
    // In place, a cycle of the permutation at a time: a second copy of a million rows would
    // cost more than the rest of the sort.
    std::vector<bool> placed(order.size());
    // Each cycle saves its first row, pulls each row from its source and ends by placing the saved
    // one. With order {2, 0, 1}, row 0 is saved, 0 takes 2, 2 takes 1, and 1 takes the saved row,
    // giving 2, 0, 1.
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start]) continue;
        const StoredRow first = m_rows[start];
        for (size_t at = start;;) {
            placed[at] = true;
            const auto from = static_cast<size_t>(order[at]);
            if (from == start) {
                m_rows[at] = first;
                break;
            }
            m_rows[at] = m_rows[from];
            at = from;
        }
    }
    // The reset shows the observer the whole list, so pending rows count as published and are not
    // announced again.
    m_published = Count();
    if (m_observer) m_observer->listReset();
}
