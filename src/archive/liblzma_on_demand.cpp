// liblzma is loaded the first time a packed 7z header is unpacked, not when the program starts
// (platform/on_demand_library.h). Each liblzma function the program calls is defined here.
#include <lzma.h>

#include "platform/on_demand_library.h"

namespace {

OnDemandLibrary liblzma(ROMSIFT_LIBLZMA_SONAME, "Packed 7z headers cannot be read");

}  // namespace

extern "C" {
ROMSIFT_ON_DEMAND(liblzma, lzma_ret, lzma_properties_decode,
                  (lzma_filter * filter, const lzma_allocator* allocator, const uint8_t* props,
                   size_t propsSize),
                  (filter, allocator, props, propsSize))
ROMSIFT_ON_DEMAND(liblzma, lzma_ret, lzma_raw_decoder,
                  (lzma_stream * stream, const lzma_filter* filters), (stream, filters))
ROMSIFT_ON_DEMAND(liblzma, lzma_ret, lzma_code, (lzma_stream * stream, lzma_action action),
                  (stream, action))
ROMSIFT_ON_DEMAND(liblzma, void, lzma_end, (lzma_stream * stream), (stream))
}
