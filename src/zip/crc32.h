#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// CRC-32 of the zip and PNG formats (reflected, polynomial EDB88320, initial and final
// complement). Both functions continue from a previous result; start with 0.
uint32_t Crc32Update(uint32_t crc, const void* data, size_t size);
// The byte-wise table loop: the reference the fast kernel is tested against.
uint32_t Crc32UpdateReference(uint32_t crc, const void* data, size_t size);

// Eight upper-case hexadecimal digits.
std::string CrcText(uint32_t crc);
// The CRC text of a file that cannot be read, or of a zip without a wanted entry.
inline constexpr const char* kNoCrc = "*";
