#include "support/zip_bytes.h"

#include "zip/crc32.h"

namespace {

// Zip numbers are stored low byte first: 20 becomes the bytes 14 00 in hexadecimal. Bits above the
// lower sixteen are dropped.
void Put16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

std::string MakeZipBytes(const std::vector<ZipSpecEntry>& entries,
                         const std::string& archiveComment)
{
    std::string out, directory;
    for (const auto& entry : entries) {
        const uint32_t crc = Crc32Update(0, entry.data.data(), entry.data.size());
        const auto size = static_cast<uint32_t>(entry.data.size());
        // Taken before the local header is appended, since the directory record must point at that
        // header's first byte.
        const auto offset = static_cast<uint32_t>(out.size());
        const bool described = entry.descriptor != ZipDescriptor::None;
        // Only the local header uses this name; the directory keeps entry.name, so a test can make
        // the two disagree.
        const std::string& localName = entry.localName.empty() ? entry.name : entry.localName;
        // Bit 3 tells readers that the local CRC and sizes are zero and follow the data. The
        // directory record carries the real values either way.
        const uint32_t flags = described ? 8 : 0;
        out += "PK\x03\x04";
        Put16(out, 20);
        Put16(out, flags);
        // Method 0 means stored, which is why the compressed and the plain size are the same
        // number.
        Put16(out, 0);
        Put16(out, 0);
        // A DOS date packs day, month and years since 1980: 0x21 is day 1, month 1, year 0. Zero
        // would name no valid day or month.
        Put16(out, 0x21);
        Put32(out, described ? 0 : crc);
        Put32(out, described ? 0 : size);
        Put32(out, described ? 0 : size);
        Put16(out, static_cast<uint32_t>(localName.size()));
        Put16(out, 0);
        out += localName;
        out += entry.data;
        if (described) {
            if (entry.descriptor == ZipDescriptor::Signed) out += "PK\x07\x08";
            Put32(out, crc);
            Put32(out, size);
            Put32(out, size);
        }

        directory += "PK\x01\x02";
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, flags);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0x21);
        Put32(directory, crc);
        Put32(directory, size);
        Put32(directory, size);
        Put16(directory, static_cast<uint32_t>(entry.name.size()));
        Put16(directory, static_cast<uint32_t>(entry.extra.size()));
        Put16(directory, static_cast<uint32_t>(entry.entryComment.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, 0);
        Put32(directory, offset);
        directory += entry.name + entry.extra + entry.entryComment;
    }
    // The directory starts where the last entry ends; with no entries this is 0 and the archive is
    // just the end record and its comment.
    const auto directoryOffset = static_cast<uint32_t>(out.size());
    out += directory;
    out += "PK\x05\x06";
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, static_cast<uint32_t>(archiveComment.size()));
    out += archiveComment;
    return out;
}

std::string BytesWithCrc(uint32_t crc, const std::string& prefix)
{
    // CRC-32 is linear: appending four bytes can steer the register to any final value.
    // Work backwards from the wanted register through the table, then forwards to pick bytes.
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    // A finished CRC-32 is the inverted register, so inverting gives the register after the
    // prefix, and below the one to arrive at.
    const uint32_t start = ~Crc32UpdateReference(0, prefix.data(), prefix.size());
    uint32_t reg = ~crc;
    uint8_t topIndex[4];
    for (int i = 3; i >= 0; --i) {
        for (uint32_t n = 0; n < 256; ++n) {
            // A step forward shifts the register right by eight and XORs in a table entry, so the
            // new top byte comes from that entry alone. The 256 top bytes all differ, so exactly
            // one index fits.
            if ((table[n] >> 24) == (reg >> 24)) {
                topIndex[i] = static_cast<uint8_t>(n);
                // Undoes one step. The earlier register's low byte is still unknown, but whatever
                // fills it cannot reach the top byte before the four steps are over.
                reg = ((reg ^ table[n]) << 8) | n;
                break;
            }
        }
    }
    std::string out = prefix;
    uint32_t forward = start;
    for (int i = 0; i < 4; ++i) {
        // A step's table index is the register's low byte XOR the data byte, so XOR with the
        // wanted index gives the byte to append.
        const auto byte = static_cast<uint8_t>((forward ^ topIndex[i]) & 0xFF);
        out += static_cast<char>(byte);
        forward = table[(forward ^ byte) & 0xFF] ^ (forward >> 8);
    }
    return out;
}

std::string SizedBytesWithCrc(uint32_t crc, size_t size, const std::string& prefix)
{
    std::string padded = prefix.substr(0, size < 4 ? 0 : size - 4);
    padded.resize(size < 4 ? 0 : size - 4, '\0');
    return BytesWithCrc(crc, padded);
}
