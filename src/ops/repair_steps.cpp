/*
 * Carries out single repairs on a rom file and parses the numbers and patch lists that describe
 * them. Each repair checks its data against the file's size first, returns false if it does not
 * fit, and only then logs and writes. RemoveFooter and TrimFile shorten the file itself, the first
 * by way of the second; RemoveFromStart and PatchFile build a new file and rename it over the rom.
 * Disk errors and malformed numbers leave as exceptions.
 */
#include "ops/repair_steps.h"

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/replacement_file.h"
#include "text/path_text.h"
#include "text/romsift_error.h"

namespace {

constexpr size_t kCopyBlock = 32768;
constexpr uint64_t kFooterSize = 64;
// Fifteen hexadecimal digits reach at most 2^60 - 1 and fifteen decimal ones stay below 10^15, so
// the sum in ParseNumber cannot overflow and the casts to long long for the log stay positive.
constexpr size_t kMaxDigits = 15;  // keeps every number inside 64 bits
constexpr const char* kTempName = "~temp.tmp";

[[noreturn]] void ThrowNotANumber(const std::string& text)
{
    throw RomsiftError("'" + text + "' is not a valid integer value");
}

// Takes digits only: a sign, a blank, a "0x" prefix or an empty text throws. "7FF0" in base 16
// grows as 7, 127, 2047, 32752.
uint64_t ParseNumber(const std::string& text, int base)
{
    if (text.empty() || text.size() > kMaxDigits) ThrowNotANumber(text);
    uint64_t value = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            ThrowNotANumber(text);
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    return value;
}

uint64_t FileSize(const std::string& path)
{
    // The error_code overload does not throw on a file error, so the failure can leave as a
    // RomsiftError like those of the other steps.
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(path, error);
    if (error) throw RomsiftError(FileErrorText(error.value()));
    return size;
}

// The items of a patch list: "&" separates like a comma, a blank ends an item too, and an item
// in double quotes may hold separators.
std::vector<std::string> PatchItems(const std::string& patchText)
{
    std::vector<std::string> items;
    // The test for c > 0 keeps bytes above 127 from counting as blanks where char is signed.
    const auto isBlank = [](char c) { return c > 0 && c <= ' '; };
    const auto isSeparator = [](char c) { return c == '&' || c == ','; };
    size_t at = 0;
    const size_t end = patchText.size();
    while (at < end && isBlank(patchText[at])) ++at;
    while (at < end) {
        std::string item;
        if (patchText[at] == '"') {
            // Inside quotes a doubled quote stands for one, so "a""b" yields a"b. Without a
            // closing quote the item runs to the end of the text.
            for (++at; at < end; ++at) {
                if (patchText[at] == '"') {
                    if (at + 1 < end && patchText[at + 1] == '"') {
                        item += '"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                item += patchText[at];
            }
        } else {
            const size_t first = at;
            while (at < end && !isBlank(patchText[at]) && !isSeparator(patchText[at])) ++at;
            item = patchText.substr(first, at - first);
        }
        items.push_back(item);
        while (at < end && isBlank(patchText[at])) ++at;
        if (at < end && isSeparator(patchText[at])) {
            // A separator as the very last character adds an empty item: "7FF0=3C&" gives two, and
            // PatchBytes then throws on the second, since an empty offset is no number.
            if (at + 1 == end) items.emplace_back();
            for (++at; at < end && isBlank(patchText[at]);) ++at;
        }
    }
    return items;
}

std::vector<std::pair<uint64_t, unsigned char>> PatchBytes(const std::string& patchText)
{
    std::vector<std::pair<uint64_t, unsigned char>> bytes;
    for (const std::string& item : PatchItems(patchText)) {
        const size_t equals = item.find('=');
        const std::string offset = item.substr(0, equals);
        // At most two digits are taken, so the value fits a byte and further characters are
        // ignored. An item without "=" gets an empty value, on which HexNumber throws.
        const std::string value = equals == std::string::npos ? "" : item.substr(equals + 1, 2);
        bytes.emplace_back(HexNumber(offset), static_cast<unsigned char>(HexNumber(value)));
    }
    return bytes;
}

// Copies from `offset` on into the new file; 0 or the error number.
int CopyTail(ReadOnlyFile& source, uint64_t offset, WriteOnlyFile& target)
{
    std::vector<unsigned char> buffer(kCopyBlock);
    for (;;) {
        // A short read is no end: the offset advances by what was got, and only a read of 0 bytes
        // finishes the copy.
        const int64_t got = source.ReadAt(buffer.data(), buffer.size(), offset);
        if (got < 0) return source.LastError();
        if (got == 0) return 0;
        if (const int error = target.Write(buffer.data(), static_cast<uint64_t>(got))) return error;
        offset += static_cast<uint64_t>(got);
    }
}

}  // namespace

uint64_t DecimalNumber(const std::string& text)
{
    return ParseNumber(text, 10);
}

uint64_t HexNumber(const std::string& text)
{
    return ParseNumber(text, 16);
}

bool RemoveFromStart(ActivityLog& log, const std::string& path, uint64_t count)
{
    ReadOnlyFile source;
    ThrowIfFailed(source.Open(path));
    const int64_t size = source.Size();
    if (size < 0) ThrowIfFailed(source.LastError());
    // Dropping every byte would leave no rom, so count must be below size: 512 of 1536 bytes
    // leaves 1024, while 1536 of 1536 is refused.
    if (count >= static_cast<uint64_t>(size)) return false;
    log.LogLineFmt("   - removing %lld bytes from start of file", static_cast<long long>(count));
    const std::string temp = FolderPart(path) + kTempName;
    int error = 0;
    {
        WriteOnlyFile target;
        if (target.Create(temp) != 0) throw RomsiftError("Cannot create file " + temp);
        error = CopyTail(source, count, target);
        // The first error is the one kept. Close runs even after a failed copy, and its own error
        // also prevents the rename.
        if (error == 0) error = target.Sync();
        const int closeError = target.Close();
        if (error == 0) error = closeError;
    }
    std::error_code ignored;
    if (error == 0) {
        // The repaired rom keeps the rom's permissions, not those a new file gets.
        const auto status = std::filesystem::status(path, ignored);
        if (!ignored) std::filesystem::permissions(temp, status.permissions(), ignored);
        error = RenameOver(temp, path);
    }
    if (error != 0) {
        // The rename has not happened here, so the rom is still in its place and only the
        // temporary file has to go.
        RemoveFile(temp);
        ThrowIfFailed(error);
    }
    return true;
}

bool RemoveFooter(ActivityLog& log, const std::string& path)
{
    const uint64_t size = FileSize(path);
    // The size test comes first because the subtraction is unsigned and would wrap for a file
    // under 64 bytes; one of exactly 64 is refused too.
    return size > kFooterSize && TrimFile(log, path, size - kFooterSize);
}

bool TrimFile(ActivityLog& log, const std::string& path, uint64_t size)
{
    if (size == 0 || size > FileSize(path)) return false;
    log.LogLineFmt("   - trimming file to %lld bytes", static_cast<long long>(size));
    WriteOnlyFile file;
    ThrowIfFailed(file.OpenExisting(path));
    ThrowIfFailed(file.SetSize(size));
    ThrowIfFailed(file.Close());
    return true;
}

bool PatchFile(ActivityLog& log, const std::string& path, const std::string& patchText)
{
    // The whole list is parsed, and then each offset checked, before the log line and the copy, so
    // one bad item stops the patch with the rom untouched.
    const auto bytes = PatchBytes(patchText);
    const uint64_t size = FileSize(path);
    for (const auto& patch : bytes)
        if (patch.first >= size) return false;
    log.LogLineFmt("   - patching %d bytes", static_cast<int>(bytes.size()));
    // Written as a patched copy that replaces the rom in one rename, so a stop half-way never
    // leaves a rom with only some of its bytes patched. A later patch of a byte wins.
    std::map<uint64_t, unsigned char> patched;
    // The map also sorts by offset, which the single forward pass below relies on: offset - from
    // would wrap if offsets came out of order.
    for (const auto& [offset, value] : bytes) patched[offset] = value;
    const std::string target = WritableTarget(path);
    ReadOnlyFile source;
    ThrowIfFailed(source.Open(target));
    ReplacementFile copy(target);
    // First source byte not yet dealt with. For 8 bytes patched at 2 and 3, the loop copies 2
    // bytes, writes one, copies none, writes one, and the tail adds 4, so the size stays 8.
    uint64_t from = 0;
    for (const auto& [offset, value] : patched) {
        copy.AppendFrom(source, from, offset - from);
        copy.Write(&value, 1);
        from = offset + 1;
    }
    copy.AppendFrom(source, from, size - from);
    copy.Commit();
    return true;
}
