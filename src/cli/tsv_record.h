#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

// A field of tab-separated output: a backslash, tab, line feed or carriage return in it is
// written as \\, \t, \n or \r, so a file name holding one still makes one field of one record.
std::string TsvField(std::string_view text);

// The fields, escaped, tab-separated, and a line feed.
void WriteTsvRecord(std::ostream& out, std::initializer_list<std::string_view> fields);
