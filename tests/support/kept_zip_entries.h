#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/crc_cache.h"

// What the cache gives for the zip by this stamp, as a list that outlives the snapshot.
inline std::optional<std::vector<ZipDirectoryEntry>> KeptZipEntries(CrcCache& cache,
                                                                    const std::string& path,
                                                                    const FileStamp& stamp)
{
    const CrcCacheSnapshot snapshot = cache.Snapshot("/");
    const auto entries = snapshot.ZipEntries(path, stamp);
    if (!entries) return std::nullopt;
    return std::vector<ZipDirectoryEntry>(entries->begin(), entries->end());
}
