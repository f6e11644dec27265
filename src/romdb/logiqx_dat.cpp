#include "romdb/logiqx_dat.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <pugixml.hpp>

#include "platform/text_lines.h"
#include "romdb/xml_arena.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"

namespace {

[[noreturn]] void Fail(std::string_view content, ptrdiff_t offset, const std::string& what)
{
    // pugixml reports places as offsets, -1 for none.
    throw RomsiftError(FormatText(
        "line %d: %s", LineOfOffset(content, offset < 0 ? 0 : static_cast<size_t>(offset)), what));
}

// Adds the rom to the DAT, or counts it as passed over.
void ReadRom(std::string_view content, const pugi::xml_node& node, DatFile& dat)
{
    const char* name = node.attribute("name").value();
    if (!*name) Fail(content, node.offset_debug(), "rom without a name");
    if (std::strcmp(node.attribute("status").value(), "nodump") == 0) {
        ++dat.notDumped;
        return;
    }
    const std::string_view crc = node.attribute("crc").value();
    if (crc.empty()) {
        ++dat.withoutCrc;
        return;
    }
    if (!IsDatCrc(crc)) Fail(content, node.offset_debug(), "crc is not eight hexadecimal digits");
    dat.roms.push_back({name, UpperText(crc)});
}

}  // namespace

DatFile ParseLogiqxDat(std::string_view content)
{
    XmlArena arena;
    pugi::xml_document document;
    // Entities, line ends and blanks in attributes as XML defines them; a DOCTYPE is skipped.
    const pugi::xml_parse_result parsed =
        document.load_buffer(content.data(), content.size(), pugi::parse_default);
    if (!parsed) {
        std::string what = parsed.description();
        if (!what.empty()) what[0] = LowerChar(what[0]);
        Fail(content, parsed.offset, what);
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "datafile") != 0)
        Fail(content, root.offset_debug(),
             FormatText("the document is a <%s>, not a Logiqx <datafile>", root.name()));
    const auto isGame = [](const pugi::xml_node& node) {
        return std::strcmp(node.name(), "game") == 0 || std::strcmp(node.name(), "machine") == 0;
    };
    DatFile dat;
    dat.name = root.child("header").child_value("name");
    size_t roms = 0;
    for (const pugi::xml_node& game : root.children())
        if (isGame(game)) {
            const auto children = game.children("rom");
            roms += static_cast<size_t>(std::distance(children.begin(), children.end()));
        }
    dat.roms.reserve(roms);
    for (const pugi::xml_node& game : root.children())
        if (isGame(game))
            for (const pugi::xml_node& rom : game.children("rom")) ReadRom(content, rom, dat);
    return dat;
}
