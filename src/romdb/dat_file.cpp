#include "romdb/dat_file.h"

#include <algorithm>
#include <cctype>

bool IsDatCrc(std::string_view text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}
