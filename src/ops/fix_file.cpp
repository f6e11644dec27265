#include "ops/fix_file.h"

#include <cerrno>
#include <filesystem>
#include <set>

#include "app/path_text.h"
#include "app/platform.h"
#include "app/romsift_error.h"
#include "ops/file_steps.h"
#include "ops/repair_steps.h"
#include "scan/file_crc32.h"

namespace {

constexpr uint64_t kFooterSize = 64;
constexpr size_t kHeaderDigits = 10;

uint64_t FileSize(const std::string& path)
{
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(path, error);
    if (error) throw RomsiftError(FileErrorText(error.value()));
    return size;
}

void RemoveFooter(ActivityLog& log, const std::string& path)
{
    const uint64_t size = FileSize(path);
    if (size < kFooterSize) throw RomsiftError(FileErrorText(EINVAL));
    TrimFile(log, path, size - kFooterSize);
}

}  // namespace

FixedFile FixFile(ActivityLog& log, const RomDatabase& database, const std::string& path)
{
    FixedFile fixed{path};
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
        switch (code.empty() ? ' ' : code[0]) {
            case 'B':
            case 'G':
                PatchFile(log, path, fixText);
                break;
            case 'F':
                if (!fixText.empty() && fixText[0] == 'H')
                    RemoveFromStart(log, path, DecimalNumber(fixText.substr(1, kHeaderDigits)));
                else
                    RemoveFooter(log, path);
                break;
            case 'O':
                TrimFile(log, path, HexNumber(fixText));
                break;
            case 'E': {
                log.LogLineFmt("   - changing extension to \"%s\"", fixText);
                const std::string target = FreePathLike(ReplaceExtension(path, "." + fixText));
                if (RenameFile(path, target) != 0) {
                    log.LogLine("   - failed!");
                    fixed.renameFailed = true;
                } else {
                    fixed.path = target;
                    fixed.extensionChanged = true;
                }
                return fixed;
            }
            default:
                return fixed;
        }
    }
}
