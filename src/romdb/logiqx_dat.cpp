/*
 * Turns a parsed Logiqx XML tree into a DatFile. ParseLogiqxDat loads the document and checks its
 * root; ReadLogiqxDatafile expects a root already checked, and walks its game and machine children
 * twice, first to count and then to read. Each rom passes through ReadRom, and AddGame then links
 * the roms a game has added.
 */
#include "romdb/logiqx_dat.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "romdb/xml_arena.h"
#include "romdb/xml_dat_document.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"

namespace {

// Adds the rom to the DAT, or counts it as passed over. The attributes are read in one pass: a
// large DAT has hundreds of thousands of roms.
void ReadRom(std::string_view content, const pugi::xml_node& node, DatFile& dat)
{
    DatRom rom;
    bool notDumped = false;
    // A view into the node's attribute text, usable only while the document lives; it is handed on
    // after the loop because attributes can come in any order.
    std::string_view crc;
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const char* key = attribute.name();
        const std::string_view value = attribute.value();
        if (std::strcmp(key, "name") == 0) {
            rom.name = value;
        } else if (std::strcmp(key, "crc") == 0) {
            crc = value;
        } else if (std::strcmp(key, "status") == 0) {
            notDumped = value == "nodump";
        } else {
            ReadRomHashField(key, value, rom.hashes);
        }
    }
    if (rom.name.empty()) FailAtOffset(content, node.offset_debug(), "rom without a name");
    KeepXmlRom(dat, std::move(rom), notDumped, crc, content, node);
}

bool IsGame(const pugi::xml_node& node)
{
    return IsElement(node, "game") || IsElement(node, "machine");
}

}  // namespace

DatFile ReadLogiqxDatafile(std::string_view content, const pugi::xml_node& root)
{
    DatFile dat;
    // Without a header or a name in it, pugixml gives an empty string here.
    dat.name = root.child("header").child_value("name");
    size_t roms = 0;
    size_t games = 0;
    for (const pugi::xml_node& game : root.children())
        if (IsGame(game)) {
            const auto children = game.children("rom");
            roms += static_cast<size_t>(std::distance(children.begin(), children.end()));
            ++games;
        }
    dat.roms.reserve(roms);
    dat.games.reserve(games);
    for (const pugi::xml_node& game : root.children())
        if (IsGame(game)) {
            // Taken before the game's roms are read: when none of them is kept, first equals the
            // size and AddGame adds no game.
            const size_t first = dat.roms.size();
            for (const pugi::xml_node& rom : game.children("rom")) ReadRom(content, rom, dat);
            dat.AddGame(game.attribute("name").value(), first);
        }
    return dat;
}

DatFile ParseLogiqxDat(std::string_view content)
{
    // Locals are destroyed in reverse order, so the arena, declared first, outlives the document.
    XmlArena arena;
    pugi::xml_document document;
    const pugi::xml_node root = LoadXmlDatDocument(content, document);
    if (!IsElement(root, "datafile"))
        FailAtOffset(content, root.offset_debug(),
                     FormatText("the document is a <%s>, not a Logiqx <datafile>", root.name()));
    return ReadLogiqxDatafile(content, root);
}
