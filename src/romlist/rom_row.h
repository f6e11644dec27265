#pragma once

#include <string>
#include <string_view>

// One row of the rom list, as it is handed to the list. Location is the file's full path (the
// zip's for a zipped rom).
struct RomRow {
    std::string name;
    std::string location;
    std::string filename;
    std::string crc;
    std::string type;
    int icon = 0;
    bool selected = false;

    bool operator==(const RomRow&) const = default;
};

// A row to read: views of text held elsewhere, the list's own for a listed row. A listed row's
// views last until the list next changes. A RomRow reads as one, so a list takes either.
struct RomRowView {
    std::string_view name;
    std::string_view location;
    std::string_view filename;
    std::string_view crc;
    std::string_view type;
    int icon = 0;
    bool selected = false;

    RomRowView() = default;
    RomRowView(std::string_view name, std::string_view location, std::string_view filename,
               std::string_view crc, std::string_view type, int icon, bool selected = false)
        : name(name),
          location(location),
          filename(filename),
          crc(crc),
          type(type),
          icon(icon),
          selected(selected)
    {
    }
    RomRowView(const RomRow& row)  // NOLINT(google-explicit-constructor): a row reads as a view
        : RomRowView(row.name, row.location, row.filename, row.crc, row.type, row.icon,
                     row.selected)
    {
    }
    // A view of a row that is gone at the end of the statement would dangle.
    RomRowView(RomRow&&) = delete;

    // A copy that owns its text.
    RomRow ToRow() const
    {
        return {std::string(name), std::string(location), std::string(filename),
                std::string(crc),  std::string(type),     icon,
                selected};
    }

    bool operator==(const RomRowView&) const = default;
};

// A row whose Location ends in ".zip" in any letter case.
bool IsZipRow(const RomRowView& row);
// A row whose Location is an archive of any kind Romsift reads (ArchiveKindOf): a zip, 7z, RAR,
// tar or gzip file. Its rom is a file inside it.
bool IsArchiveRow(const RomRowView& row);
