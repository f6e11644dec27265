/*
 * Reports on or empties the CRC cache. The cache object is made only when its file exists, and
 * both actions then share one failure check before anything is printed.
 */
#include <filesystem>
#include <optional>

#include "app/program_folders.h"
#include "cli/cli_commands.h"
#include "cli/tsv_record.h"
#include "platform/file_system_kind.h"
#include "storage/crc_cache.h"
#include "text/romsift_error.h"

// "info" prints the cache's path, its entries and its size on the disk, one "what<TAB>value"
// record each; "clear" removes every entry. Neither makes a cache that is not there.
int RunCacheCommand(const CliContext& context, const CliArgs& args)
{
    const std::string action = args.positional.size() == 1 ? args.positional[0] : "";
    // No word, or more than one, leaves action empty and so ends here as well.
    if (action != "info" && action != "clear") throw CliUsageError{"give clear or info"};
    const std::string& folder = context.folders.cacheFolder;
    const std::string path = CrcCache::PathIn(folder);
    std::error_code error;
    std::optional<CrcCache> cache;
    // The error_code overload makes a failed look-up count as no cache instead of throwing.
    if (std::filesystem::exists(path, error)) cache.emplace(folder);
    if (action == "clear") {
        if (cache) cache->Clear();
    }
    const CrcCacheInfo info = cache ? cache->Info() : CrcCacheInfo{};
    // Asked after Clear and Info, so that a failure in either one is seen before success is
    // printed; the latest report becomes the message.
    if (cache && cache->Off()) {
        const auto reports = cache->TakeReports();
        throw RomsiftError(reports.empty() ? "the CRC cache failed" : reports.back());
    }
    if (action == "clear") {
        context.out << "Cleared the CRC cache " << path << '\n';
        return kExitDone;
    }
    WriteTsvRecord(context.out, {"path", path});
    WriteTsvRecord(context.out, {"files", std::to_string(info.files)});
    WriteTsvRecord(context.out, {"zip entries", std::to_string(info.zipEntries)});
    WriteTsvRecord(context.out, {"bytes", std::to_string(info.bytes)});
    WriteTsvRecord(context.out, {"not used on", kUntrustedStampsText});
    return kExitDone;
}
