#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "archive/seven_zip_bytes.h"

// The 7z header's streams information: the packed streams, the folders of coders that unpack
// them, and the files' data streams within the folders.
namespace seven_zip {

constexpr std::string_view kCopyMethod("\x00", 1);
constexpr std::string_view kLzmaMethod("\x03\x01\x01", 3);
constexpr std::string_view kLzma2Method("\x21", 1);
constexpr std::string_view kAesMethod("\x06\xF1\x07\x01", 4);

struct Coder {
    std::string_view method;
    uint64_t inStreams = 1;
    uint64_t outStreams = 1;
    std::string_view properties;
};

struct Folder {
    std::vector<Coder> coders;
    std::vector<uint64_t> boundOutStreams;
    std::vector<uint64_t> unpackSizes;
    std::optional<uint32_t> crc;
    uint64_t outStreams = 0;

    // The size of the stream no other coder takes in: the folder's data.
    uint64_t UnpackSize() const;
    bool Encrypted() const;
};

struct Stream {
    uint64_t size = 0;
    std::optional<uint32_t> crc;
};

struct StreamsInfo {
    uint64_t packPosition = 0;
    std::vector<uint64_t> packSizes;
    std::vector<Folder> folders;
    std::vector<Stream> streams;  // the files' data, in order, across the folders
};

StreamsInfo ReadStreamsInfo(HeaderBytes& bytes);

}  // namespace seven_zip
