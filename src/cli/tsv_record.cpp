#include "cli/tsv_record.h"

#include <string>

namespace {

// How the character is written in a field, or null when it stands as it is.
const char* EscapeOf(char c)
{
    switch (c) {
        case '\\':
            return "\\\\";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        default:
            return nullptr;
    }
}

}  // namespace

void AppendTsvRecord(std::string& text, std::initializer_list<std::string_view> fields)
{
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) text += '\t';
        first = false;
        // Runs of characters that stand as they are go in at once.
        size_t taken = 0;
        for (size_t at = 0; at < field.size(); ++at) {
            const char* escape = EscapeOf(field[at]);
            if (!escape) continue;
            text.append(field.substr(taken, at - taken)).append(escape);
            taken = at + 1;
        }
        text.append(field.substr(taken));
    }
    text += '\n';
}

void WriteTsvRecord(std::ostream& out, std::initializer_list<std::string_view> fields)
{
    // The record is made whole and written at once.
    std::string record;
    AppendTsvRecord(record, fields);
    out.write(record.data(), static_cast<std::streamsize>(record.size()));
}
