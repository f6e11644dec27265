#include "ops/fix_file.h"

#include <set>

#include "base/path_text.h"
#include "ops/file_steps.h"
#include "ops/repair_steps.h"
#include "scan/file_crc32.h"

namespace {

constexpr size_t kHeaderDigits = 10;

}  // namespace

FixedFile FixFile(ActivityLog& log, const RomDatabase& database, const std::string& path)
{
    FixedFile fixed{path, false, {}};
    CrcBuffer buffer;
    std::set<std::string> crcsMet;
    for (;;) {
        const std::string crc = FileCrc32(path, &buffer);
        if (!crcsMet.insert(crc).second) {
            log.LogLine("   - the last repair changed nothing that the database knows; stopping");
            return fixed;
        }
        const int record = database.Find(crc);
        if (record < 0) return fixed;
        const std::string& code = database.typeTable[static_cast<size_t>(record)];
        const std::string& fixText = database.fixTable[static_cast<size_t>(record)];
        bool done = true;
        switch (code.empty() ? ' ' : code[0]) {
            case 'B':
            case 'G':
                done = PatchFile(log, path, fixText);
                break;
            case 'F':
                if (!fixText.empty() && fixText[0] == 'H')
                    done =
                        RemoveFromStart(log, path, DecimalNumber(fixText.substr(1, kHeaderDigits)));
                else
                    done = RemoveFooter(log, path);
                break;
            case 'O':
                done = TrimFile(log, path, HexNumber(fixText));
                break;
            case 'E': {
                log.LogLineFmt("   - changing extension to \"%s\"", fixText);
                // The extension comes from a database file: one that is no plain name would
                // put the rom into another folder, so it fails like a refused rename.
                const std::string target = IsPlainFileName(fixText)
                                               ? FreePathLike(ReplaceExtension(path, "." + fixText))
                                               : std::string();
                if (target.empty() || MoveFile(path, target) != 0) {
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
