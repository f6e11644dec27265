/*
 * Replaces a file that wraps a known rom in a layout with the plain rom itself, then corrects the
 * extension. WritePlainForm first decides from the content's CRC, layout and database record
 * whether the file qualifies, and WritePlainRom does the conversion through a replacement file.
 * All changes go through FileChanges, so the same code serves a real run and a dry run.
 */
#include "ops/plain_form.h"

#include <vector>

#include "platform/platform.h"
#include "platform/replacement_file.h"
#include "romdb/record_match.h"
#include "scan/file_crc32.h"
#include "text/path_text.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "zip/crc32.h"

namespace {

constexpr size_t kCopyBlock = 1024 * 1024;

// Writes the plain rom of the file in its place; its CRC must be `plainCrc`.
bool WritePlainRom(const std::string& file, const RomLayout& layout, uint32_t plainCrc)
{
    const std::string target = WritableTarget(file);
    ReadOnlyFile source;
    ThrowIfFailed(source.Open(target));
    ReplacementFile copy(target);
    uint32_t written = 0;
    // The stream hands over converted bytes, which are written and added to the CRC in one step,
    // so `written` covers exactly what went to the copy.
    PlainStream stream(layout, [&](const unsigned char* data, size_t count) {
        copy.Write(data, count);
        written = Crc32Update(written, data, count);
    });
    std::vector<unsigned char> buffer(kCopyBlock);
    // A read may return less than a full block: the offset moves on by what was got, zero ends the
    // loop and a negative count is an error.
    for (uint64_t offset = 0;;) {
        const int64_t got = source.ReadAt(buffer.data(), buffer.size(), offset);
        if (got < 0) ThrowIfFailed(source.LastError());
        if (got == 0) break;
        stream.Feed(buffer.data(), static_cast<size_t>(got));
        offset += static_cast<uint64_t>(got);
    }
    // The rom goes only for a plain rom that is on the disk whole: read back, not as it went by.
    if (!stream.Finish() || written != plainCrc || FileCrc32Number(copy.TempPath()) != plainCrc)
        throw RomsiftError("the plain rom written from " + target + " did not check");
    // The target is only read up to here, so a throw from the steps above leaves it as it was.
    copy.Commit();
    return true;
}

// Compares with the dot and without regard to case, so "GAME.SMC" matches a layout extension
// listed as "smc".
bool NamedForLayout(const std::string& path, const RomLayout& layout)
{
    const std::string extension = ExtensionOf(path);
    for (const std::string_view own : layout.extensions)
        if (EqualNoCase(extension, "." + std::string(own))) return true;
    return false;
}

}  // namespace

PlainFormFixed WritePlainForm(ActivityLog& log, const RomDatabase& database, FileChanges& files,
                              const std::string& path)
{
    PlainFormFixed fixed{false, path, {}};
    LayoutCrc found;
    // Reads where the content really lies: in a dry run an earlier planned move or rewrite may
    // have put it at a path other than this one.
    if (!FileCrc32Number(files.ContentsOf(path), nullptr, nullptr, nullptr, nullptr, {}, &found))
        return fixed;
    if (!found.layout || found.layout->kept) return fixed;
    // CRC and size must both match a record; a negative index means none does.
    if (FindRecordOfSize(database, CrcText(found.plainCrc), found.plain.size) < 0) return fixed;
    const RomLayout& layout = *found.layout;
    log.LogLineFmt("   - writing the plain rom of a file with %s", std::string(layout.description));
    // The work must use the `file` it is handed and not `path`, since a dry run passes a private
    // copy there.
    fixed.written = files.Rewrite(path, "fix", [&](const std::string& file) {
        return WritePlainRom(file, layout, found.plainCrc);
    });
    if (!fixed.written || !NamedForLayout(path, layout)) return fixed;
    const std::string plainExtension = "." + std::string(layout.plainExtension);
    log.LogLineFmt("   - changing extension to \"%s\"", std::string(layout.plainExtension));
    const std::string target = files.FreePathLike(ReplaceExtension(path, plainExtension));
    // The content is already rewritten at this point, so a failed move leaves `written` true and
    // `path` unchanged, and only `failure` tells of it.
    if (files.Move(path, target) != 0) {
        log.LogLine("   - failed!");
        fixed.failure =
            "the extension could not be changed to \"" + std::string(layout.plainExtension) + "\"";
    } else {
        fixed.path = target;
    }
    return fixed;
}
