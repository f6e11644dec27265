/*
 * Turns the files part of a 7z header into a listing in two steps. ReadFilesInfo collects the
 * properties as parallel lists, and ListFiles then walks them in file order, pairing each file
 * that has data with the next stream of StreamsInfo. Folders, links and anti items are left out,
 * and damage ends either step with a Refusal.
 */
#include "archive/seven_zip_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "text/utf8_text.h"

namespace seven_zip {
namespace {

constexpr uint32_t kDirectoryAttribute = 0x10;
// The high 16 bits of the attributes hold a Unix mode when this bit is set.
constexpr uint32_t kUnixModeAttribute = 0x8000;

// UTF-16LE, as 7z keeps names, to UTF-8; a lone surrogate becomes U+FFFD.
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
                    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    AppendUtf8(name, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
                // The two bytes after the lone surrogate are already taken, so they are handled
                // here as the next unit, which may be the zero that ends the name.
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

// Attributes 0xA1FF8000 carry mode 0xA1FF, a symbolic link, and give true; 0x81A48000 carries
// 0x81A4, a regular file, and gives false. Without attributes the entry counts as a file.
bool IsLinkOrFolder(const std::optional<uint32_t>& attributes)
{
    if (!attributes) return false;
    if (*attributes & kDirectoryAttribute) return true;
    if ((*attributes & kUnixModeAttribute) == 0) return false;
    const mode_t mode = *attributes >> 16;
    return !S_ISREG(mode);
}

}  // namespace

Files ReadFilesInfo(HeaderBytes& bytes)
{
    Files files;
    const uint64_t count = bytes.Count(kMaxFiles);
    files.emptyStream.assign(static_cast<size_t>(count), false);
    files.attributes.resize(static_cast<size_t>(count));
    uint64_t emptyStreams = 0;
    for (uint8_t id = bytes.Byte(); id != kEnd; id = bytes.Byte()) {
        // Each property is read from its own slice, so an unknown or partly read one cannot shift
        // the start of the next.
        HeaderBytes property(bytes.Take(bytes.Number()));
        switch (id) {
            case kEmptyStream:
                files.emptyStream = ReadBits(property, count);
                // The two bit fields below have one bit per file without data, not per file, so
                // this count must be known before they are read.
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

SevenZipListing ListFiles(const Files& files, const StreamsInfo& streams)
{
    SevenZipListing result;
    size_t stream = 0;
    size_t empty = 0;
    for (size_t i = 0; i < files.names.size(); ++i) {
        // Zero is also the CRC-32 of no bytes, so an empty file's entry is already complete.
        ZipDirectoryEntry entry{files.names[i], 0, 0};
        if (files.emptyStream[i]) {
            // For data, folder, data, the folder takes index 0 here and the second data file takes
            // stream 1.
            const size_t at = empty++;
            const bool emptyFile = at < files.emptyFile.size() && files.emptyFile[at];
            const bool anti = at < files.anti.size() && files.anti[at];
            if (!emptyFile || anti || IsLinkOrFolder(files.attributes[i])) continue;
        } else {
            if (stream >= streams.streams.size()) Refuse();
            const Stream& data = streams.streams[stream++];
            // Tested only after the stream is taken: a link's data still uses one up, and skipping
            // it earlier would give later files the wrong sizes and CRCs.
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

}  // namespace seven_zip
