#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Sha1Digest = std::array<uint8_t, 20>;
using Md5Digest = std::array<uint8_t, 16>;

// What a DAT says about a rom beside its CRC-32: its size and its SHA-1 and MD5, each when given.
struct RomHashes {
    std::optional<uint64_t> size;
    std::optional<Sha1Digest> sha1;
    std::optional<Md5Digest> md5;

    bool Empty() const { return !size && !sha1 && !md5; }
    bool operator==(const RomHashes&) const = default;
};

// The digest written as hexadecimal digits in either letter case, or nothing when the text is not
// exactly that many digits, or is all zeros (which DATs write for a hash they do not know).
std::optional<Sha1Digest> Sha1FromHex(std::string_view text);
std::optional<Md5Digest> Md5FromHex(std::string_view text);

// The digest as lower-case hexadecimal digits; appended to a text, for the writers of large files.
std::string HexText(const Sha1Digest& digest);
std::string HexText(const Md5Digest& digest);
void AppendHex(std::string& text, const Sha1Digest& digest);
void AppendHex(std::string& text, const Md5Digest& digest);

// A size written in decimal digits, or nothing for any other text (a sign, a blank, a value
// beyond 64 bits, or 2^64 - 1, which the database keeps for "no size").
std::optional<uint64_t> SizeFromDecimal(std::string_view text);
