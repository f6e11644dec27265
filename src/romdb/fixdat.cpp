/*
 * Builds a Logiqx XML document in memory and returns it as a UTF-8 string. MakeFixdatText lays out
 * the header, then one element per game with its roms in the order given, and serialises the tree
 * once at the end. Game and rom names go through XmlText, as does the text of each child added by
 * AddText, so that what reaches pugixml is UTF-8 without control characters.
 */
#include "romdb/fixdat.h"

#include <pugixml.hpp>
#include <sstream>

#include "romdb/record_extras.h"
#include "text/text_case.h"
#include "text/utf8_text.h"

namespace {

// A name as XML 1.0 can hold it: a database is edited by hand, and its names may hold control
// characters (which no XML text may) or bytes of a single-byte code page (read as Latin-1).
std::string XmlText(std::string_view text)
{
    // Decided for the whole text, not per byte: one invalid sequence makes every byte from 0x80 up
    // count as Latin-1.
    const bool utf8 = IsUtf8(text);
    std::string safe;
    safe.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The bytes of a multi-byte UTF-8 sequence are all 0x80 or above, so this test cannot cut
        // into one.
        if (byte < 0x20 || byte == 0x7F) {
            safe += ' ';
        } else if (byte < 0x80 || utf8) {
            safe += c;
        } else {
            // A Latin-1 byte's value is its code point: 0xE9 becomes the two bytes C3 A9.
            AppendUtf8(safe, byte);
        }
    }
    return safe;
}

void AddText(pugi::xml_node& parent, const char* name, const std::string& text)
{
    // pugixml copies the string, so the temporary may end with this statement.
    parent.append_child(name).text().set(XmlText(text).c_str());
}

}  // namespace

std::string MakeFixdatText(const std::string& formatName, const std::string& date,
                           const std::vector<FixdatGame>& games)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    document.append_child(pugi::node_doctype)
        .set_value(
            "datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
            "\"http://www.logiqx.com/Dats/datafile.dtd\"");
    pugi::xml_node datafile = document.append_child("datafile");
    pugi::xml_node header = datafile.append_child("header");
    AddText(header, "name", formatName + " (fixdat)");
    AddText(header, "description", formatName + " - fixdat of the missing roms, " + date);
    AddText(header, "version", date);
    AddText(header, "date", date);
    AddText(header, "author", "Romsift");
    AddText(header, "comment", "fixdat");
    for (const FixdatGame& game : games) {
        pugi::xml_node element = datafile.append_child("game");
        element.append_attribute("name") = XmlText(game.name).c_str();
        AddText(element, "description", game.name);
        for (const FixdatRom& rom : game.roms) {
            pugi::xml_node romElement = element.append_child("rom");
            romElement.append_attribute("name") = XmlText(rom.name).c_str();
            // An absent size or digest leaves its attribute out rather than writing it empty.
            if (rom.hashes.size)
                romElement.append_attribute("size") = std::to_string(*rom.hashes.size).c_str();
            // A record known by a digest alone has no CRC to give.
            if (rom.crc != kHashOnlyCrc)
                romElement.append_attribute("crc") = LowerText(rom.crc).c_str();
            if (rom.hashes.md5)
                romElement.append_attribute("md5") = HexText(*rom.hashes.md5).c_str();
            if (rom.hashes.sha1)
                romElement.append_attribute("sha1") = HexText(*rom.hashes.sha1).c_str();
        }
    }
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}
