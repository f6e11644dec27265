#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "romdb/dat_file.h"

// Reads MAME's own XML lists: a software list (<softwarelist> of <software>, each with its roms
// in <part>/<dataarea>) or a machine list (<mame> of <machine>, each with its <rom>s). The roms of
// each software or machine are its records, named after it: the software's name when it has one
// rom, the name, " - " and the rom's name when it has several. A <rom> without a name (the rest of
// a rom loaded in pieces) is no rom of its own; disks are no roms. Throws RomsiftError naming the
// line of the first fault.
DatFile ParseMameList(std::string_view content);

// The same, from the document's <softwarelist> or <mame> root element.
DatFile ReadMameList(std::string_view content, const pugi::xml_node& root);

// Whether the root element is one of MAME's lists.
bool IsMameListRoot(const pugi::xml_node& root);
