#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/seven_zip_bytes.h"
#include "archive/seven_zip_header.h"
#include "archive/seven_zip_streams.h"

// The 7z header's files information, and the listing it makes with the streams' sizes and CRCs.
namespace seven_zip {

struct Files {
    std::vector<std::string> names;
    std::vector<bool> emptyStream;
    std::vector<bool> emptyFile;
    std::vector<bool> anti;
    std::vector<std::optional<uint32_t>> attributes;
};

Files ReadFilesInfo(HeaderBytes& bytes);
SevenZipListing ListFiles(const Files& files, const StreamsInfo& streams);

}  // namespace seven_zip
