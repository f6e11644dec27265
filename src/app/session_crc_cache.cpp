/*
 * Opens the session's CRC cache on demand, remembers a failed attempt, and moves the cache's
 * reports into the session log.
 */
#include "app/session_crc_cache.h"

#include "app/session.h"
#include "platform/user_folder.h"
#include "text/romsift_error.h"

CrcCache* SessionCrcCache(Session& session)
{
    if (!session.options.useCrcCache) {
        // This drops only the session's share, and clearing the flag lets a later call try again
        // once the option is back on.
        session.crcCache.reset();
        session.crcCacheTried = false;
        return nullptr;
    }
    if (!session.crcCacheTried) {
        // Set before the attempt, so a folder or cache that fails is not tried and logged again at
        // each call.
        session.crcCacheTried = true;
        const std::string& folder = session.folders.cacheFolder;
        if (!MakeUserFolder(folder)) {
            session.log.LogLine("The CRC cache cannot be used: the folder " + folder +
                                " cannot be made; files are read without it.");
            return nullptr;
        }
        try {
            session.crcCache = std::make_shared<CrcCache>(folder);
        } catch (const RomsiftError& error) {
            session.log.LogLine(error.what());
        }
        LogCrcCacheReports(session);
    }
    return session.crcCache.get();
}

void LogCrcCacheReports(Session& session)
{
    if (!session.crcCache) return;
    for (const std::string& report : session.crcCache->TakeReports()) session.log.LogLine(report);
}
