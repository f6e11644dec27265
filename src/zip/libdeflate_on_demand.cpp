// libdeflate is loaded the first time an entry is deflated or inflated in memory, not when the
// program starts (platform/on_demand_library.h): a scan of plain files and archives' directories
// never loads it. Each libdeflate function the program calls is defined here.
#include <libdeflate.h>

#include "platform/on_demand_library.h"

namespace {

OnDemandLibrary libdeflate(ROMSIFT_LIBDEFLATE_SONAME, "Zip entries cannot be packed or unpacked");

}  // namespace

extern "C" {
ROMSIFT_ON_DEMAND(libdeflate, libdeflate_compressor*, libdeflate_alloc_compressor, (int level),
                  (level))
ROMSIFT_ON_DEMAND(libdeflate, void, libdeflate_free_compressor,
                  (libdeflate_compressor * compressor), (compressor))
ROMSIFT_ON_DEMAND(libdeflate, size_t, libdeflate_deflate_compress,
                  (libdeflate_compressor * compressor, const void* in, size_t inSize, void* out,
                   size_t outSize),
                  (compressor, in, inSize, out, outSize))
ROMSIFT_ON_DEMAND(libdeflate, libdeflate_decompressor*, libdeflate_alloc_decompressor, (void), ())
ROMSIFT_ON_DEMAND(libdeflate, void, libdeflate_free_decompressor,
                  (libdeflate_decompressor * decompressor), (decompressor))
ROMSIFT_ON_DEMAND(libdeflate, libdeflate_result, libdeflate_deflate_decompress,
                  (libdeflate_decompressor * decompressor, const void* in, size_t inSize, void* out,
                   size_t outSize, size_t* inflated),
                  (decompressor, in, inSize, out, outSize, inflated))
}
