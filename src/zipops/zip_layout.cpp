/*
 * Maps a zip by working backwards from its end: the end record leads to the zip64 records when
 * there are any, those to the central directory, and its headers to the local headers, data and
 * descriptors. Every step reads through one bounds-checked reader, and each stage passes the next
 * the limit it must stay below. The central directory is the authority: its sizes and CRC decide
 * where data ends and which descriptor fits. A contradiction ends the whole reading with an
 * exception, so a caller never gets a partial layout.
 */
#include "zipops/zip_layout.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "text/romsift_error.h"
#include "zip/zip_view.h"

namespace {

// The length without the trailing comment, which a 16-bit field limits to 65535 bytes.
constexpr uint64_t kEndRecordSize = 22;
constexpr uint64_t kMaxCommentLength = 0xFFFF;
constexpr uint64_t kLocatorSize = 20;
constexpr uint64_t kZip64RecordSize = 56;
constexpr uint16_t kZip64ExtraId = 1;
constexpr uint16_t kFlagDataDescriptor = 8;
// In zip64, a field with all bits set holds no number itself and sends the reader to the wider
// zip64 field.
constexpr uint32_t kSaturated32 = 0xFFFFFFFF;
constexpr uint16_t kSaturated16 = 0xFFFF;

constexpr std::string_view kEndSignature("PK\x05\x06", 4);
constexpr std::string_view kLocatorSignature("PK\x06\x07", 4);
constexpr std::string_view kZip64RecordSignature("PK\x06\x06", 4);
constexpr std::string_view kCentralSignature("PK\x01\x02", 4);
constexpr std::string_view kLocalSignature("PK\x03\x04", 4);
constexpr std::string_view kDescriptorSignature("PK\x07\x08", 4);

// Zip numbers are little-endian, so the loop starts at the highest byte: 34 12 with width 2 gives
// 0x12, then 0x1234. Nothing here checks the range; callers must have made sure that `at + width`
// lies inside `bytes`.
uint64_t Number(std::string_view bytes, size_t at, int width)
{
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

uint16_t U16(std::string_view bytes, size_t at)
{
    return static_cast<uint16_t>(Number(bytes, at, 2));
}

uint32_t U32(std::string_view bytes, size_t at)
{
    return static_cast<uint32_t>(Number(bytes, at, 4));
}

uint64_t U64(std::string_view bytes, size_t at)
{
    return Number(bytes, at, 8);
}

// Being noreturn lets functions with a result end in a refusal without returning a value.
[[noreturn]] void Refuse(const std::string& reason)
{
    throw ZipLayoutProblem(reason);
}

// Holds a reference, so the file must outlive it. The size is taken once, and later checks compare
// with that number. It keeps two kinds of failure apart: ZipLayoutProblem for ranges that do not
// fit, RomsiftError for a file that cannot be read.
class ZipReader final {
public:
    explicit ZipReader(ReadOnlyFile& file) : m_file(file)
    {
        if (file.Size() < 0) throw RomsiftError(FileErrorText(file.LastError()));
        m_size = static_cast<uint64_t>(file.Size());
    }

    uint64_t Size() const { return m_size; }

    // The bytes [at, at + count), which must lie before `limit`.
    std::string Read(uint64_t at, uint64_t count, uint64_t limit, const char* what) const
    {
        // The test subtracts instead of computing at + count, which could wrap for a huge stored
        // number. With limit 100, at 90 and count 20, 20 > 10 refuses. It also comes before the
        // allocation, so a false count takes no memory.
        if (limit > m_size || at > limit || count > limit - at) Refuse(what);
        std::string bytes(count, '\0');
        const int64_t got = m_file.ReadAt(bytes.data(), count, at);
        if (got < 0) throw RomsiftError(FileErrorText(m_file.LastError()));
        if (static_cast<uint64_t>(got) != count) Refuse(what);
        return bytes;
    }

private:
    ReadOnlyFile& m_file;
    uint64_t m_size = 0;
};

// The end record is the last signature whose comment reaches exactly to the end of the file;
// a signature inside compressed data or inside the comment fails that test.
uint64_t FindEndRecord(const ZipReader& reader, std::string& record)
{
    const uint64_t size = reader.Size();
    if (size < kEndRecordSize) Refuse("it has no end of central directory record");
    // The record can start at most 22 + 65535 bytes before the end, so a longer file needs just
    // its last 65557 bytes searched.
    const uint64_t window = std::min(size, kEndRecordSize + kMaxCommentLength);
    const std::string tail = reader.Read(size - window, window, size, "it cannot be read");
    // Starts at the last position where a whole record still fits and ends after testing position
    // 0. For a tail of exactly 22 bytes, position 0 is the one tried.
    for (size_t p = tail.size() - kEndRecordSize + 1; p-- > 0;) {
        if (std::string_view(tail).substr(p, 4) != kEndSignature) continue;
        if (p + kEndRecordSize + U16(tail, p + 20) != tail.size()) continue;
        record = tail.substr(p, kEndRecordSize);
        return size - window + p;
    }
    Refuse("it has no end of central directory record");
}

// The central directory's place and entry count, from the end record and, when there is one,
// the zip64 end record, whose numbers stand where the end record's are saturated.
struct Directory {
    uint64_t entries = 0;
    uint64_t start = 0;
    uint64_t size = 0;
    uint64_t limit = 0;  // where the records after the central directory begin
};

// Besides returning the directory's place, notes in the layout where each unsaturated copy of its
// offset and size is stored. A zip64 file may hold both a 32-bit and a 64-bit copy, and an editor
// must change both, or the agreement check below refuses the result.
Directory ReadEndRecords(const ZipReader& reader, ZipLayout& layout)
{
    std::string end;
    const uint64_t endAt = FindEndRecord(reader, end);
    if (U16(end, 4) != 0 || U16(end, 6) != 0 || U16(end, 8) != U16(end, 10))
        Refuse("it spans several disks");
    Directory directory{U16(end, 10), U32(end, 16), U32(end, 12), endAt};
    const bool saturatedOffset = directory.start == kSaturated32;
    const bool saturatedSize = directory.size == kSaturated32;
    if (!saturatedOffset) layout.directoryPositions.push_back({endAt + 16, 4, directory.start});
    if (!saturatedSize) layout.directorySizes.push_back({endAt + 12, 4, directory.size});

    // The locator, when present, sits directly before the end record, so its signature decides
    // whether this is a zip64 file.
    if (endAt < kLocatorSize ||
        reader.Read(endAt - kLocatorSize, 4, endAt, "") != kLocatorSignature) {
        if (directory.entries == kSaturated16 || saturatedOffset || saturatedSize)
            Refuse("its zip64 end record is missing");
        return directory;
    }
    const uint64_t locatorAt = endAt - kLocatorSize;
    const std::string locator = reader.Read(locatorAt, kLocatorSize, endAt, "");
    const uint64_t recordAt = U64(locator, 8);
    if (U32(locator, 4) != 0 || U32(locator, 16) > 1) Refuse("it spans several disks");
    const char* damaged = "its zip64 end record is damaged";
    const std::string record = reader.Read(recordAt, kZip64RecordSize, locatorAt, damaged);
    // The record's size field leaves out its own signature and itself, 12 bytes together: at least
    // 44 for the 56 bytes read here, and at most what lies before the locator.
    if (std::string_view(record).substr(0, 4) != kZip64RecordSignature ||
        U64(record, 4) < kZip64RecordSize - 12 || U64(record, 4) > locatorAt - recordAt - 12)
        Refuse(damaged);
    if (U32(record, 16) != 0 || U32(record, 20) != 0 || U64(record, 24) != U64(record, 32))
        Refuse("it spans several disks");
    // Where the end record holds a number of its own, the two must agree.
    const auto take = [&](uint64_t& value, uint64_t zip64, bool saturated) {
        if (!saturated && value != zip64) Refuse(damaged);
        value = zip64;
    };
    take(directory.entries, U64(record, 32), directory.entries == kSaturated16);
    take(directory.size, U64(record, 40), saturatedSize);
    take(directory.start, U64(record, 48), saturatedOffset);
    layout.directoryPositions.push_back({recordAt + 48, 8, directory.start});
    layout.directoryPositions.push_back({locatorAt + 8, 8, recordAt});
    layout.directorySizes.push_back({recordAt + 40, 8, directory.size});
    // The directory must now end before the zip64 record, which lies in front of the end record.
    directory.limit = recordAt;
    return directory;
}

// The zip64 extra field's block and its position inside `extra`, if it has one.
std::optional<size_t> FindZip64Block(std::string_view extra)
{
    // Steps over blocks of a 2-byte id, a 2-byte length and that many bytes. A block that claims
    // more than is left ends the search as if there were no zip64 block.
    for (size_t at = 0; at + 4 <= extra.size();) {
        const size_t length = U16(extra, at + 2);
        if (at + 4 + length > extra.size()) break;
        if (U16(extra, at) == kZip64ExtraId) return at;
        at += 4 + length;
    }
    return std::nullopt;
}

// Reads one central directory header at `at` (a position in `bytes`, which starts at file
// position `base`) into the entry; returns the position of the next header.
size_t ReadCentralHeader(std::string_view bytes, size_t at, uint64_t base, ZipEntryLayout& entry)
{
    const char* damaged = "its central directory is damaged";
    if (at + kCentralHeaderSize > bytes.size() || bytes.substr(at, 4) != kCentralSignature)
        Refuse(damaged);
    const size_t nameLength = U16(bytes, at + 28);
    const size_t extraLength = U16(bytes, at + 30);
    // The next header follows the name, extra field and comment, whose lengths this header gives;
    // checking `next` once covers the reads from all three.
    const size_t next = at + kCentralHeaderSize + nameLength + extraLength + U16(bytes, at + 32);
    if (next > bytes.size()) Refuse(damaged);
    entry.name = std::string(bytes.substr(at + kCentralHeaderSize, nameLength));
    entry.centralHeader = base + at;
    entry.centralFlags = U16(bytes, at + 8);
    entry.crc = U32(bytes, at + 16);
    entry.compressedSize = U32(bytes, at + 20);
    entry.uncompressedSize = U32(bytes, at + 24);
    entry.localHeader = U32(bytes, at + 42);
    entry.localHeaderField = {base + at + 42, 4, entry.localHeader};
    uint64_t disk = U16(bytes, at + 34);

    // The zip64 block holds, in this order, each number whose own field is saturated.
    const size_t extraAt = at + kCentralHeaderSize + nameLength;
    const auto block = FindZip64Block(bytes.substr(extraAt, extraLength));
    // `field` is a cursor past the block's 4-byte header, which fromBlock moves on. The calls
    // below must keep their order: if the uncompressed size is not saturated, the block's first 8
    // bytes belong to the next number that is.
    size_t field = block ? extraAt + *block + 4 : 0;
    const size_t blockEnd = block ? field + U16(bytes, extraAt + *block + 2) : 0;
    const auto fromBlock = [&](uint64_t& value, int width) {
        if (!block || field + static_cast<size_t>(width) > blockEnd)
            Refuse("its zip64 extra field is damaged");
        value = Number(bytes, field, width);
        field += static_cast<size_t>(width);
    };
    if (entry.uncompressedSize == kSaturated32) fromBlock(entry.uncompressedSize, 8);
    if (entry.compressedSize == kSaturated32) fromBlock(entry.compressedSize, 8);
    if (entry.localHeader == kSaturated32) {
        // Noted before fromBlock moves the cursor, so that it gives the place of the 8-byte offset
        // in the file and not the byte after it.
        entry.localHeaderField.at = base + field;
        entry.localHeaderField.width = 8;
        fromBlock(entry.localHeader, 8);
        entry.localHeaderField.value = entry.localHeader;
    }
    // The disk number has 2 bytes in the header but 4 in the zip64 block.
    if (disk == kSaturated16) fromBlock(disk, 4);
    if (disk != 0) Refuse("it spans several disks");
    return next;
}

struct DescriptorForm {
    bool signature;
    int width;  // of the two sizes
};

// Finds the entry's data descriptor among the forms writers use: with or without its signature,
// with 4- or 8-byte sizes; it must repeat the central directory's CRC and sizes.
uint64_t DescriptorLength(const ZipReader& reader, const ZipEntryLayout& entry, uint64_t at,
                          uint64_t limit, bool zip64)
{
    // The longest form takes 24 bytes: signature 4, CRC 4 and two sizes of 8. Near the limit fewer
    // are read, and forms that do not fit are passed over.
    const uint64_t room = std::min<uint64_t>(limit - std::min(limit, at), 24);
    const std::string bytes = reader.Read(at, room, limit, "");
    // The order settles ties. With compressed size 2 and uncompressed size 0, an 8-byte descriptor
    // starts its sizes with 02 and seven zeros, which also reads as the 4-byte sizes 2 and 0. So
    // the width that the local zip64 block suggests is tried first.
    const DescriptorForm narrow[] = {{true, 4}, {true, 8}, {false, 4}, {false, 8}};
    const DescriptorForm wide[] = {{true, 8}, {true, 4}, {false, 8}, {false, 4}};
    for (const DescriptorForm& form : zip64 ? wide : narrow) {
        const size_t start = form.signature ? 4 : 0;
        const size_t length = start + 4 + 2 * static_cast<size_t>(form.width);
        if (length > bytes.size()) continue;
        if (form.signature && std::string_view(bytes).substr(0, 4) != kDescriptorSignature)
            continue;
        if (U32(bytes, start) == entry.crc &&
            Number(bytes, start + 4, form.width) == entry.compressedSize &&
            Number(bytes, start + 4 + static_cast<size_t>(form.width), form.width) ==
                entry.uncompressedSize)
            return length;
    }
    Refuse("the data descriptor of \"" + entry.name + "\" does not match its central header");
}

// Finds the entry's local header, data and data descriptor before `limit`.
void ReadLocalEntry(const ZipReader& reader, ZipEntryLayout& entry, uint64_t limit)
{
    const std::string damaged = "the local header of \"" + entry.name + "\" is damaged";
    const std::string header =
        reader.Read(entry.localHeader, kLocalHeaderSize, limit, damaged.c_str());
    if (std::string_view(header).substr(0, 4) != kLocalSignature) Refuse(damaged);
    entry.localFlags = U16(header, 6);
    entry.localNameLength = U16(header, 26);
    const uint64_t extraAt = entry.localHeader + kLocalHeaderSize + entry.localNameLength;
    const std::string extra = reader.Read(extraAt, U16(header, 28), limit, damaged.c_str());
    // Uses the central header's compressed size, since a local header followed by a descriptor may
    // leave its own at zero. A huge size can wrap the sum, which then comes out smaller than the
    // size itself and is refused below.
    const uint64_t dataEnd = extraAt + extra.size() + entry.compressedSize;
    if (dataEnd < entry.compressedSize || dataEnd > limit)
        Refuse("the data of \"" + entry.name + "\" runs past its end");
    entry.end = dataEnd;
    if (entry.localFlags & kFlagDataDescriptor)
        entry.end +=
            DescriptorLength(reader, entry, dataEnd, limit, FindZip64Block(extra) != std::nullopt);
}

}  // namespace

ZipLayout ReadZipLayout(ReadOnlyFile& file)
{
    const ZipReader reader(file);
    ZipLayout layout;
    layout.fileSize = reader.Size();
    const Directory directory = ReadEndRecords(reader, layout);
    const char* damaged = "its central directory is damaged";
    // The first comparison keeps the subtraction in the second from wrapping.
    if (directory.start > directory.limit || directory.size > directory.limit - directory.start)
        Refuse(damaged);
    layout.directoryStart = directory.start;
    layout.directoryEnd = directory.start + directory.size;
    const std::string bytes =
        reader.Read(directory.start, directory.size, directory.limit, damaged);
    // Every header is at least this long, so a count larger than this cannot be right.
    if (directory.entries > directory.size / kCentralHeaderSize) Refuse(damaged);
    // Sized once, after the count has been checked, so the count cannot demand more memory than
    // the directory's length justifies.
    layout.entries.resize(directory.entries);
    size_t at = 0;
    for (ZipEntryLayout& entry : layout.entries) {
        at = ReadCentralHeader(bytes, at, directory.start, entry);
        // Entries must end before the central directory starts, hence its start as the limit.
        ReadLocalEntry(reader, entry, directory.start);
    }
    // The headers must fill the directory's stated size exactly; bytes left over mean that count
    // and size disagree.
    if (at != bytes.size()) Refuse(damaged);

    // Sorts pointers so the entries themselves stay in directory order. Comparing neighbours is
    // enough, because each entry ends after it starts; two entries sharing one local header are
    // refused as well.
    std::vector<const ZipEntryLayout*> byPosition;
    for (const ZipEntryLayout& entry : layout.entries) byPosition.push_back(&entry);
    std::sort(byPosition.begin(), byPosition.end(),
              [](const auto* a, const auto* b) { return a->localHeader < b->localHeader; });
    for (size_t i = 1; i < byPosition.size(); ++i)
        if (byPosition[i]->localHeader < byPosition[i - 1]->end) Refuse("its entries overlap");
    return layout;
}
