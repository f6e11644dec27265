#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The fixed numbers of the gzip format, for the readers of its headers and trailers.
inline constexpr std::string_view kGzipMagic = "\x1f\x8b";
inline constexpr uint8_t kGzipDeflateMethod = 8;
inline constexpr size_t kGzipFixedHeaderSize = 10;
inline constexpr size_t kGzipTrailerSize = 8;  // the data's CRC-32 and size

inline constexpr uint8_t kGzipHeaderCrcFlag = 0x02;
inline constexpr uint8_t kGzipExtraFlag = 0x04;
inline constexpr uint8_t kGzipNameFlag = 0x08;
inline constexpr uint8_t kGzipCommentFlag = 0x10;
inline constexpr uint8_t kGzipReservedFlags = 0xE0;
