/*
 * Turns a software list or a machine list into a DatFile. ParseMameList loads the XML and checks
 * its root element, then ReadMameList picks the list's name and walks the root's entries, and
 * ReadEntry appends each entry's roms to the one DatFile passed along. The content text travels
 * with the nodes because faults are reported by an offset into it.
 */
#include "romdb/mame_list.h"

#include <string>
#include <vector>

#include "romdb/xml_arena.h"
#include "romdb/xml_dat_document.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"

namespace {

// The named <rom>s of a software (in its parts' data areas) or of a machine.
std::vector<pugi::xml_node> RomsOf(const pugi::xml_node& entry)
{
    std::vector<pugi::xml_node> roms;
    const auto take = [&roms](const pugi::xml_node& parent) {
        // A nameless <rom> is dropped here, so it doesn't count when ReadEntry chooses how the
        // roms are named.
        for (const pugi::xml_node& rom : parent.children("rom"))
            if (*rom.attribute("name").value()) roms.push_back(rom);
    };
    // Roms directly under the entry come first, then those of the data areas, in document order.
    take(entry);
    for (const pugi::xml_node& part : entry.children("part"))
        for (const pugi::xml_node& area : part.children("dataarea")) take(area);
    return roms;
}

void ReadEntry(std::string_view content, const pugi::xml_node& entry, DatFile& dat)
{
    const std::string entryName = entry.attribute("name").value();
    const std::vector<pugi::xml_node> roms = RomsOf(entry);
    // This comes before the name check, so a nameless entry without named roms is skipped and is
    // no fault.
    if (roms.empty()) return;
    if (entryName.empty())
        FailAtOffset(content, entry.offset_debug(),
                     FormatText("<%s> without a name", entry.name()));
    // Taken before the loop adds roms, so that AddGame learns where this entry's roms begin.
    const size_t first = dat.roms.size();
    for (const pugi::xml_node& node : roms) {
        DatRom rom;
        rom.name = node.attribute("name").value();
        const std::string_view crc = node.attribute("crc").value();
        const std::string_view status = node.attribute("status").value();
        for (const pugi::xml_attribute& attribute : node.attributes())
            ReadRomHashField(attribute.name(), attribute.value(), rom.hashes);
        // Counts the named roms only: an entry with one named and two nameless <rom>s still takes
        // the game's name alone.
        rom.naming = roms.size() == 1 ? DatRom::Naming::Game : DatRom::Naming::GameAndRom;
        KeepXmlRom(dat, std::move(rom), status == "nodump", crc, content, node);
    }
    dat.AddGame(entryName, first);
}

}  // namespace

bool IsMameListRoot(const pugi::xml_node& root)
{
    return IsElement(root, "softwarelist") || IsElement(root, "mame");
}

DatFile ReadMameList(std::string_view content, const pugi::xml_node& root)
{
    const bool software = IsElement(root, "softwarelist");
    DatFile dat;
    if (software) {
        dat.name = root.attribute("description").value();
        if (dat.name.empty()) dat.name = root.attribute("name").value();
    } else {
        const std::string build = root.attribute("build").value();
        dat.name = build.empty() ? "MAME" : "MAME " + build;
    }
    const char* entryName = software ? "software" : "machine";
    for (const pugi::xml_node& entry : root.children(entryName)) ReadEntry(content, entry, dat);
    return dat;
}

DatFile ParseMameList(std::string_view content)
{
    // Locals are destroyed in reverse order, so the arena outlives the document declared after it.
    XmlArena arena;
    pugi::xml_document document;
    const pugi::xml_node root = LoadXmlDatDocument(content, document);
    if (!IsMameListRoot(root))
        FailAtOffset(
            content, root.offset_debug(),
            FormatText("the document is a <%s>, not a <softwarelist> or <mame>", root.name()));
    return ReadMameList(content, root);
}
