#pragma once

#include <cstddef>
#include <string>

// Raw DEFLATE on whole buffers through libdeflate, which the benchmark in bench/ shows is about
// twice as fast as zlib at a given level and writes smaller output. Safe to call from several
// threads at once.

// The data compressed at a zip level (1 to 9), or empty when that would not be smaller than the
// data itself, which is then better stored.
std::string DeflateBuffer(const void* data, size_t size, int level);

// Inflates into exactly `outSize` bytes; false when the data is damaged or inflates to another
// size.
bool InflateBuffer(const void* data, size_t size, void* out, size_t outSize);
