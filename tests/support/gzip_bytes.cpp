#include "support/gzip_bytes.h"

#include <cstdint>

#include "zip/crc32.h"
#include "zip/deflate_codec.h"

namespace {

constexpr uint8_t kNameFlag = 0x08;
constexpr uint8_t kHeaderCrcFlag = 0x02;

void PutLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string Deflated(std::string_view data)
{
    // An empty final block of fixed codes: deflating nothing.
    if (data.empty()) return std::string("\x03\x00", 2);
    std::string out(data.size() + data.size() / 8 + 64, '\0');
    out.resize(DeflateInto(data.data(), data.size(), 6, out.data(), out.size()));
    return out;
}

}  // namespace

std::string GzipMember(std::string_view data, std::string_view name, bool headerCrc)
{
    const uint8_t flags = (name.empty() ? 0 : kNameFlag) | (headerCrc ? kHeaderCrcFlag : 0);
    // Deflated, no time, no extra flags, written on Unix.
    std::string out("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10);
    out[3] = static_cast<char>(flags);
    if (!name.empty()) {
        out += name;
        out += '\0';
    }
    if (headerCrc) PutLittleEndian(out, Crc32Update(0, out.data(), out.size()), 2);
    out += Deflated(data);
    PutLittleEndian(out, Crc32Update(0, data.data(), data.size()), 4);
    PutLittleEndian(out, static_cast<uint32_t>(data.size()), 4);
    return out;
}
