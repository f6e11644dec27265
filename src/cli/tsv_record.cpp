#include "cli/tsv_record.h"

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

void WriteTsvRecord(std::ostream& out, std::initializer_list<std::string_view> fields)
{
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) out.put('\t');
        // Runs of characters that stand as they are are written at once.
        size_t written = 0;
        for (size_t at = 0; at < field.size(); ++at) {
            const char* escape = EscapeOf(field[at]);
            if (!escape) continue;
            out.write(field.data() + written, static_cast<std::streamsize>(at - written));
            out << escape;
            written = at + 1;
        }
        out.write(field.data() + written, static_cast<std::streamsize>(field.size() - written));
        first = false;
    }
    out.put('\n');
}
