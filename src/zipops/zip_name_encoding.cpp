/*
 * Chooses the UTF-8 flag from the name's bytes; an empty name counts as ASCII and keeps its flags.
 */
#include "zipops/zip_name_encoding.h"

#include <algorithm>

#include "text/utf8_text.h"

uint16_t FlagsForName(uint16_t flags, std::string_view name)
{
    const bool ascii = std::all_of(name.begin(), name.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return flags;
    return IsUtf8(name) ? flags | kFlagUtf8Name : flags & ~kFlagUtf8Name;
}
