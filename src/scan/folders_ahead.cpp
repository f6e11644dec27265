#include "scan/folders_ahead.h"

#include "base/platform.h"
#include "scan/folder_files.h"

namespace {

// How many folders are prepared beyond the one being identified.
constexpr size_t kAhead = 8;
// Listing folders and looking at their files is system work, which runs on as many processors
// as ask; two threads keep up with identification on a machine of two.
constexpr size_t kThreads = 2;

}  // namespace

FoldersAhead::FoldersAhead(const std::vector<std::string>& folders,
                           std::vector<std::string> extensions, std::string extensionText)
    : m_folders(folders),
      m_extensions(std::move(extensions)),
      m_extensionText(std::move(extensionText)),
      m_slots(folders.size())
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

void FoldersAhead::UseCache(std::shared_ptr<CrcCache> cache)
{
    const std::lock_guard lock(m_mutex);
    m_cache = std::move(cache);
}

PreparedFolder FoldersAhead::Take(size_t index)
{
    std::unique_lock lock(m_mutex);
    m_taken = index + 1;
    m_changed.notify_all();
    Slot& slot = m_slots[index];
    m_changed.wait(lock, [&] { return slot.folder || slot.error; });
    if (slot.error) std::rethrow_exception(slot.error);
    PreparedFolder folder = std::move(*slot.folder);
    slot.folder.reset();
    return folder;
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
        const std::shared_ptr<CrcCache> cache = m_cache;
        lock.unlock();
        Slot done;
        try {
            FollowBackgroundWork();
            PreparedFolder folder;
            ListFolderFiles(m_folders[index], m_extensions, folder.files);
            if (cache && !folder.files.empty())
                folder.looked = LookUpCachedFolder(*cache, folder.files, m_extensionText);
            done.folder = std::move(folder);
        } catch (...) {
            done.error = std::current_exception();
        }
        lock.lock();
        m_slots[index] = std::move(done);
        m_changed.notify_all();
    }
}
