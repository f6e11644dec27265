// The gzip trailer reader the scan uses: the header's name and the trailer's CRC and size.
#include <cstdlib>

#include "archive/gzip_trailer.h"
#include "text/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MemoryByteSource source(bytes);
    const ArchiveListing listing = ReadGzipListing(source, "rom.sms.gz");
    // One file or a reason; its name a file name in UTF-8, never a path.
    if (listing.problem.empty() != (listing.entries.size() == 1)) std::abort();
    for (const ZipDirectoryEntry& entry : listing.entries)
        if (!IsUtf8(entry.name) || entry.name.find('/') != std::string::npos) std::abort();
    return 0;
}
