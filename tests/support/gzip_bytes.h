#pragma once

#include <string>
#include <string_view>

// One gzip member of the data, deflated, written byte by byte so that a test can damage any
// part of it; with a name, the header's name field, and with `headerCrc` its header CRC too.
std::string GzipMember(std::string_view data, std::string_view name = {}, bool headerCrc = false);
