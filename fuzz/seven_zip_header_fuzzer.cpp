// The 7z header reader the scan uses: the signature header, the header database, plain or packed
// with LZMA or LZMA2, and the files it lists.
#include <cstdlib>

#include "archive/seven_zip_header.h"
#include "text/romsift_error.h"
#include "text/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MemoryByteSource source(bytes);
    const SevenZipListing result = ReadSevenZipListing(source);
    const ArchiveListing& listing = result.listing;
    // A listing or a reason, never both; names as UTF-8 whatever the header held.
    if (listing.problem.empty() == listing.entries.empty()) std::abort();
    for (const ZipDirectoryEntry& entry : listing.entries)
        if (!IsUtf8(entry.name)) std::abort();
    return 0;
}
