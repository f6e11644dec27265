#include "scan/crc_prefetch.h"

#include <algorithm>
#include <system_error>

#include "archive/archive_kind.h"
#include "archive/archive_listing.h"
#include "platform/platform.h"
#include "scan/rom_hashes_of_file.h"
#include "text/text_case.h"
#include "zip/crc32.h"
#include "zip/zip_view.h"

namespace {

// Below this many files a thread costs more than it saves.
constexpr size_t kHelperFrom = 4;
// Helpers for a list of archives, one a processor beside the caller's: each archive is a few
// small reads, which the system serves side by side. A scan of 1,000 gzip trailers takes 40%
// less time with three helpers than with one, 10% less again with six, and more than six only
// wait on each other in the system. A plain file is one long read, which a second reader of the
// same disk only slows, so a list of those gets one helper.
constexpr size_t kMostArchiveHelpers = 6;

size_t ArchiveHelpers()
{
    const size_t processors = std::thread::hardware_concurrency();
    return std::clamp<size_t>(processors > 1 ? processors - 1 : 1, 1, kMostArchiveHelpers);
}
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

// Whether the file is read as a zip: a zip, or an archive of another kind, read alike.
bool ReadAsZip(const std::string& path, CrcPrefetch::Zips zips)
{
    return zips == CrcPrefetch::Zips::ByEntry && IsArchivePath(path);
}

// The CRC text the cache knew for the file by this stamp, with the rom's size and the digests
// kept with it in *hashes.
std::optional<std::string> KnownCrc(const CrcCacheSnapshot& known, const std::string& path,
                                    const FileStamp& stamp, bool zip,
                                    const std::string& extensionText, RomHashes& hashes)
{
    if (zip) {
        // A zip that gave no entry is read again, so that the scan can say why (caches written
        // before such zips were left out of them hold no entries for them).
        const auto entries = known.ZipEntries(path, stamp);
        if (!entries || entries->empty()) return std::nullopt;
        const ZipDirectoryEntry* wanted = WantedDirectoryEntry(*entries, extensionText);
        if (!wanted) return kNoCrc;
        hashes = known.ZipEntryDigests(path, stamp, static_cast<size_t>(wanted - entries->data()));
        hashes.size = wanted->size;
        return CrcText(wanted->crc);
    }
    const auto crc = known.FileCrc(path, stamp);
    if (!crc) return std::nullopt;
    hashes = known.FileDigests(path, stamp);
    hashes.size = stamp.size;
    return CrcText(*crc);
}

// Whether what the cache gave spares the reading: a rom with a CRC lacks none of the digests.
bool KnownEnough(const std::string& crc, const RomHashes& hashes, WantedDigests digests)
{
    return crc == kNoCrc || digests.MetBy(hashes);
}

}  // namespace

CachedFolder LookUpCachedFolder(CrcCache& cache, const std::vector<std::string>& paths,
                                const std::string& extensionText, CrcPrefetch::Zips zips)
{
    CachedFolder looked;
    const std::string folderPath = CommonFolder(paths);
    const CrcCacheSnapshot known = cache.Snapshot(folderPath);
    if (known.Empty()) return looked;
    const FolderStamps folder(folderPath);
    looked.files.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        CachedFolder::File& file = looked.files[i];
        file.stamp = folder.StampOf(paths[i]);
        if (!file.stamp) continue;
        if (auto crc = KnownCrc(known, paths[i], *file.stamp, ReadAsZip(paths[i], zips),
                                extensionText, file.hashes))
            file.crc = std::move(*crc);
    }
    return looked;
}

CrcPrefetch::CrcPrefetch(const std::vector<std::string>& paths, std::string extensionText,
                         Zips zips, CrcCache* cache, std::optional<CachedFolder> looked,
                         WantedDigests digests)
    : m_paths(paths),
      m_extensionText(std::move(extensionText)),
      m_zips(zips),
      m_cache(cache),
      m_digests(digests),
      m_results(new Result[paths.size()])
{
    size_t toRead = paths.size();
    if (cache && looked && !looked->files.empty()) {
        for (size_t i = 0; i < looked->files.size() && i < paths.size(); ++i) {
            CachedFolder::File& file = looked->files[i];
            Result& result = m_results[i];
            result.stampTaken = true;
            result.stamp = file.stamp;
            if (file.crc.empty() || !KnownEnough(file.crc, file.hashes, m_digests)) continue;
            result.crc = std::move(file.crc);
            result.hashes = file.hashes;
            result.ready.store(true, std::memory_order_relaxed);
            --toRead;
        }
    } else if (cache) {
        // Nothing was looked up beforehand, or the cache knew nothing of the folder then.
        const std::string folder = CommonFolder(paths);
        if (!looked) m_known = cache->Snapshot(folder);
        m_folderStamps.emplace(folder);
    }
    if (toRead < kHelperFrom && !(BackgroundWork() && toRead > 0)) return;
    size_t archivesToRead = 0;
    for (size_t i = 0; i < paths.size(); ++i)
        if (!m_results[i].ready.load(std::memory_order_relaxed) && ReadAsZip(paths[i], m_zips))
            ++archivesToRead;
    // Three archives in four, or more.
    const size_t helpers = archivesToRead * 4 >= toRead * 3 ? ArchiveHelpers() : 1;
    for (size_t i = 0; i < helpers; ++i) {
        m_helpersRunning.fetch_add(1);
        try {
            m_helpers.emplace_back(&CrcPrefetch::HelperLoop, this);
        } catch (const std::system_error&) {
            // The system gives no more threads: those running, and the caller, read the files.
            m_helpersRunning.fetch_sub(1);
            break;
        }
    }
}

