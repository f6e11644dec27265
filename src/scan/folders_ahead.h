#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scan/crc_prefetch.h"

// A folder's files, in the order identification takes them, and what the CRC cache gave for
// them, when there was a cache to ask.
struct PreparedFolder {
    std::vector<std::string> files;
    std::optional<CachedFolder> looked;
    std::vector<std::string> otherArchives;  // archives of kinds the scan does not read
};

// Prepares the folders of a scan, in order, on threads of its own, a few folders ahead of the one
// being identified: lists each folder's files and looks them up in the CRC cache. A scan of many
// small folders would otherwise wait for each folder in turn. A folder taken before any thread
// has begun it is prepared by the taking thread.
class FoldersAhead final {
public:
    // Gives the cache to look files up in, or none; asked once, on the thread that takes the
    // folders, when the first folder with files is found, so a scan that finds no file never
    // opens the cache.
    using OpenCache = std::function<std::shared_ptr<CrcCache>()>;

    // The files are those with the format's extensions (FormatExtensions) or the extensions its
    // layouts' files have (ExtensionsWithLayouts), and zips; with `anyExtension`, every file.
    FoldersAhead(const std::vector<std::string>& folders, std::string extensionText,
                 OpenCache openCache, bool anyExtension = false);
    // Lets the threads finish the folders they are preparing and ends them.
    ~FoldersAhead();
    FoldersAhead(const FoldersAhead&) = delete;
    FoldersAhead& operator=(const FoldersAhead&) = delete;

    // The folder of that number, prepared, waiting for it. Each folder is taken once, in order.
    PreparedFolder Take(size_t index);

private:
    struct Slot {
        std::optional<PreparedFolder> folder;
        std::exception_ptr error;
    };

    void Work();
    // Lists the folder's files and looks them up in the cache `cache` gives, if any.
    Slot Prepare(size_t index, const OpenCache& cache);
    // The cache, opened on the taking thread the first time it is asked for there.
    std::shared_ptr<CrcCache> AnswerCache();
    // The cache, once the taking thread has answered; waits for its answer.
    std::shared_ptr<CrcCache> CacheFor(std::unique_lock<std::mutex>& lock);

    const std::vector<std::string>& m_folders;
    const std::vector<std::string> m_extensions;
    const bool m_anyExtension;
    const std::string m_extensionText;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Slot> m_slots;
    const OpenCache m_openCache;
    // Set once a folder with files is found, and once the cache was asked for.
    bool m_filesFound = false;
    bool m_cacheAnswered = false;
    std::shared_ptr<CrcCache> m_cache;
    size_t m_next = 0;   // the next folder to prepare
    size_t m_taken = 0;  // the next folder to be taken
    bool m_quit = false;
    std::vector<std::thread> m_threads;
};
