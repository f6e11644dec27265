// How fast the plain rom is made from a file in a reordered layout: SMD blocks de-interleaved,
// N64 bytes swapped in pairs or groups of four, and the whole PlainStream as the scan feeds it,
// in the slices it reads. Bytes per second are the file's.
#include <benchmark/benchmark.h>

#include <vector>

#include "romdb/rom_layout.h"

namespace {

constexpr size_t kRomSize = 32 * 1024 * 1024;
constexpr size_t kSlice = 512 * 1024;

std::vector<unsigned char> RomBytes(size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    return bytes;
}

template <void (*Reorder)(const unsigned char*, unsigned char*, size_t)>
void BM_Reorder(benchmark::State& state)
{
    const std::vector<unsigned char> in = RomBytes(kRomSize);
    std::vector<unsigned char> out(kRomSize);
    for (auto _ : state) {
        Reorder(in.data(), out.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRomSize));
}

const RomLayout& Named(std::string_view name)
{
    for (const RomLayout& layout : RomLayouts())
        if (layout.name == name) return layout;
    std::abort();
}

void BM_PlainStream(benchmark::State& state, std::string_view name)
{
    const RomLayout& layout = Named(name);
    const std::vector<unsigned char> file = RomBytes(layout.headerSize + kRomSize);
    for (auto _ : state) {
        size_t total = 0;
        PlainStream stream(layout, [&total](const unsigned char* data, size_t count) {
            benchmark::DoNotOptimize(data);
            total += count;
        });
        for (size_t at = 0; at < file.size(); at += kSlice)
            stream.Feed(file.data() + at, std::min(kSlice, file.size() - at));
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

}  // namespace

BENCHMARK(BM_Reorder<DeinterleaveSmdBlocks>)->Name("DeinterleaveSmdBlocks");
BENCHMARK(BM_Reorder<SwapBytePairs>)->Name("SwapBytePairs");
BENCHMARK(BM_Reorder<SwapByteQuads>)->Name("SwapByteQuads");
BENCHMARK_CAPTURE(BM_PlainStream, Smd, "SMD");
BENCHMARK_CAPTURE(BM_PlainStream, V64, "V64");
BENCHMARK_CAPTURE(BM_PlainStream, N64, "N64");
BENCHMARK_MAIN();
