/*
 * The stream hands the plain bytes to one lambda, so CRC, size and digests cover the same bytes
 * when Result collects them.
 */
#include "scan/layout_crc.h"

#include "zip/crc32.h"

PlainCrc::PlainCrc(const RomLayout& layout, WantedDigests wanted)
    : m_layout(layout), m_stream(layout, [this](const unsigned char* data, size_t count) {
          m_crc = Crc32Update(m_crc, data, count);
          m_size += count;
          if (m_digester) m_digester->Feed(data, count);
      })
{
    if (wanted.Any()) m_digester.emplace(wanted);
}

LayoutCrc PlainCrc::Result()
{
    if (!m_stream.Finish()) return {};
    LayoutCrc result{&m_layout, m_crc, {}};
    result.plain.size = m_size;
    // With no digest wanted there is no digester, and plain carries only the size.
    if (m_digester) m_digester->Finish(result.plain);
    return result;
}
