#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "romlist/rom_row.h"

// The columns of the rom list, in the order the list shows them. The same order numbers the
// view's sections and the saved column widths.
enum class RomColumn { Name, Location, Filename, Crc, Type };

inline constexpr int kRomColumnCount = 5;
inline constexpr std::array<RomColumn, kRomColumnCount> kRomColumns = {
    RomColumn::Name, RomColumn::Location, RomColumn::Filename, RomColumn::Crc, RomColumn::Type};

constexpr int ColumnIndex(RomColumn column)
{
    return static_cast<int>(column);
}

// "Name", "Location", "Filename", "CRC" or "Type".
std::string_view ColumnCaption(RomColumn column);
// The column whose caption, in lower case, is the text ("crc" gives the CRC column).
std::optional<RomColumn> ColumnOfLowerCaption(std::string_view text);
// The column shown at a section of the view; none outside the columns.
std::optional<RomColumn> ColumnAt(int index);

std::string_view ColumnText(const RomRowView& row, RomColumn column);
