#include "scan/crc_prefetch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "base/platform.h"
#include "base/text_case.h"
#include "scan/crc32.h"
#include "scan/zip_view.h"

namespace {

// Below this many files a thread costs more than it saves.
constexpr size_t kHelperFrom = 4;
// How far the caller reads ahead of the file it waits for, so that it comes back to the
// window (and the stop test) soon even when the helper is slow.
constexpr size_t kCallerAhead = 4;

// The longest folder path, ending with "/", that every path begins with.
std::string CommonFolder(const std::vector<std::string>& paths)
{
    if (paths.empty()) return "/";
    std::string_view common = paths.front();
    for (const std::string& path : paths) {
        size_t same = 0;
        while (same < common.size() && same < path.size() && common[same] == path[same]) ++same;
        common = common.substr(0, same);
    }
    return std::string(common.substr(0, common.rfind('/') + 1));
}

}  // namespace

CrcCacheSnapshot CacheSnapshotFor(CrcCache& cache, const std::vector<std::string>& paths)
{
    return cache.Snapshot(CommonFolder(paths));
}

CrcPrefetch::CrcPrefetch(const std::vector<std::string>& paths, std::string extensionText,
                         Zips zips, CrcCache* cache, std::optional<CrcCacheSnapshot> known)
    : m_paths(paths),
      m_extensionText(std::move(extensionText)),
      m_zips(zips),
      m_cache(cache),
      m_folder(CommonFolder(paths)),
      m_results(new Result[paths.size()])
{
    if (cache) {
        m_known = known ? std::move(*known) : cache->Snapshot(m_folder);
        m_folderFd = ::open(m_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (paths.size() >= kHelperFrom || (BackgroundWork() && !paths.empty()))
        m_helper = std::thread(&CrcPrefetch::HelperLoop, this);
}

CrcPrefetch::~CrcPrefetch()
{
    m_quit.store(true);
    if (m_helper.joinable()) m_helper.join();
    if (m_folderFd >= 0) ::close(m_folderFd);
}

void CrcPrefetch::Compute(size_t index, CrcBuffer& buffer)
{
    Result& result = m_results[index];
    const std::string& path = m_paths[index];
    try {
        // Only the last three characters decide, so "x.ZIP" is read as a zip.
        const bool zip = m_zips == Zips::ByEntry && path.size() >= 3 &&
                         EqualNoCase(std::string_view(path).substr(path.size() - 3), "zip");
        result.crc = m_cache ? CachedCrc(path, zip, buffer, result)
                     : zip   ? ZipEntryCrc(path, m_extensionText)
                             : FileCrc32(path, &buffer, &result.readError);
    } catch (...) {
        result.error = std::current_exception();
    }
    result.ready.store(true, std::memory_order_release);
    m_progress.fetch_add(1, std::memory_order_release);
    m_progress.notify_one();
}

std::string CrcPrefetch::CachedCrc(const std::string& path, bool zip, CrcBuffer& buffer,
                                   Result& result)
{
    // Taken before the reading: a change while it reads gives the file another stamp.
    const auto stamp = m_folderFd >= 0 ? StampOfFileAt(m_folderFd, path.c_str() + m_folder.size())
                                       : StampOfFile(path);
    if (stamp) result.identity = FileIdentity{stamp->device, stamp->inode};
    if (zip) {
        auto entries = stamp ? m_known.ZipEntries(path, *stamp) : std::nullopt;
        if (!entries) {
            entries = ZipDirectory(path);
            if (stamp) m_cache->KeepZipEntries(path, *stamp, *entries);
        }
        return WantedEntryCrc(*entries, m_extensionText);
    }
    auto crc = stamp ? m_known.FileCrc(path, *stamp) : std::nullopt;
    if (!crc) {
        crc = FileCrc32Number(path, &buffer, &result.readError);
        if (!crc) return kNoCrc;
        if (stamp) m_cache->KeepFileCrc(path, *stamp, *crc);
    }
    return CrcText(*crc);
}

bool CrcPrefetch::TakeNext(CrcBuffer& buffer, size_t limit)
{
    size_t next = m_next.load();
    do {
        if (next >= limit) return false;
    } while (!m_next.compare_exchange_weak(next, next + 1));
    Compute(next, buffer);
    return true;
}

void CrcPrefetch::HelperLoop()
{
    try {
        CrcBuffer buffer;
        while (!m_quit.load(std::memory_order_relaxed) && FollowBackgroundWork() &&
               TakeNext(buffer, m_paths.size())) {
        }
    } catch (...) {
        // Without its buffer the helper takes no file; the caller takes them all.
    }
    m_helperEnded.store(true, std::memory_order_release);
    m_progress.fetch_add(1, std::memory_order_release);
    m_progress.notify_one();
}

bool CrcPrefetch::LeaveToHelper() const
{
    return BackgroundWork() && m_helper.joinable() &&
           !m_helperEnded.load(std::memory_order_acquire);
}

std::string CrcPrefetch::Take(size_t index, int* readError, std::optional<FileIdentity>* identity)
{
    Result& result = m_results[index];
    const size_t limit = std::min(m_paths.size(), index + kCallerAhead);
    for (;;) {
        const uint32_t seen = m_progress.load(std::memory_order_acquire);
        if (result.ready.load(std::memory_order_acquire)) break;
        // Read ahead meanwhile, or wait for the helper: it has the file, or it takes every file.
        if (LeaveToHelper() || !TakeNext(m_buffer, limit))
            m_progress.wait(seen, std::memory_order_acquire);
    }
    if (result.error) std::rethrow_exception(result.error);
    if (readError) *readError = result.readError;
    if (identity) *identity = result.identity;
    return std::move(result.crc);
}
