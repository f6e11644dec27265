#include "scan/folders_ahead.h"

#include "platform/platform.h"
#include "romdb/format_info.h"
#include "romdb/rom_layout.h"
#include "scan/folder_files.h"

namespace {

// How many folders are prepared beyond the one being identified.
constexpr size_t kAhead = 8;
// Listing folders and looking at their files is system work, which runs on as many processors
// as ask; two threads keep up with identification on a machine of two.
constexpr size_t kThreads = 2;

}  // namespace

FoldersAhead::FoldersAhead(const std::vector<std::string>& folders, std::string extensionText,
                           OpenCache openCache, bool anyExtension)
    : m_folders(folders),
      m_extensions(ExtensionsWithLayouts(FormatExtensions(extensionText))),
      m_anyExtension(anyExtension),
      m_extensionText(std::move(extensionText)),
      m_slots(folders.size()),
      m_openCache(std::move(openCache))
{
    for (size_t i = 0; i < kThreads && i < folders.size(); ++i)
        m_threads.emplace_back(&FoldersAhead::Work, this);
}

FoldersAhead::~FoldersAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

PreparedFolder FoldersAhead::Take(size_t index)
{
    std::unique_lock lock(m_mutex);
    m_taken = index + 1;
    m_changed.notify_all();
    Slot& slot = m_slots[index];
    // A folder no thread has begun is prepared here rather than waited for: a scan of one
    // folder is then never held up by a thread's waking. Not while background work is on, which
    // leaves every reading to the threads at the lowest priority.
    if (m_next == index && !BackgroundWork()) {
        ++m_next;
        lock.unlock();
        Slot prepared = Prepare(index, [this] { return AnswerCache(); });
        lock.lock();
        slot = std::move(prepared);
    }
    const auto cacheWanted = [&] { return m_filesFound && !m_cacheAnswered; };
    for (;;) {
        m_changed.wait(lock, [&] { return slot.folder || slot.error || cacheWanted(); });
        if (!cacheWanted()) break;
        lock.unlock();
        AnswerCache();
        lock.lock();
    }
    if (slot.error) std::rethrow_exception(slot.error);
    PreparedFolder folder = std::move(*slot.folder);
    slot.folder.reset();
    return folder;
}

FoldersAhead::Slot FoldersAhead::Prepare(size_t index, const OpenCache& cache)
{
    Slot done;
    try {
        PreparedFolder folder;
        ListFolderFiles(m_folders[index], m_extensions, folder.files, &folder.otherArchives,
                        m_anyExtension);
        if (!folder.files.empty())
            if (const std::shared_ptr<CrcCache> known = cache())
                folder.looked = LookUpCachedFolder(*known, folder.files, m_extensionText);
        done.folder = std::move(folder);
    } catch (...) {
        done.error = std::current_exception();
    }
    return done;
}

void FoldersAhead::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] {
            return m_quit || m_next >= m_folders.size() || m_next < m_taken + kAhead;
        });
        if (m_quit || m_next >= m_folders.size()) return;
        const size_t index = m_next++;
        lock.unlock();
        FollowBackgroundWork();
        Slot done = Prepare(index, [this] {
            std::unique_lock cacheLock(m_mutex);
            return CacheFor(cacheLock);
        });
        lock.lock();
        m_slots[index] = std::move(done);
        m_changed.notify_all();
    }
}

std::shared_ptr<CrcCache> FoldersAhead::AnswerCache()
{
    std::unique_lock lock(m_mutex);
    if (!m_cacheAnswered) {
        lock.unlock();
        std::shared_ptr<CrcCache> cache = m_openCache();
        lock.lock();
        m_cache = std::move(cache);
        m_cacheAnswered = true;
        m_changed.notify_all();
    }
    return m_cache;
}

std::shared_ptr<CrcCache> FoldersAhead::CacheFor(std::unique_lock<std::mutex>& lock)
{
    if (!m_cacheAnswered) {
        m_filesFound = true;
        m_changed.notify_all();
        // Quitting ends the wait too, as no Take may come to answer and the destructor's join
        // would hang.
        m_changed.wait(lock, [&] { return m_quit || m_cacheAnswered; });
    }
    return m_cache;
}
