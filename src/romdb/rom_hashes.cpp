/*
 * Converts digests to and from hexadecimal text and reads decimal sizes. The public functions for
 * SHA-1 and MD5 share two templates that differ only in the digest's length, and a table built at
 * compile time gives each digit's value. Text that doesn't fit yields an empty optional, not an
 * exception.
 */
#include "romdb/rom_hashes.h"

#include <algorithm>
#include <charconv>

namespace {

// The value of each hexadecimal digit, -1 for any other byte: a database's every record may carry
// 72 digits, read at the start of every piece of work.
constexpr std::array<int8_t, 256> kHexValues = [] {
    std::array<int8_t, 256> values{};
    // Must come before the digits are filled in, as it overwrites the whole table.
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit) values['0' + digit] = static_cast<int8_t>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values['a' + digit] = static_cast<int8_t>(10 + digit);
        values['A' + digit] = static_cast<int8_t>(10 + digit);
    }
    return values;
}();

int HexValue(char c)
{
    // Plain char may be signed; without the cast, a byte above 127 could become a negative index.
    return kHexValues[static_cast<unsigned char>(c)];
}

template <size_t N>
std::optional<std::array<uint8_t, N>> DigestFromHex(std::string_view text)
{
    if (text.size() != 2 * N) return std::nullopt;
    std::array<uint8_t, N> digest{};
    int invalid = 0;
    for (size_t i = 0; i < N; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        // Gathers faults without a branch per digit: valid values are 0 to 15 and can never make
        // the result negative.
        invalid |= high | low;
        // The digits "1" and "f" give 1 << 4 | 15, which is 31. An invalid digit also gets this
        // far, but the digest is then discarded.
        digest[i] = static_cast<uint8_t>(high << 4 | low);
    }
    // A -1 among the digits sets the sign bit.
    if (invalid < 0) return std::nullopt;
    // RecordExtrasTable relies on this refusal, since it marks a record without a digest by zeros.
    if (std::all_of(digest.begin(), digest.end(), [](uint8_t byte) { return byte == 0; }))
        return std::nullopt;
    return digest;
}

template <size_t N>
void AppendDigestHex(std::string& text, const std::array<uint8_t, N>& digest)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (const uint8_t byte : digest) {
        // The high half goes first, matching the order DigestFromHex reads: 31 becomes "1f".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
}

}  // namespace

std::optional<Sha1Digest> Sha1FromHex(std::string_view text)
{
    return DigestFromHex<20>(text);
}

std::optional<Md5Digest> Md5FromHex(std::string_view text)
{
    return DigestFromHex<16>(text);
}

std::string HexText(const Sha1Digest& digest)
{
    std::string text;
    AppendDigestHex(text, digest);
    return text;
}

std::string HexText(const Md5Digest& digest)
{
    std::string text;
    AppendDigestHex(text, digest);
    return text;
}

void AppendHex(std::string& text, const Sha1Digest& digest)
{
    AppendDigestHex(text, digest);
}

void AppendHex(std::string& text, const Md5Digest& digest)
{
    AppendDigestHex(text, digest);
}

std::optional<uint64_t> SizeFromDecimal(std::string_view text)
{
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Three refusals: a number beyond 64 bits sets the error, "12a" stops short of the end, and
    // the largest value is reserved as the mark for no size.
    if (error != std::errc() || ptr != end || value == UINT64_MAX) return std::nullopt;
    return value;
}