CrcPrefetch::~CrcPrefetch()
{
    m_quit.store(true);
    for (std::thread& helper : m_helpers) helper.join();
}

void CrcPrefetch::Compute(size_t index, CrcBuffer& buffer)
{
    Result& result = m_results[index];
    const std::string& path = m_paths[index];
    try {
        const bool zip = ReadAsZip(path, m_zips);
        if (m_cache) {
            result.crc = CachedCrc(path, zip, buffer, result);
        } else if (zip) {
            result.crc = ZipCrc(path, result);
        } else {
            // The stamp comes with the opening, and with it the file's identity.
            const auto crc = FileCrc32Number(path, &buffer, &result.readError, &result.stamp,
                                             &result.hashes, m_digests, &result.layout);
            result.crc = crc ? CrcText(*crc) : kNoCrc;
        }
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
    // Taken before the reading: a change while it reads gives the file another stamp. A stamp
    // taken beforehand was looked up then. A plain file the cache does not know by its path is
    // stamped as it is opened, which spares the system a look at the path.
    const bool stampAtOpen = !result.stampTaken && !zip && !m_known.Knows(path);
    if (!result.stampTaken && !stampAtOpen) {
        result.stamp = m_folderStamps ? m_folderStamps->StampOf(path) : StampOfFile(path);
        if (result.stamp)
            if (auto crc =
                    KnownCrc(m_known, path, *result.stamp, zip, m_extensionText, result.hashes);
                crc && KnownEnough(*crc, result.hashes, m_digests))
                return std::move(*crc);
        result.hashes = {};
    }
    const std::optional<FileStamp>& stamp = result.stamp;
    if (zip) return ZipCrc(path, result);
    const auto crc =
        FileCrc32Number(path, &buffer, &result.readError, stampAtOpen ? &result.stamp : nullptr,
                        &result.hashes, m_digests, &result.layout);
    if (!crc) return kNoCrc;
    if (stamp && !result.layout.layout) m_cache->KeepFileCrc(path, *stamp, *crc, result.hashes);
    return CrcText(*crc);
}

std::string CrcPrefetch::ZipCrc(const std::string& path, Result& result)
{
    ArchiveListing listing = ListArchive(path);
    const ZipDirectoryEntry* wanted = WantedDirectoryEntry(listing.entries, m_extensionText);
    std::vector<RomHashes> entryDigests;
    if (wanted) {
        result.hashes.size = wanted->size;
        // An entry that cannot be inflated keeps no digests.
        if (m_digests.Any() &&
            DigestZippedRom(path, ArchiveKindOf(path), m_extensionText, m_digests, result.hashes)) {
            entryDigests.resize(listing.entries.size());
            entryDigests[static_cast<size_t>(wanted - listing.entries.data())] = result.hashes;
        }
    }
    // With a cache the whole directory is kept, unless there is none to keep.
    if (m_cache && result.stamp && listing.problem.empty())
        m_cache->KeepZipEntries(path, *result.stamp, listing.entries, std::move(entryDigests));
    result.zipProblem = std::move(listing.problem);
    return wanted ? CrcText(wanted->crc) : kNoCrc;
}

bool CrcPrefetch::TakeNext(CrcBuffer& buffer, size_t limit)
{
    size_t claimed = m_next.load();
    size_t next = 0;
    do {
        // A file past the last one claimed is ready only when the cache gave it beforehand (or
        // when another thread claimed it since, which the exchange then finds).
        next = claimed;
        while (next < limit && m_results[next].ready.load(std::memory_order_acquire)) ++next;
        if (next >= limit) return false;
    } while (!m_next.compare_exchange_weak(claimed, next + 1));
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
        // Without its buffer the helper takes no file; the others and the caller take them.
    }
    m_helpersRunning.fetch_sub(1, std::memory_order_release);
    m_progress.fetch_add(1, std::memory_order_release);
    m_progress.notify_one();
}

bool CrcPrefetch::LeaveToHelper() const
{
    return BackgroundWork() && m_helpersRunning.load(std::memory_order_acquire) > 0;
}

std::string CrcPrefetch::Take(size_t index, int* readError, std::optional<FileIdentity>* identity,
                              std::string* zipProblem, RomHashes* hashes, LayoutCrc* layout)
{
    Result& result = m_results[index];
    const size_t limit = std::min(m_paths.size(), index + kCallerAhead);
    for (;;) {
        const uint32_t seen = m_progress.load(std::memory_order_acquire);
        if (result.ready.load(std::memory_order_acquire)) break;
        // Read ahead meanwhile, or wait for the helpers: one has the file, or they take every file.
        if (LeaveToHelper() || !TakeNext(m_buffer, limit))
            m_progress.wait(seen, std::memory_order_acquire);
    }
    if (result.error) std::rethrow_exception(result.error);
    if (readError) *readError = result.readError;
    if (zipProblem) *zipProblem = std::move(result.zipProblem);
    if (hashes) *hashes = result.hashes;
    if (layout) *layout = result.layout;
    if (identity)
        *identity = result.stamp ? std::optional<FileIdentity>(
                                       FileIdentity{result.stamp->device, result.stamp->inode})
                                 : std::nullopt;
    return std::move(result.crc);
}
