#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/gzip_format.h"

// The header of a gzip member, read as its bytes come, in pieces of any size: the fixed part
// checked, the extra field, name and comment passed over whatever their length (nothing of them
// is kept), and the header's own CRC checked where it has one.
class GzipMemberHeader final {
public:
    // Takes the bytes the header still needs of those given: how many it took. Takes none once
    // the header is complete or damaged.
    size_t Take(const uint8_t* data, size_t size);
    bool Complete() const { return m_part == Part::Done; }
    // Why the header is no gzip header, or nullptr.
    const char* Problem() const { return m_problem; }

private:
    enum class Part { Fixed, ExtraLength, Extra, Name, Comment, HeaderCrc, Done };

    void FinishFixedPart();
    void After(Part part);
    void Begin(Part part);

    Part m_part = Part::Fixed;
    uint8_t m_bytes[kGzipFixedHeaderSize] = {};  // of the fixed-size part being read
    size_t m_have = 0;
    uint8_t m_flags = 0;
    uint32_t m_extraLeft = 0;
    uint32_t m_crc = 0;  // of every byte before the header CRC
    const char* m_problem = nullptr;
};
