#pragma once

#include <string>

#include "archive/byte_source.h"
#include "archive/seven_zip_streams.h"

namespace seven_zip {

// The header a packed header stands for, read from the archive and unpacked with liblzma.
std::string UnpackHeader(ByteSource& source, const StreamsInfo& info);

}  // namespace seven_zip
