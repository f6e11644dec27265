#pragma once

class CrcCache;
struct Session;

// The session's CRC cache, opened in the cache folder at the first call; none while the option is
// off, or when it cannot be opened (said once in the log, and then the files are read as
// without a cache until the session ends).
CrcCache* SessionCrcCache(Session& session);

// Puts what the cache has to say (a file made again, a step that failed) into the log.
void LogCrcCacheReports(Session& session);
