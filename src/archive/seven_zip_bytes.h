#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "archive/archive_listing.h"

// What the parts of the 7z header reader share: the property ids, the refusal that ends a
// reading, and the reader of the header's numbers and bit fields.
namespace seven_zip {

// The signature header's size; the packed streams' positions count from its end.
constexpr size_t kSignatureHeaderSize = 32;
// Far more files than any rom set holds; a count beyond it is a damaged header.
constexpr uint64_t kMaxFiles = 1u << 20;

enum PropertyId : uint8_t {
    kEnd = 0x00,
    kHeader = 0x01,
    kArchiveProperties = 0x02,
    kAdditionalStreamsInfo = 0x03,
    kMainStreamsInfo = 0x04,
    kFilesInfo = 0x05,
    kPackInfo = 0x06,
    kUnpackInfo = 0x07,
    kSubStreamsInfo = 0x08,
    kSize = 0x09,
    kCrc = 0x0A,
    kFolder = 0x0B,
    kCodersUnpackSize = 0x0C,
    kNumUnpackStream = 0x0D,
    kEmptyStream = 0x0E,
    kEmptyFile = 0x0F,
    kAnti = 0x10,
    kName = 0x11,
    kWinAttributes = 0x15,
    kEncodedHeader = 0x17,
};

// Ends the reading of a header with the reason it gives no listing.
struct Refusal {
    const char* why;
};

[[noreturn]] void Refuse(const char* why = kDamagedArchive);

// The header's bytes, read front to back; reading past their end is a damaged header.
class HeaderBytes final {
public:
    explicit HeaderBytes(std::string_view bytes) : m_bytes(bytes) {}

    size_t Remaining() const { return m_bytes.size() - m_at; }
    uint8_t Byte()
    {
        if (m_at >= m_bytes.size()) Refuse();
        return static_cast<uint8_t>(m_bytes[m_at++]);
    }
    std::string_view Take(uint64_t count)
    {
        if (count > Remaining()) Refuse();
        const std::string_view taken = m_bytes.substr(m_at, static_cast<size_t>(count));
        m_at += static_cast<size_t>(count);
        return taken;
    }
    uint32_t UInt32() { return ZipNumber32(Take(4), 0); }
    // 7z's variable-length number: the first byte's leading one bits count the bytes that
    // follow (little-endian), its remaining bits are the number's highest.
    uint64_t Number()
    {
        const uint8_t first = Byte();
        uint64_t value = 0;
        uint8_t mask = 0x80;
        for (int i = 0; i < 8; ++i) {
            if ((first & mask) == 0) {
                const uint64_t high = first & (mask - 1u);
                return value | (high << (8 * i));
            }
            value |= static_cast<uint64_t>(Byte()) << (8 * i);
            mask >>= 1;
        }
        return value;
    }
    // A count of things that take at least one byte each of what is left.
    uint64_t Count(uint64_t limit)
    {
        const uint64_t count = Number();
        if (count > limit || count > Remaining()) Refuse();
        return count;
    }
    void SkipData() { Take(Number()); }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
};

std::vector<bool> ReadBits(HeaderBytes& bytes, uint64_t count);
// Bits that may all be set at once, said by a leading byte.
std::vector<bool> ReadOptionalBits(HeaderBytes& bytes, uint64_t count);
std::vector<std::optional<uint32_t>> ReadDigests(HeaderBytes& bytes, uint64_t count);

}  // namespace seven_zip
