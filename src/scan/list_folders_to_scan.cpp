#include "scan/list_folders_to_scan.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

#include "app/session.h"
#include "host/host.h"
#include "platform/folder_entries.h"
#include "text/path_text.h"
#include "text/text_case.h"
#include "text/text_format.h"

namespace {

// A breadth-first walk that two threads share: each takes the next folder not yet read, reads it
// and adds the subfolders it found to the list, which grows while it is walked. Reading a folder
// is a system call that waits on the file system, and two run side by side.
class FolderWalk final {
public:
    explicit FolderWalk(std::string root) { m_folders.push_back(std::move(root)); }

    // Reads folders until every folder listed is read or the walk is ended. `goOn`, when given,
    // is called once for each folder read by either thread, with the number read so far, on this
    // thread; false ends the walk.
    void Work(const std::function<bool(int read)>& goOn);
    // Ends the walk: a thread finishes the folder it is reading and reads no other.
    void End();
    std::vector<std::string> TakeFolders() { return std::move(m_folders); }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_folders;
    size_t m_next = 0;     // the first folder no thread took yet
    size_t m_reading = 0;  // folders taken and not read yet
    int m_read = 0;
    bool m_ended = false;
};

void FolderWalk::Work(const std::function<bool(int read)>& goOn)
{
    int told = 0;  // folders goOn was told of
    std::unique_lock lock(m_mutex);
    for (;;) {
        // With nothing to take, a folder still being read may yet add some.
        m_changed.wait(lock, [&] {
            return m_ended || m_next < m_folders.size() || m_reading == 0 ||
                   (goOn && m_read > told);
        });
        if (goOn && m_read > told && !m_ended) {
            // Each folder read, by either thread, is told of in turn.
            const int read = m_read;
            lock.unlock();
            bool more = true;
            while (more && told < read) more = goOn(++told);
            lock.lock();
            if (!more) {
                m_ended = true;
                m_changed.notify_all();
                return;
            }
            continue;
        }
        if (m_ended || m_next == m_folders.size()) return;
        const std::string folder = m_folders[m_next++];
        ++m_reading;
        lock.unlock();
        std::vector<std::string> found;
        // A link to a folder is not followed: a link back up the tree would make the walk
        // endless, and a link across it would list the same roms twice.
        ForEachFolderEntry(folder, [&](std::string_view name, EntryKind kind) {
            if (kind == EntryKind::Folder && name[0] != '.')
                found.push_back(folder + std::string(name) + PathSeparator());
        });
        lock.lock();
        std::move(found.begin(), found.end(), std::back_inserter(m_folders));
        --m_reading;
        ++m_read;
        m_changed.notify_all();
    }
}

void FolderWalk::End()
{
    const std::lock_guard lock(m_mutex);
    m_ended = true;
    m_changed.notify_all();
}

}  // namespace

std::vector<std::string> ListFoldersToScan(Session& session, Host& host, const std::string& root)
{
    if (!session.options.includeSubfolders) return {WithTrailingSeparator(root)};
    FolderWalk walk(WithTrailingSeparator(root));
    {
        std::thread helper([&walk] { walk.Work(nullptr); });
        // Whatever the host throws, the helper is ended and waited for.
        struct Join {
            FolderWalk& walk;
            std::thread& helper;
            ~Join()
            {
                walk.End();
                helper.join();
            }
        } join{walk, helper};
        walk.Work([&](int read) {
            host.statusText(FormatText("Building list of folders to scan (%d)...", read));
            host.pumpEvents();
            return !session.stopRequested;
        });
    }
    std::vector<std::string> folders = walk.TakeFolders();
    // Ties in case alone are broken exactly, so the order never follows the system's listing.
    std::sort(folders.begin(), folders.end(), LessInListingOrder());
    return folders;
}
