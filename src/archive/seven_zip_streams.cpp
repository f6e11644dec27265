/*
 * Parses where the packed data lies, how folders of coders unpack it, and how each folder's output
 * divides into files. ReadStreamsInfo runs the parts in their fixed order, since the folders must
 * be known before their sizes, CRCs and substreams can be read. Methods and properties stay views
 * into the header's bytes, so a StreamsInfo must not be used after that buffer is gone.
 */
#include "archive/seven_zip_streams.h"

#include <algorithm>

namespace seven_zip {
namespace {

constexpr uint64_t kMaxCoders = 32;
constexpr uint64_t kMaxCoderStreams = 32;

// Coders are chained by bonds, each feeding one output into an input. All outputs but one are
// bound, and inputs left without a bond read packed streams. With 7 inputs and 4 outputs there are
// 3 bonds and 4 packed streams.
Folder ReadFolder(HeaderBytes& bytes)
{
    Folder folder;
    const uint64_t coderCount = bytes.Count(kMaxCoders);
    if (coderCount == 0) Refuse();
    uint64_t inStreams = 0;
    for (uint64_t i = 0; i < coderCount; ++i) {
        const uint8_t flags = bytes.Byte();
        if (flags & 0x80) Refuse();  // alternative methods, never written
        Coder coder;
        coder.method = bytes.Take(flags & 0x0F);
        if (flags & 0x10) {
            coder.inStreams = bytes.Count(kMaxCoderStreams);
            coder.outStreams = bytes.Count(kMaxCoderStreams);
        }
        if (flags & 0x20) coder.properties = bytes.Take(bytes.Number());
        inStreams += coder.inStreams;
        folder.outStreams += coder.outStreams;
        folder.coders.push_back(coder);
    }
    // Also keeps the subtraction for packedStreams from going below zero.
    if (folder.outStreams == 0 || folder.outStreams - 1 > inStreams) Refuse();
    for (uint64_t i = 0; i + 1 < folder.outStreams; ++i) {
        // Only the bound outputs are kept, as UnpackSize needs nothing else.
        bytes.Number();  // the stream taken in
        const uint64_t out = bytes.Number();
        if (out >= folder.outStreams) Refuse();
        folder.boundOutStreams.push_back(out);
    }
    const uint64_t packedStreams = inStreams - (folder.outStreams - 1);
    if (packedStreams == 0) Refuse();
    // A single packed stream has no index stored, so reading one would eat the next field.
    if (packedStreams > 1)
        for (uint64_t i = 0; i < packedStreams; ++i) bytes.Number();
    return folder;
}

void ReadPackInfo(HeaderBytes& bytes, StreamsInfo& info)
{
    info.packPosition = bytes.Number();
    const uint64_t count = bytes.Count(kMaxFiles);
    for (uint8_t id = bytes.Byte(); id != kEnd; id = bytes.Byte()) {
        if (id == kSize) {
            for (uint64_t i = 0; i < count; ++i) info.packSizes.push_back(bytes.Number());
        } else if (id == kCrc) {
            // The packed streams' CRCs are read only to move past them.
            ReadDigests(bytes, count);
        } else {
            bytes.SkipData();
        }
    }
}

void ReadUnpackInfo(HeaderBytes& bytes, StreamsInfo& info)
{
    if (bytes.Byte() != kFolder) Refuse();
    const uint64_t count = bytes.Count(kMaxFiles);
    if (bytes.Byte() != 0) Refuse();  // folders kept elsewhere, never written
    for (uint64_t i = 0; i < count; ++i) info.folders.push_back(ReadFolder(bytes));
    if (bytes.Byte() != kCodersUnpackSize) Refuse();
    // Sizes come folder by folder, one for each output, bound ones included.
    for (Folder& folder : info.folders)
        for (uint64_t i = 0; i < folder.outStreams; ++i)
            folder.unpackSizes.push_back(bytes.Number());
    for (uint8_t id = bytes.Byte(); id != kEnd; id = bytes.Byte()) {
        if (id == kCrc) {
            const auto digests = ReadDigests(bytes, info.folders.size());
            for (size_t i = 0; i < digests.size(); ++i) info.folders[i].crc = digests[i];
        } else {
            bytes.SkipData();
        }
    }
}

// Without a list of its own, each folder holds one file's data.
void OneStreamPerFolder(StreamsInfo& info)
{
    for (const Folder& folder : info.folders)
        info.streams.push_back({folder.UnpackSize(), folder.crc});
}

void ReadSubStreamsInfo(HeaderBytes& bytes, StreamsInfo& info)
{
    std::vector<uint64_t> counts(info.folders.size(), 1);
    uint8_t id = bytes.Byte();
    if (id == kNumUnpackStream) {
        uint64_t total = 0;
        for (uint64_t& count : counts) {
            count = bytes.Number();
            total += count;
            // Tested at each step, so the total cannot overflow and the streams list stays
            // bounded.
            if (count > kMaxFiles || total > kMaxFiles) Refuse();
        }
        id = bytes.Byte();
    }
    for (size_t f = 0; f < counts.size(); ++f) {
        if (counts[f] == 0) continue;
        const uint64_t folderSize = info.folders[f].UnpackSize();
        uint64_t sum = 0;
        // The last size is not stored but is what remains: a folder of 100 bytes with 3 streams
        // stores 30 and 50, and the third gets 20.
        for (uint64_t i = 1; i < counts[f]; ++i) {
            if (id != kSize) Refuse();
            const uint64_t size = bytes.Number();
            // The sum never passes folderSize, so the subtraction cannot wrap.
            if (size > folderSize - sum) Refuse();
            sum += size;
            info.streams.push_back({size, std::nullopt});
        }
        info.streams.push_back({folderSize - sum, std::nullopt});
    }
    if (id == kSize) id = bytes.Byte();
    // A folder of one file whose CRC the folder gives needs no CRC of its own.
    const auto crcFromFolder = [&](size_t f) { return counts[f] == 1 && info.folders[f].crc; };
    for (; id != kEnd; id = bytes.Byte()) {
        if (id != kCrc) {
            bytes.SkipData();
            continue;
        }
        // Digests are stored only for streams whose CRC the folder does not give. With one such
        // folder followed by a folder of two streams, two digests are read and go to streams 1 and
        // 2.
        uint64_t unknown = 0;
        for (size_t f = 0; f < counts.size(); ++f)
            if (!crcFromFolder(f)) unknown += counts[f];
        const auto digests = ReadDigests(bytes, unknown);
        size_t stream = 0;
        size_t digest = 0;
        for (size_t f = 0; f < counts.size(); ++f) {
            if (crcFromFolder(f)) {
                ++stream;
                continue;
            }
            for (uint64_t i = 0; i < counts[f]; ++i) info.streams[stream++].crc = digests[digest++];
        }
    }
    // Done after the loop so that folder CRCs reach their streams even when no CRC property was
    // present.
    size_t stream = 0;
    for (size_t f = 0; f < counts.size(); ++f) {
        if (crcFromFolder(f)) info.streams[stream].crc = info.folders[f].crc;
        stream += counts[f];
    }
}

}  // namespace

// Each part may be absent, but one out of order leaves an id other than kEnd and is refused.
StreamsInfo ReadStreamsInfo(HeaderBytes& bytes)
{
    StreamsInfo info;
    uint8_t id = bytes.Byte();
    if (id == kPackInfo) {
        ReadPackInfo(bytes, info);
        id = bytes.Byte();
    }
    if (id == kUnpackInfo) {
        ReadUnpackInfo(bytes, info);
        id = bytes.Byte();
    }
    if (id == kSubStreamsInfo) {
        ReadSubStreamsInfo(bytes, info);
        id = bytes.Byte();
    } else {
        OneStreamPerFolder(info);
    }
    if (id != kEnd) Refuse();
    return info;
}

// With sizes 500 and 480 and output 0 bound, the result is 480. Refuses when every output is
// bound.
uint64_t Folder::UnpackSize() const
{
    for (uint64_t out = 0; out < unpackSizes.size(); ++out)
        if (std::find(boundOutStreams.begin(), boundOutStreams.end(), out) == boundOutStreams.end())
            return unpackSizes[out];
    Refuse();
}

bool Folder::Encrypted() const
{
    return std::any_of(coders.begin(), coders.end(),
                       [](const Coder& coder) { return coder.method == kAesMethod; });
}

}  // namespace seven_zip
