/*
 * Reads the bit fields and optional CRCs of a 7z header, building on HeaderBytes and throwing
 * Refusal for damage. ReadDigests relies on ReadOptionalBits, which falls back to ReadBits.
 */
#include "archive/seven_zip_bytes.h"

namespace seven_zip {

[[noreturn]] void Refuse(const char* why)
{
    throw Refusal{why};
}

std::vector<bool> ReadBits(HeaderBytes& bytes, uint64_t count)
{
    // Bounds the allocation by the bytes left; a missing partial last byte is caught by Byte().
    if (count / 8 > bytes.Remaining()) Refuse();
    std::vector<bool> bits(static_cast<size_t>(count));
    uint8_t current = 0;
    for (size_t i = 0; i < bits.size(); ++i) {
        if (i % 8 == 0) current = bytes.Byte();
        // Highest bit first: 0xA0 with a count of 3 gives 1, 0, 1.
        bits[i] = (current & (0x80 >> (i % 8))) != 0;
    }
    return bits;
}

std::vector<bool> ReadOptionalBits(HeaderBytes& bytes, uint64_t count)
{
    if (bytes.Byte() != 0) {
        if (count > bytes.Remaining() * 8 + 8) Refuse();
        return std::vector<bool>(static_cast<size_t>(count), true);
    }
    return ReadBits(bytes, count);
}

std::vector<std::optional<uint32_t>> ReadDigests(HeaderBytes& bytes, uint64_t count)
{
    const std::vector<bool> defined = ReadOptionalBits(bytes, count);
    std::vector<std::optional<uint32_t>> digests(defined.size());
    for (size_t i = 0; i < defined.size(); ++i)
        if (defined[i]) digests[i] = bytes.UInt32();
    return digests;
}

}  // namespace seven_zip
