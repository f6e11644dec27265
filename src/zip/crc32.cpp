/*
 * Computes CRC-32 through ISA-L, keeps a table loop built at compile time to compare it with, and
 * writes a CRC as text.
 */
#include "zip/crc32.h"

#include <isa-l/crc.h>

#include <array>

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint32_t Crc32Update(uint32_t crc, const void* data, size_t size)
{
    return crc32_gzip_refl(crc, static_cast<const unsigned char*>(data), size);
}

uint32_t Crc32UpdateReference(uint32_t crc, const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The complement undoes the final one of the previous call, so results chain across pieces; a
    // start value of 0 becomes FFFFFFFF.
    uint32_t reg = ~crc;
    for (size_t i = 0; i < size; ++i) reg = kCrcTable[(reg ^ bytes[i]) & 0xFF] ^ (reg >> 8);
    return ~reg;
}

std::string CrcText(uint32_t crc)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text(8, '0');
    // Filled from the right, lowest four bits first, so leading zeros stay: 0x1A gives "0000001A".
    for (int i = 7; i >= 0; --i, crc >>= 4) text[static_cast<size_t>(i)] = kDigits[crc & 0xF];
    return text;
}
