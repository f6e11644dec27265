/*
 * Compresses and inflates whole buffers with libdeflate objects kept per thread, so calls on
 * different threads share no state and need no lock. Both entry points report failure by their
 * return value, a failed allocation included.
 */
#include "zip/deflate_codec.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kMaxZipLevel = 9;

struct CompressorDelete {
    void operator()(libdeflate_compressor* compressor) const
    {
        libdeflate_free_compressor(compressor);
    }
};
struct DecompressorDelete {
    void operator()(libdeflate_decompressor* decompressor) const
    {
        libdeflate_free_decompressor(decompressor);
    }
};

// A compressor holds large tables; each thread keeps one per level it used.
libdeflate_compressor* Compressor(int level)
{
    thread_local std::array<std::unique_ptr<libdeflate_compressor, CompressorDelete>,
                            kMaxZipLevel + 1>
        compressors;
    auto& compressor = compressors[static_cast<size_t>(level)];
    // A failed allocation leaves the slot null, so the next call at this level tries again.
    if (!compressor) compressor.reset(libdeflate_alloc_compressor(level));
    return compressor.get();
}

libdeflate_decompressor* Decompressor()
{
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDelete> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor.get();
}

}  // namespace

size_t DeflateInto(const void* data, size_t size, int level, void* out, size_t outSize)
{
    // The clamp also keeps the array index in range: level 0 becomes 1, level 12 becomes 9.
    libdeflate_compressor* compressor = Compressor(std::clamp(level, 1, kMaxZipLevel));
    if (!compressor || size == 0) return 0;
    return libdeflate_deflate_compress(compressor, data, size, out, outSize);
}

bool InflateBuffer(const void* data, size_t size, void* out, size_t outSize)
{
    libdeflate_decompressor* decompressor = Decompressor();
    size_t inflated = 0;
    // Given a place for the inflated size, libdeflate also reports success for output shorter than
    // the buffer, hence the comparison with `outSize`.
    return decompressor &&
           libdeflate_deflate_decompress(decompressor, data, size, out, outSize, &inflated) ==
               LIBDEFLATE_SUCCESS &&
           inflated == outSize;
}
