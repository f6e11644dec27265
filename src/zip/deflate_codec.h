#pragma once

#include <cstddef>

// Raw DEFLATE on whole buffers through libdeflate, which the benchmark in bench/ shows is about
// twice as fast as zlib at a given level and writes smaller output. Safe to call from several
// threads at once.

// Compresses the data at a zip level (1 to 9) into `out`: the size written, or 0 when it would
// not fit in `outSize` bytes (or the data is empty).
size_t DeflateInto(const void* data, size_t size, int level, void* out, size_t outSize);

// Inflates into exactly `outSize` bytes; false when the data is damaged or inflates to another
// size.
bool InflateBuffer(const void* data, size_t size, void* out, size_t outSize);
