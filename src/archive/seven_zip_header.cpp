#include "archive/seven_zip_header.h"

#include <lzma.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "zip/crc32.h"

namespace {

constexpr char kSignature[] = {'7', 'z', '\xBC', '\xAF', '\x27', '\x1C'};
constexpr size_t kSignatureHeaderSize = 32;
// Far more files than any rom set holds; a count beyond it is a damaged header.
constexpr uint64_t kMaxFiles = 1u << 20;
constexpr uint64_t kMaxCoders = 32;
constexpr uint64_t kMaxCoderStreams = 32;
// A packed header packed again, and so on, is refused beyond this depth.
constexpr int kMaxHeaderLevels = 4;

enum PropertyId : uint8_t {
    kEnd = 0x00,
    kHeader = 0x01,
    kArchiveProperties = 0x02,
    kAdditionalStreamsInfo = 0x03,
    kMainStreamsInfo = 0x04,
    kFilesInfo = 0x05,
    kPackInfo = 0x06,
    kUnpackInfo = 0x07,
    kSubStreamsInfo = 0x08,
    kSize = 0x09,
    kCrc = 0x0A,
    kFolder = 0x0B,
    kCodersUnpackSize = 0x0C,
    kNumUnpackStream = 0x0D,
    kEmptyStream = 0x0E,
    kEmptyFile = 0x0F,
    kAnti = 0x10,
    kName = 0x11,
    kWinAttributes = 0x15,
    kEncodedHeader = 0x17,
};

constexpr std::string_view kCopyMethod("\x00", 1);
constexpr std::string_view kLzmaMethod("\x03\x01\x01", 3);
constexpr std::string_view kLzma2Method("\x21", 1);
constexpr std::string_view kAesMethod("\x06\xF1\x07\x01", 4);

constexpr uint32_t kDirectoryAttribute = 0x10;
// The high 16 bits of the attributes hold a Unix mode when this bit is set.
constexpr uint32_t kUnixModeAttribute = 0x8000;

// Ends the reading of a header with the reason it gives no listing.
struct Refusal {
    const char* why;
};

[[noreturn]] void Refuse(const char* why = kDamagedArchive)
{
    throw Refusal{why};
}

// The header's bytes, read front to back; reading past their end is a damaged header.
class HeaderBytes final {
public:
    explicit HeaderBytes(std::string_view bytes) : m_bytes(bytes) {}

    size_t Remaining() const { return m_bytes.size() - m_at; }
    uint8_t Byte()
    {
        if (m_at >= m_bytes.size()) Refuse();
        return static_cast<uint8_t>(m_bytes[m_at++]);
    }
    std::string_view Take(uint64_t count)
    {
        if (count > Remaining()) Refuse();
        const std::string_view taken = m_bytes.substr(m_at, static_cast<size_t>(count));
        m_at += static_cast<size_t>(count);
        return taken;
    }
    uint32_t UInt32()
    {
        const std::string_view bytes = Take(4);
        return ZipNumber32(bytes, 0);
    }
    // 7z's variable-length number: the first byte's leading one bits count the bytes that
    // follow (little-endian), its remaining bits are the number's highest.
    uint64_t Number()
    {
        const uint8_t first = Byte();
        uint64_t value = 0;
        uint8_t mask = 0x80;
        for (int i = 0; i < 8; ++i) {
            if ((first & mask) == 0) {
                const uint64_t high = first & (mask - 1u);
                return value | (high << (8 * i));
            }
            value |= static_cast<uint64_t>(Byte()) << (8 * i);
            mask >>= 1;
        }
        return value;
    }
    // A count of things that take at least one byte each of what is left.
    uint64_t Count(uint64_t limit)
    {
        const uint64_t count = Number();
        if (count > limit || count > Remaining()) Refuse();
        return count;
    }
    void SkipData() { Take(Number()); }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
};

std::vector<bool> ReadBits(HeaderBytes& bytes, uint64_t count)
{
    if (count / 8 > bytes.Remaining()) Refuse();
    std::vector<bool> bits(static_cast<size_t>(count));
    uint8_t current = 0;
    for (size_t i = 0; i < bits.size(); ++i) {
        if (i % 8 == 0) current = bytes.Byte();
        bits[i] = (current & (0x80 >> (i % 8))) != 0;
    }
    return bits;
}

// Bits that may all be set at once, said by a leading byte.
std::vector<bool> ReadOptionalBits(HeaderBytes& bytes, uint64_t count)
{
    if (bytes.Byte() != 0) {
        if (count > bytes.Remaining() * 8 + 8) Refuse();
        return std::vector<bool>(static_cast<size_t>(count), true);
    }
    return ReadBits(bytes, count);
}

std::vector<std::optional<uint32_t>> ReadDigests(HeaderBytes& bytes, uint64_t count)
{
    const std::vector<bool> defined = ReadOptionalBits(bytes, count);
    std::vector<std::optional<uint32_t>> digests(defined.size());
    for (size_t i = 0; i < defined.size(); ++i)
        if (defined[i]) digests[i] = bytes.UInt32();
    return digests;
}

struct Coder {
    std::string_view method;
    uint64_t inStreams = 1;
    uint64_t outStreams = 1;
    std::string_view properties;
};

struct Folder {
    std::vector<Coder> coders;
    std::vector<uint64_t> boundOutStreams;
    std::vector<uint64_t> unpackSizes;
    std::optional<uint32_t> crc;
    uint64_t outStreams = 0;

