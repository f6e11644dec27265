/*
 * Maps the list's columns to captions, view sections and the matching text of a row. Captions are
 * looked up by the enum's value, so their order must follow RomColumn.
 */
#include "romlist/rom_column.h"

#include "text/text_case.h"

namespace {
constexpr std::array<std::string_view, kRomColumnCount> kCaptions = {"Name", "Location", "Filename",
                                                                     "CRC", "Type"};
}  // namespace

std::string_view ColumnCaption(RomColumn column)
{
    return kCaptions[static_cast<size_t>(column)];
}

std::optional<RomColumn> ColumnOfLowerCaption(std::string_view text)
{
    // Only the caption is lowered, so a text with a capital letter in it matches nothing.
    for (RomColumn column : kRomColumns)
        if (LowerText(ColumnCaption(column)) == text) return column;
    return std::nullopt;
}

std::optional<RomColumn> ColumnAt(int index)
{
    if (index < 0 || index >= kRomColumnCount) return std::nullopt;
    return kRomColumns[static_cast<size_t>(index)];
}

std::string_view ColumnText(const RomRowView& row, RomColumn column)
{
    switch (column) {
        case RomColumn::Name:
            return row.name;
        case RomColumn::Location:
            return row.location;
        case RomColumn::Filename:
            return row.filename;
        case RomColumn::Crc:
            return row.crc;
        case RomColumn::Type:
            // Leaves the switch for the final return, so that every path through the function
            // returns a text.
            break;
    }
    return row.type;
}
