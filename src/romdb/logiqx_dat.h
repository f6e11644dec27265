#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "romdb/dat_file.h"

// Reads a DAT in the Logiqx XML format: a <datafile> with a <header> and <game> or <machine>
// elements holding <rom> elements. Throws RomsiftError naming the line of the first fault.
DatFile ParseLogiqxDat(std::string_view content);

// The same, from the document's <datafile> root element.
DatFile ReadLogiqxDatafile(std::string_view content, const pugi::xml_node& root);
