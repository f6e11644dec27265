#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "romdb/dat_file.h"

// What the XML DAT readers share: reading the document, and naming the line of a fault.

// Throws RomsiftError("line N: what") for the line of the offset into the content (pugixml's
// offsets; -1, for none, is the first line).
[[noreturn]] void FailAtOffset(std::string_view content, ptrdiff_t offset, const std::string& what);

// Reads the content into the document (entities, line ends and blanks in attributes as XML
// defines them; a DOCTYPE is skipped) and returns its root element; throws as above when the
// content is not well-formed XML. An XmlArena must live around the document.
pugi::xml_node LoadXmlDatDocument(std::string_view content, pugi::xml_document& document);

// Adds the <rom> element's rom to the DAT, or counts it as not dumped or without a CRC; a CRC
// that is not eight hexadecimal digits is a fault at the element.
void KeepXmlRom(DatFile& dat, DatRom rom, bool notDumped, std::string_view crc,
                std::string_view content, const pugi::xml_node& node);

// Whether the element's name is the text.
bool IsElement(const pugi::xml_node& node, const char* name);
