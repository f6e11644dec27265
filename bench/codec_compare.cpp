// Compares the deflate engines on the files named on the command line, held in memory:
// zlib (what libzip uses) against libdeflate, at the zip levels and libdeflate's 12, and the
// inflate of each. One thread; prints MB/s of input (output for inflate) and the total size.
#include <libdeflate.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string ZlibDeflate(const std::string& data, int level)
{
    z_stream stream{};
    // Window bits of -15 mean raw deflate with a 32 KiB window and no zlib header or checksum, the
    // form a zip entry holds. ZlibInflate must pass the same -15, and libdeflate's deflate calls
    // read and write this raw form too.
    deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings given to deflateInit2, so it is asked for afterwards. With
    // that much room, the single Z_FINISH call below can complete the stream without a loop.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Fills out in place and never resizes it: the caller must size it to the original length
// beforehand, which also keeps the allocation out of the timing.
void ZlibInflate(const std::string& packed, std::string& out)
{
    z_stream stream{};
    inflateInit2(&stream, -15);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
}

std::string LibdeflateDeflate(libdeflate_compressor* compressor, const std::string& data)
{
    // The buffer starts at the worst-case size, so the compressor has room even for data that does
    // not shrink, and is then cut to the byte count returned.
    std::string out(libdeflate_deflate_compress_bound(compressor, data.size()), '\0');
    out.resize(
        libdeflate_deflate_compress(compressor, data.data(), data.size(), out.data(), out.size()));
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> files;
    double total = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        total += static_cast<double>(files.back().size());
    }
    std::printf("%zu files, %.1f MB\n", files.size(), total / 1e6);
    for (const int level : {1, 6, 9, 12}) {
        // zlib's levels end at 9, so 12 runs with libdeflate alone.
        if (level <= 9) {
            double packed = 0;
            const auto start = Clock::now();
            for (const auto& file : files)
                packed += static_cast<double>(ZlibDeflate(file, level).size());
            // The clock is read here, while the arguments are evaluated. For 50,000,000 bytes
            // packed to 20,000,000 in 0.5 s, this prints 100.0 MB/s and 40.0%.
            std::printf("deflate zlib       level %2d %7.1f MB/s  output %5.1f%%\n", level,
                        total / 1e6 / Seconds(start), packed * 100 / total);
        }
        // Allocated before the clock starts and reused for every file, while ZlibDeflate sets up
        // its state anew for each file inside its timed loop.
        libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
        double packed = 0;
        const auto start = Clock::now();
        for (const auto& file : files)
            packed += static_cast<double>(LibdeflateDeflate(compressor, file).size());
        std::printf("deflate libdeflate level %2d %7.1f MB/s  output %5.1f%%\n", level,
                    total / 1e6 / Seconds(start), packed * 100 / total);
        libdeflate_free_compressor(compressor);
    }
    std::vector<std::string> packed;
    // Both decoders get these same level 6 streams, so their speeds differ only by the decoder.
    for (const auto& file : files) packed.push_back(ZlibDeflate(file, 6));
    std::vector<std::string> out;
    // Sized and zero-filled before the clock starts; both decoders write into these same buffers.
    for (const auto& file : files) out.emplace_back(file.size(), '\0');
    auto start = Clock::now();
    for (size_t i = 0; i < files.size(); ++i) ZlibInflate(packed[i], out[i]);
    std::printf("inflate zlib                %7.1f MB/s\n", total / 1e6 / Seconds(start));
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    start = Clock::now();
    // With nullptr for the actual size, libdeflate accepts only output that fills the buffer
    // exactly, which holds here as each buffer has its file's length.
    for (size_t i = 0; i < files.size(); ++i)
        libdeflate_deflate_decompress(decompressor, packed[i].data(), packed[i].size(),
                                      out[i].data(), out[i].size(), nullptr);
    std::printf("inflate libdeflate          %7.1f MB/s\n", total / 1e6 / Seconds(start));
    libdeflate_free_decompressor(decompressor);
    return 0;
}
