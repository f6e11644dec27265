#include "ops/fix_file.h"

#include <set>

#include "ops/plain_form.h"
#include "ops/repair_steps.h"
#include "scan/file_crc32.h"
#include "text/path_text.h"
#include "text/text_case.h"

namespace {

// At most this many characters after the 'H' are read as the header size: "H512" gives 512.
constexpr size_t kHeaderDigits = 10;

}  // namespace

FixedFile FixFile(ActivityLog& log, const RomDatabase& database, FileChanges& files,
                  const std::string& original)
{
    FixedFile fixed{original, false, {}};
    CrcBuffer buffer;
    std::set<std::string> crcsMet;
    for (;;) {
        const std::string& path = fixed.path;
        const std::string crc = FileCrc32(files.ContentsOf(path), &buffer);
        if (!crcsMet.insert(crc).second) {
            log.LogLine("   - the last repair changed nothing that the database knows; stopping");
            return fixed;
        }
        const int record = database.Find(crc);
        if (record < 0) {
            // A file in a layout whose plain rom is a record is written in its plain form, and
            // the chain goes on with that rom's record.
            const PlainFormFixed plain = WritePlainForm(log, database, files, path);
            if (!plain.written) return fixed;
            fixed.extensionChanged = fixed.extensionChanged || plain.path != path;
            fixed.path = plain.path;
            fixed.failure = plain.failure;
            if (!fixed.failure.empty()) return fixed;
            continue;
        }
        const std::string& code = database.typeTable[static_cast<size_t>(record)];
        const std::string& fixText = database.fixTable[static_cast<size_t>(record)];
        bool done = true;
        switch (code.empty() ? ' ' : code[0]) {
            case 'B':
            case 'G':
                done = files.Rewrite(path, "fix", [&](const std::string& file) {
                    return PatchFile(log, file, fixText);
                });
                break;
            case 'F':
                if (!fixText.empty() && fixText[0] == 'H') {
                    const uint64_t header = DecimalNumber(fixText.substr(1, kHeaderDigits));
                    done = files.Rewrite(path, "fix", [&](const std::string& file) {
                        return RemoveFromStart(log, file, header);
                    });
                } else {
                    done = files.Rewrite(path, "fix", [&](const std::string& file) {
                        return RemoveFooter(log, file);
                    });
                }
                break;
            case 'O': {
                const uint64_t size = HexNumber(fixText);
                done = files.Rewrite(path, "fix", [&](const std::string& file) {
                    return TrimFile(log, file, size);
                });
                break;
            }
            case 'E': {
                // Renaming a rom to the name it has would only find that name taken, by itself,
                // and give it one more underscore every run.
                if (EqualNoCase(ExtensionOf(path), "." + fixText)) {
                    log.LogLine("   - no change necessary");
                    return fixed;
                }
                log.LogLineFmt("   - changing extension to \"%s\"", fixText);
                // The extension comes from a database file: one that is no plain name would
                // put the rom into another folder, so it fails like a refused rename.
                const std::string target =
                    IsPlainFileName(fixText)
                        ? files.FreePathLike(ReplaceExtension(path, "." + fixText))
                        : std::string();
                if (target.empty() || files.Move(path, target) != 0) {
                    log.LogLine("   - failed!");
                    fixed.failure = "the extension could not be changed to \"" + fixText + "\"";
                } else {
                    fixed.path = target;
                    fixed.extensionChanged = true;
                }
                return fixed;
            }
            default:
                return fixed;
        }
        if (!done) {
            fixed.failure = "the fix data does not fit the file";
            log.LogLine("   - failed: " + fixed.failure);
            return fixed;
        }
    }
}
