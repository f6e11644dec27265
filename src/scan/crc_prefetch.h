#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_stamp.h"
#include "platform/platform.h"
#include "scan/file_crc32.h"
#include "storage/crc_cache.h"

// What the CRC cache gives for the files of one folder, found before they are identified (while
// the folders before them are): each file's stamp with, where the cache knew the file by that
// stamp, its CRC text. No file at all when the cache knew nothing of the folder: each file is
// then looked at when it is read, as nothing is gained by looking at them all first.
struct CachedFolder {
    struct File {
        std::optional<FileStamp> stamp;
        std::string crc;   // empty when the cache did not know the file
        RomHashes hashes;  // the rom's size and the digests kept with it, with the CRC
    };
    std::vector<File> files;
};

// The CRC texts of the files one identification run hands over: FileCrc32 of a plain file,
// ZipEntryCrc of a zip. A scan is bound by opening and reading files, which the system does on
// as many processors as ask, so a helper thread takes files from the front of the list while
// the caller consumes them in order, taking files itself whenever the next one is not ready.
// Where nearly every file is an archive, whose reading is a few small reads, more helpers do.
// Each file is read exactly once. Only the reading runs on the helper: the rows, the host and
// the stop test stay with the caller. While background work is on, the helper, at the lowest
// priority, reads every file and the caller only waits; a helper that cannot follow background
// work being switched off ends, and the caller reads the rest at its own priority.
// With a CRC cache, a file whose stamp the cache knows is not read at all, and what is read is
// kept in the cache (for a zip, its whole directory).
class CrcPrefetch final {
public:
    // Whether a file whose name ends in "zip" is read as a zip (the CRC of its wanted entry,
    // as a scan reads it) or as any other file.
    enum class Zips { ByEntry, AsFiles };

    // `looked`, when given, is what the cache gave for the paths beforehand (LookUpCachedFolder):
    // a file looked at then is not looked at again, and no helper is started for the files the
    // cache knew.
    // `digests` are taken of each rom beside its CRC (a zipped rom's are of its wanted entry,
    // inflated), from the same reading; a file the cache knows without them is read.
    CrcPrefetch(const std::vector<std::string>& paths, std::string extensionText,
                Zips zips = Zips::ByEntry, CrcCache* cache = nullptr,
                std::optional<CachedFolder> looked = std::nullopt, WantedDigests digests = {});
    // Lets the helpers finish the files they are reading and ends them.
    ~CrcPrefetch();
    CrcPrefetch(const CrcPrefetch&) = delete;
    CrcPrefetch& operator=(const CrcPrefetch&) = delete;

    // The CRC text of paths[index], "*" for a plain file that cannot be read (its error number
    // then in *readError, when asked for) or a zip without a wanted entry (why it has no entry
    // at all, if so, in *zipProblem: ZipListing's problem). Rethrows the error a zip's reading
    // gave (RomsiftError). *identity (when asked for) is the file's identity as its stamp found
    // it (with a cache, or as a plain file was opened), and empty otherwise. *hashes (when asked
    // for) gets the rom's size, where it was found, and the digests wanted. *layout (when asked
    // for) is a plain file's layout and the CRC, size and digests of the plain rom in it
    // (FileCrc32Number); a file in a layout is read on every run, as the cache keeps no layout.
    std::string Take(size_t index, int* readError = nullptr,
                     std::optional<FileIdentity>* identity = nullptr,
                     std::string* zipProblem = nullptr, RomHashes* hashes = nullptr,
                     LayoutCrc* layout = nullptr);

private:
    struct Result {
        std::string crc;
        int readError = 0;
        std::string zipProblem;
        RomHashes hashes;
        LayoutCrc layout;
        // The file's stamp, with a cache: taken beforehand (stampTaken) or before the reading.
        bool stampTaken = false;
        std::optional<FileStamp> stamp;
        std::exception_ptr error;
        std::atomic<bool> ready{false};
    };

    // Whether the caller should leave the next file to the helper.
    bool LeaveToHelper() const;

    // Claims the next file neither claimed nor given by the cache beforehand, unless it lies
    // beyond limit; returns whether it took one (and took its CRC).
    bool TakeNext(CrcBuffer& buffer, size_t limit);
    void Compute(size_t index, CrcBuffer& buffer);
    // The CRC text of a file through the cache.
    std::string CachedCrc(const std::string& path, bool zip, CrcBuffer& buffer, Result& result);
    // The CRC text of a zip's wanted entry, read from its directory now (and kept in the cache).
    std::string ZipCrc(const std::string& path, Result& result);
    void HelperLoop();

    const std::vector<std::string>& m_paths;
    const std::string m_extensionText;
    const Zips m_zips;
    CrcCache* const m_cache;
    const WantedDigests m_digests;
    // What the cache knew of the files' folder when the run began, unless it was looked up
    // beforehand.
    CrcCacheSnapshot m_known;
    // With a cache, unless the files were looked at beforehand: the folder every path lies in,
    // for looking at the files by their paths below it.
    std::optional<FolderStamps> m_folderStamps;
    std::unique_ptr<Result[]> m_results;
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_quit{false};
    std::atomic<size_t> m_helpersRunning{0};
    // Counts files done and each helper's end, for the caller to wait on.
    std::atomic<uint32_t> m_progress{0};
    CrcBuffer m_buffer;
    std::vector<std::thread> m_helpers;
};

// Looks at each of the files (all in one folder) and gives what the cache knows of them, as
// CrcPrefetch would find it.
CachedFolder LookUpCachedFolder(CrcCache& cache, const std::vector<std::string>& paths,
                                const std::string& extensionText,
                                CrcPrefetch::Zips zips = CrcPrefetch::Zips::ByEntry);
