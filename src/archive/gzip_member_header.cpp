/*
 * Steps through a gzip member header as a state machine that can stop after any byte and go on
 * with the next piece. Take consumes bytes for the current part; a finished part goes to After,
 * which picks the next one present by the flags, and Begin enters it. Fixed-size parts are first
 * gathered in m_bytes and checked by FinishFixedPart, while the longer ones are only counted or
 * searched for their end.
 */
#include "archive/gzip_member_header.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "zip/crc32.h"

namespace {

constexpr size_t kFieldSize = 2;  // the extra field's length, the header CRC

}  // namespace

size_t GzipMemberHeader::Take(const uint8_t* data, size_t size)
{
    size_t taken = 0;
    while (taken < size && m_part != Part::Done && !m_problem) {
        // The part is copied because After may change m_part below, while the CRC step still needs
        // to know whose bytes these were.
        const uint8_t* const at = data + taken;
        const size_t left = size - taken;
        const Part part = m_part;
        size_t used = 0;
        switch (part) {
            case Part::Fixed:
            case Part::ExtraLength:
            case Part::HeaderCrc: {
                const size_t partSize = part == Part::Fixed ? kGzipFixedHeaderSize : kFieldSize;
                // If 4 bytes of the fixed header came last time, m_have is 4 and at most 6 more
                // are taken now.
                used = std::min(partSize - m_have, left);
                std::memcpy(m_bytes + m_have, at, used);
                m_have += used;
                if (m_have == partSize) FinishFixedPart();
                break;
            }
            case Part::Extra:
                used = std::min<size_t>(m_extraLeft, left);
                m_extraLeft -= static_cast<uint32_t>(used);
                if (m_extraLeft == 0) After(Part::Extra);
                break;
            case Part::Name:
            case Part::Comment: {
                const auto* end = static_cast<const uint8_t*>(std::memchr(at, 0, left));
                // The ending zero belongs to the field and is taken with it. Without one, the
                // whole piece is passed over and the part goes on in the next.
                used = end ? static_cast<size_t>(end - at) + 1 : left;
                if (end) After(part);
                break;
            }
            case Part::Done:
                break;
        }
        // The header CRC's own two bytes stay out, so m_crc still covers just the bytes before
        // them when FinishFixedPart compares.
        if (part != Part::HeaderCrc) m_crc = Crc32Update(m_crc, at, used);
        taken += used;
    }
    return taken;
}

void GzipMemberHeader::FinishFixedPart()
{
    switch (m_part) {
        case Part::Fixed:
            m_flags = m_bytes[3];
            if (std::string_view(reinterpret_cast<const char*>(m_bytes), kGzipMagic.size()) !=
                    kGzipMagic ||
                (m_flags & kGzipReservedFlags))
                m_problem = "bad gzip header";
            else if (m_bytes[2] != kGzipDeflateMethod)
                m_problem = "gzip data packed by an unknown method";
            else
                After(Part::Fixed);
            break;
        case Part::ExtraLength:
            // Low byte first: 05 01 gives 5 + 256 = 261. A length of 0 skips the Extra part, so a
            // header ending here completes without waiting for another byte.
            m_extraLeft = m_bytes[0] | (uint32_t{m_bytes[1]} << 8);
            if (m_extraLeft == 0)
                After(Part::Extra);
            else
                Begin(Part::Extra);
            break;
        case Part::HeaderCrc:
            // The header CRC is the low half of the CRC-32 of the bytes before it.
            if ((m_bytes[0] | (uint32_t{m_bytes[1]} << 8)) != (m_crc & 0xFFFF))
                m_problem = "the gzip header's CRC does not match it";
            else
                After(Part::HeaderCrc);
            break;
        default:
            break;
    }
}

// The optional parts follow the fixed one in this order, each where its flag is set.
void GzipMemberHeader::After(Part part)
{
    // With the name and header CRC flags set, Fixed leads to Name, Name to HeaderCrc, and
    // HeaderCrc to Done.
    switch (part) {
        case Part::Fixed:
            if (m_flags & kGzipExtraFlag) return Begin(Part::ExtraLength);
            [[fallthrough]];
        case Part::ExtraLength:
        case Part::Extra:
            if (m_flags & kGzipNameFlag) return Begin(Part::Name);
            [[fallthrough]];
        case Part::Name:
            if (m_flags & kGzipCommentFlag) return Begin(Part::Comment);
            [[fallthrough]];
        case Part::Comment:
            if (m_flags & kGzipHeaderCrcFlag) return Begin(Part::HeaderCrc);
            [[fallthrough]];
        default:
            Begin(Part::Done);
    }
}

void GzipMemberHeader::Begin(Part part)
{
    m_part = part;
    // The fixed-size parts share m_bytes, so each must fill it from the start.
    m_have = 0;
}