    // The size of the stream no other coder takes in: the folder's data.
    uint64_t UnpackSize() const
    {
        for (uint64_t out = 0; out < unpackSizes.size(); ++out)
            if (std::find(boundOutStreams.begin(), boundOutStreams.end(), out) ==
                boundOutStreams.end())
                return unpackSizes[out];
        Refuse();
    }
    bool Encrypted() const
    {
        return std::any_of(coders.begin(), coders.end(),
                           [](const Coder& coder) { return coder.method == kAesMethod; });
    }
};

struct Stream {
    uint64_t size = 0;
    std::optional<uint32_t> crc;
};

struct StreamsInfo {
    uint64_t packPosition = 0;
    std::vector<uint64_t> packSizes;
    std::vector<Folder> folders;
    std::vector<Stream> streams;  // the files' data, in order, across the folders
};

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
    if (folder.outStreams == 0 || folder.outStreams - 1 > inStreams) Refuse();
    for (uint64_t i = 0; i + 1 < folder.outStreams; ++i) {
        bytes.Number();  // the stream taken in
        const uint64_t out = bytes.Number();
        if (out >= folder.outStreams) Refuse();
        folder.boundOutStreams.push_back(out);
    }
    const uint64_t packedStreams = inStreams - (folder.outStreams - 1);
    if (packedStreams == 0) Refuse();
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
            if (count > kMaxFiles || total > kMaxFiles) Refuse();
        }
        id = bytes.Byte();
    }
    for (size_t f = 0; f < counts.size(); ++f) {
        if (counts[f] == 0) continue;
        const uint64_t folderSize = info.folders[f].UnpackSize();
        uint64_t sum = 0;
        for (uint64_t i = 1; i < counts[f]; ++i) {
            if (id != kSize) Refuse();
            const uint64_t size = bytes.Number();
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
    size_t stream = 0;
    for (size_t f = 0; f < counts.size(); ++f) {
        if (crcFromFolder(f)) info.streams[stream].crc = info.folders[f].crc;
        stream += counts[f];
    }
}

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

// UTF-16LE, as 7z keeps names, to UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::vector<std::string> ReadNames(HeaderBytes& bytes, uint64_t count)
{
    if (bytes.Byte() != 0) Refuse();  // names kept elsewhere, never written
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        std::string name;
        for (;;) {
            uint32_t unit = bytes.Byte();
            unit |= static_cast<uint32_t>(bytes.Byte()) << 8;
            if (unit == 0) break;
            if (unit >= 0xD800 && unit < 0xDC00 && bytes.Remaining() >= 2) {
                const std::string_view next = bytes.Take(2);
                const uint32_t low = ZipNumber16(next, 0);
                if (low >= 0xDC00 && low < 0xE000) {
                    AppendUtf8(name, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
                AppendUtf8(name, 0xFFFD);
                unit = low;
                if (unit == 0) break;
            }
            AppendUtf8(name, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
        }
        names.push_back(std::move(name));
    }
    return names;
}

struct Files {
    std::vector<std::string> names;
    std::vector<bool> emptyStream;
    std::vector<bool> emptyFile;
    std::vector<bool> anti;
    std::vector<std::optional<uint32_t>> attributes;
};

Files ReadFilesInfo(HeaderBytes& bytes)
{
    Files files;
    const uint64_t count = bytes.Count(kMaxFiles);
    files.emptyStream.assign(static_cast<size_t>(count), false);
    files.attributes.resize(static_cast<size_t>(count));
    uint64_t emptyStreams = 0;
    for (uint8_t id = bytes.Byte(); id != kEnd; id = bytes.Byte()) {
        HeaderBytes property(bytes.Take(bytes.Number()));
        switch (id) {
            case kEmptyStream:
                files.emptyStream = ReadBits(property, count);
                emptyStreams = static_cast<uint64_t>(
                    std::count(files.emptyStream.begin(), files.emptyStream.end(), true));
                break;
            case kEmptyFile:
                files.emptyFile = ReadBits(property, emptyStreams);
                break;
            case kAnti:
                files.anti = ReadBits(property, emptyStreams);
                break;
            case kName:
                files.names = ReadNames(property, count);
                break;
            case kWinAttributes: {
                const std::vector<bool> defined = ReadOptionalBits(property, count);
                if (property.Byte() != 0) Refuse();
                for (size_t i = 0; i < defined.size(); ++i)
                    if (defined[i]) files.attributes[i] = property.UInt32();
                break;
            }
            default:
                break;
        }
    }
    if (files.names.size() != count) Refuse();
    return files;
}

bool IsLinkOrFolder(const std::optional<uint32_t>& attributes)
{
    if (!attributes) return false;
    if (*attributes & kDirectoryAttribute) return true;
    if ((*attributes & kUnixModeAttribute) == 0) return false;
    const mode_t mode = *attributes >> 16;
    return !S_ISREG(mode);
}

SevenZipListing ListFiles(const Files& files, const StreamsInfo& streams)
{
    SevenZipListing result;
    size_t stream = 0;
    size_t empty = 0;
    for (size_t i = 0; i < files.names.size(); ++i) {
        ZipDirectoryEntry entry{files.names[i], 0, 0};
        if (files.emptyStream[i]) {
            const size_t at = empty++;
            const bool emptyFile = at < files.emptyFile.size() && files.emptyFile[at];
            const bool anti = at < files.anti.size() && files.anti[at];
            if (!emptyFile || anti || IsLinkOrFolder(files.attributes[i])) continue;
        } else {
            if (stream >= streams.streams.size()) Refuse();
            const Stream& data = streams.streams[stream++];
            if (IsLinkOrFolder(files.attributes[i])) continue;
            entry.size = data.size;
            if (data.crc)
                entry.crc = *data.crc;
            else
                result.crcsMissing = true;
        }
        result.listing.entries.push_back(std::move(entry));
    }
    return result;
}

// Unpacks a packed header with liblzma, to exactly the size the folder gives.
std::string Unpack(const Coder& coder, std::string_view packed, uint64_t size)
{
    if (coder.method == kCopyMethod) {
        if (packed.size() < size) Refuse();
        return std::string(packed.substr(0, static_cast<size_t>(size)));
    }
    lzma_filter filters[2] = {};
    filters[0].id = coder.method == kLzmaMethod    ? LZMA_FILTER_LZMA1
                    : coder.method == kLzma2Method ? LZMA_FILTER_LZMA2
                                                   : LZMA_VLI_UNKNOWN;
    if (filters[0].id == LZMA_VLI_UNKNOWN) Refuse(kUnknownHeaderMethod);
    filters[1].id = LZMA_VLI_UNKNOWN;
    const auto* properties = reinterpret_cast<const uint8_t*>(coder.properties.data());
    if (lzma_properties_decode(&filters[0], nullptr, properties, coder.properties.size()) !=
        LZMA_OK)
        Refuse();
    const std::unique_ptr<void, decltype(&std::free)> options(filters[0].options, &std::free);
    // The window need never be larger than what it unpacks: a header claiming a window of
    // gigabytes then costs no more memory than its own size.
    auto* lzma = static_cast<lzma_options_lzma*>(filters[0].options);
    const uint64_t window = std::max<uint64_t>(size, LZMA_DICT_SIZE_MIN);
    if (lzma->dict_size > window) lzma->dict_size = static_cast<uint32_t>(window);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&stream, filters) != LZMA_OK) Refuse();
    std::string out(static_cast<size_t>(size), '\0');
    stream.next_in = reinterpret_cast<const uint8_t*>(packed.data());
    stream.avail_in = packed.size();
    stream.next_out = reinterpret_cast<uint8_t*>(out.data());
    stream.avail_out = out.size();
    lzma_ret status = LZMA_OK;
    while (status == LZMA_OK && stream.avail_out > 0) {
        const size_t before = stream.avail_in + stream.avail_out;
        status = lzma_code(&stream, LZMA_RUN);
        if (status == LZMA_OK && stream.avail_in + stream.avail_out == before) break;
    }
    lzma_end(&stream);
    if ((status != LZMA_OK && status != LZMA_STREAM_END) || stream.avail_out != 0)
        Refuse(packed.size() < size / 1024 ? kArchiveCutOff : kDamagedArchive);
    return out;
}

// The header a packed header stands for, read from the archive and unpacked.
std::string UnpackHeader(ByteSource& source, const StreamsInfo& info)
{
    if (info.folders.empty() || info.packSizes.empty()) Refuse();
    const Folder& folder = info.folders.front();
    if (folder.Encrypted()) Refuse(kEncryptedArchive);
    if (folder.coders.size() != 1) Refuse(kUnknownHeaderMethod);
    const uint64_t size = folder.UnpackSize();
    if (size > kMaxSevenZipHeader) Refuse(kHeaderTooLarge);
    const uint64_t packSize = info.packSizes.front();
    const uint64_t start = kSignatureHeaderSize + info.packPosition;
    if (info.packPosition > source.Size() || packSize > kMaxSevenZipHeader) Refuse();
    if (start > source.Size() || packSize > source.Size() - start) Refuse(kArchiveCutOff);
    const std::string packed = source.Read(start, static_cast<size_t>(packSize));
    if (packed.size() != packSize) Refuse(kArchiveCutOff);
    std::string header = Unpack(folder.coders.front(), packed, size);
    if (folder.crc && Crc32Update(0, header.data(), header.size()) != *folder.crc) Refuse();
    return header;
}

SevenZipListing ReadHeader(HeaderBytes& bytes)
{
    uint8_t id = bytes.Byte();
    if (id == kArchiveProperties) {
        while (bytes.Byte() != kEnd) bytes.SkipData();
        id = bytes.Byte();
    }
    if (id == kAdditionalStreamsInfo) {
        ReadStreamsInfo(bytes);
        id = bytes.Byte();
    }
    StreamsInfo streams;
    if (id == kMainStreamsInfo) {
        streams = ReadStreamsInfo(bytes);
        id = bytes.Byte();
    }
    Files files;
    if (id == kFilesInfo) {
        files = ReadFilesInfo(bytes);
        id = bytes.Byte();
    }
    if (id != kEnd) Refuse();
    for (const Folder& folder : streams.folders)
        if (folder.Encrypted()) Refuse(kEncryptedArchive);
    return ListFiles(files, streams);
}

SevenZipListing ReadListing(ByteSource& source)
{
    const std::string start = source.Read(0, kSignatureHeaderSize);
    if (!HasSevenZipSignature(start)) Refuse(kNotA7z);
    if (start.size() < kSignatureHeaderSize) Refuse(kArchiveCutOff);
    if (Crc32Update(0, start.data() + 12, 20) != ZipNumber32(start, 8)) Refuse();
    const uint64_t offset = ZipNumber64(start, 12);
    const uint64_t size = ZipNumber64(start, 20);
    if (size == 0) Refuse(kEmptyArchive);
    if (size > kMaxSevenZipHeader) Refuse(kHeaderTooLarge);
    const uint64_t room = source.Size() - kSignatureHeaderSize;
    if (offset > room || size > room - offset) Refuse(kArchiveCutOff);
    std::string header = source.Read(kSignatureHeaderSize + offset, static_cast<size_t>(size));
    if (header.size() != size) Refuse(kArchiveCutOff);
    if (Crc32Update(0, header.data(), header.size()) != ZipNumber32(start, 28)) Refuse();
    for (int level = 0; level < kMaxHeaderLevels; ++level) {
        HeaderBytes bytes(header);
        const uint8_t id = bytes.Byte();
        if (id == kHeader) return ReadHeader(bytes);
        if (id != kEncodedHeader) Refuse();
        const StreamsInfo packed = ReadStreamsInfo(bytes);
        header = UnpackHeader(source, packed);
    }
    Refuse();
}

}  // namespace

bool HasSevenZipSignature(std::string_view head)
{
    return head.size() >= sizeof kSignature &&
           std::memcmp(head.data(), kSignature, sizeof kSignature) == 0;
}

SevenZipListing ReadSevenZipListing(ByteSource& source)
{
    SevenZipListing result;
    try {
        result = ReadListing(source);
    } catch (const Refusal& refusal) {
        return {{{}, refusal.why}, false};
    }
    if (result.listing.entries.empty()) result.listing.problem = kEmptyArchive;
    return result;
}
