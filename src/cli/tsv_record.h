#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

// The fields, tab-separated, and a line feed. A backslash, tab, line feed or carriage return in a
// field is written as \\, \t, \n or \r, so a file name holding one still makes one field of one
// record.
void WriteTsvRecord(std::ostream& out, std::initializer_list<std::string_view> fields);
// The same record appended to the text.
void AppendTsvRecord(std::string& text, std::initializer_list<std::string_view> fields);
