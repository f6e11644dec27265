#include "scan/layout_crc.h"

#include "zip/crc32.h"

PlainCrc::PlainCrc(const RomLayout& layout)
    : m_layout(layout), m_stream(layout, [this](const unsigned char* data, size_t count) {
          m_crc = Crc32Update(m_crc, data, count);
      })
{
}

LayoutCrc PlainCrc::Result() const
{
    if (!m_stream.Finish()) return {};
    return {&m_layout, m_crc};
}
