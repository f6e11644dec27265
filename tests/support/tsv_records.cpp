/*
 * Splits text into lines, then lines into fields at real tabs, and only then undoes the escapes,
 * so an escaped tab or line break stays inside its field.
 */
#include "support/tsv_records.h"

#include <sstream>

namespace {

std::string Unescaped(const std::string& field)
{
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (field[i] != '\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const char c = field[++i];
        // Other characters stand for themselves, so a doubled backslash gives one.
        text += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return text;
}

}  // namespace

std::vector<std::vector<std::string>> TsvRecords(const std::string& out)
{
    std::vector<std::vector<std::string>> records;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '\t')) fields.push_back(Unescaped(field));
        // getline gives no field after a final tab: "a" and a tab would yield one field, so the
        // empty second one is added here.
        if (!line.empty() && line.back() == '\t') fields.emplace_back();
        records.push_back(fields);
    }
    return records;
}
