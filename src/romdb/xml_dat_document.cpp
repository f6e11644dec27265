/*
 * Loads an XML DAT with pugixml, turns parser and CRC faults into errors with a line number, and
 * files each rom under its proper count or list.
 */
#include "romdb/xml_dat_document.h"

#include <cstring>

#include "platform/text_lines.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"

void FailAtOffset(std::string_view content, ptrdiff_t offset, const std::string& what)
{
    // A negative offset must be caught before the cast, which would make it a huge position.
    throw RomsiftError(FormatText(
        "line %d: %s", LineOfOffset(content, offset < 0 ? 0 : static_cast<size_t>(offset)), what));
}

pugi::xml_node LoadXmlDatDocument(std::string_view content, pugi::xml_document& document)
{
    const pugi::xml_parse_result parsed =
        document.load_buffer(content.data(), content.size(), pugi::parse_default);
    if (!parsed) {
        std::string what = parsed.description();
        if (!what.empty()) what[0] = LowerChar(what[0]);
        FailAtOffset(content, parsed.offset, what);
    }
    // The node is a handle into the document, which must outlive it.
    return document.document_element();
}

void KeepXmlRom(DatFile& dat, DatRom rom, bool notDumped, std::string_view crc,
                std::string_view content, const pugi::xml_node& node)
{
    // Tested before the CRC, so a rom marked as not dumped may have a malformed one without
    // causing a fault.
    if (notDumped) {
        ++dat.notDumped;
        return;
    }
    if (crc.empty()) {
        KeepRomWithoutCrc(dat, std::move(rom));
        return;
    }
    if (!IsDatCrc(crc))
        FailAtOffset(content, node.offset_debug(), "crc is not eight hexadecimal digits");
    rom.crc = UpperText(crc);
    dat.roms.push_back(std::move(rom));
}

bool IsElement(const pugi::xml_node& node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}
