/*
 * Cuts a stored name after its last slash or backslash: "a/b\c.bin" gives "c.bin", "a/" gives
 * nothing.
 */
#include "zipops/entry_file_name.h"

#include "text/path_text.h"

std::string EntryFileName(const std::string& storedName)
{
    const size_t separator = storedName.find_last_of("/\\");
    std::string name =
        separator == std::string::npos ? storedName : storedName.substr(separator + 1);
    return IsPlainFileName(name) ? name : std::string();
}
