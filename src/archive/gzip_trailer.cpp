#include "archive/gzip_trailer.h"

#include <algorithm>

#include "archive/gzip_format.h"
#include "text/path_text.h"
#include "text/text_case.h"
#include "text/utf8_text.h"

namespace {

// A header's name field is read from the first bytes; a longer head is read only for a name
// (or an extra field) that goes past them.
constexpr size_t kFirstRead = 512;
constexpr size_t kLongestHead = 2 * 65536;

// The header's name, or nothing when it has none; empty when the head read is too short.
struct HeaderName {
    bool complete = false;
    std::string name;
};

HeaderName NameInHead(std::string_view head)
{
    const auto flags = static_cast<uint8_t>(head[3]);
    size_t at = kGzipFixedHeaderSize;
    if (flags & kGzipExtraFlag) {
        if (head.size() < at + 2) return {};
        at += 2 + ZipNumber16(head, at);
    }
    if (!(flags & kGzipNameFlag)) return {true, {}};
    if (at >= head.size()) return {};
    const size_t end = head.find('\0', at);
    if (end == std::string_view::npos) return {};
    return {true, std::string(head.substr(at, end - at))};
}

// Header names are Latin-1 by the format's rule; UTF-8 ones are written too, and kept so.
std::string NameAsUtf8(const std::string& name)
{
    if (IsUtf8(name)) return name;
    std::string text;
    for (const char c : name) AppendUtf8(text, static_cast<unsigned char>(c));
    return text;
}

std::string NameWithoutGz(std::string_view fileName)
{
    if (EndsWithNoCase(fileName, ".gz")) fileName.remove_suffix(3);
    return std::string(fileName);
}

}  // namespace

ArchiveListing ReadGzipListing(ByteSource& source, std::string_view gzipFileName)
{
    const uint64_t size = source.Size();
    std::string head = source.Read(0, kFirstRead);
    if (head.size() < 3 || std::string_view(head).substr(0, 2) != kGzipMagic ||
        static_cast<uint8_t>(head[2]) != kGzipDeflateMethod)
        return {{}, kNotAGzip};
    if (size < kGzipFixedHeaderSize + kGzipTrailerSize) return {{}, kArchiveCutOff};
    if (static_cast<uint8_t>(head[3]) & kGzipReservedFlags) return {{}, kNotAGzip};
    HeaderName name = NameInHead(head);
    if (!name.complete && head.size() < size) {
        head = source.Read(0, kLongestHead);
        name = NameInHead(head);
    }
    if (!name.complete) return {{}, kArchiveCutOff};
    const std::string trailer = source.Read(size - kGzipTrailerSize, kGzipTrailerSize);
    if (trailer.size() != kGzipTrailerSize) return {{}, kArchiveCutOff};
    // Folders a writer put in the name field are no part of the file's name.
    std::string entryName = name.name.empty() ? NameWithoutGz(gzipFileName) : NameAsUtf8(name.name);
    const size_t separator = entryName.find_last_of("/\\");
    if (separator != std::string::npos) entryName.erase(0, separator + 1);
    return {{{std::move(entryName), ZipNumber32(trailer, 0), ZipNumber32(trailer, 4)}}, {}};
}
