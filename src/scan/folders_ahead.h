#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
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
};

// Prepares the folders of a scan, in order, on threads of its own, a few folders ahead of the one
// being identified: lists each folder's files and, once it is given a cache, looks them up in
// it. A scan of many small folders would otherwise wait for each folder in turn.
class FoldersAhead final {
public:
    FoldersAhead(const std::vector<std::string>& folders, std::vector<std::string> extensions,
                 std::string extensionText);
    // Lets the threads finish the folders they are preparing and ends them.
    ~FoldersAhead();
    FoldersAhead(const FoldersAhead&) = delete;
    FoldersAhead& operator=(const FoldersAhead&) = delete;

    // Folders prepared from now on are looked up in the cache (kept alive meanwhile).
    void UseCache(std::shared_ptr<CrcCache> cache);
    // The folder of that number, prepared, waiting for it. Each folder is taken once, in order.
    PreparedFolder Take(size_t index);

private:
    struct Slot {
        std::optional<PreparedFolder> folder;
        std::exception_ptr error;
    };

    void Work();

    const std::vector<std::string>& m_folders;
    const std::vector<std::string> m_extensions;
    const std::string m_extensionText;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Slot> m_slots;
    std::shared_ptr<CrcCache> m_cache;
    size_t m_next = 0;   // the next folder to prepare
    size_t m_taken = 0;  // the next folder to be taken
    bool m_quit = false;
    std::vector<std::thread> m_threads;
};
