#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Zipped roms are inflated whole; a larger entry is no console rom.
inline constexpr uint64_t kZippedRomLimit = 256ull << 20;

// The bytes of the zip's wanted entry (the one the scan lists, see zip_view.h), read from its
// local header on: stored or deflated, not encrypted, not zip64, at most `limit` bytes, and
// whole, its CRC-32 that of the directory. Nothing for any other entry, for a zip without a
// wanted entry, or when the zip cannot be read.
std::optional<std::string> WantedEntryData(const std::string& zipPath,
                                           const std::string& extensionText, uint64_t limit);

// Why WantedEntryData does not read the entry of this central directory header: "encrypted",
// "compressed with bzip2" (or another method), "a zip64 entry" or "larger than 256 MiB" (the
// limit); empty when it reads it.
std::string UnreadEntryReason(std::string_view header, uint64_t limit);
