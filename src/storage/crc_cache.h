#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/file_stamp.h"
#include "romdb/rom_hashes.h"
#include "zip/zip_directory_entry.h"

struct sqlite3;
struct sqlite3_stmt;
class SqliteStatement;

struct CrcCacheInfo {
    int64_t files = 0;       // plain files and zips
    int64_t zipEntries = 0;  // the entries of those zips
    int64_t bytes = 0;       // the database with its write-ahead log
};

// What the cache knew, at one moment, of the files below a folder: a scan looks each of its files
// up here rather than asking the database once per file. Read-only, so any thread may use it.
class CrcCacheSnapshot final {
public:
    std::optional<uint32_t> FileCrc(std::string_view path, const FileStamp& stamp) const;
    std::optional<std::span<const ZipDirectoryEntry>> ZipEntries(std::string_view path,
                                                                 const FileStamp& stamp) const;
    // The digests kept with the plain file, or with the zip's entry at that position (of
    // ZipEntries); none where the file is not known by the stamp or none were kept.
    RomHashes FileDigests(std::string_view path, const FileStamp& stamp) const;
    RomHashes ZipEntryDigests(std::string_view path, const FileStamp& stamp, size_t position) const;
    // Whether the cache knew no file below the folder.
    bool Empty() const { return m_files.empty(); }
    // Whether the cache knew a file at the path, by any stamp.
    bool Knows(std::string_view path) const { return Named(path) != nullptr; }

private:
    friend class CrcCache;
    // A file below the folder; the files lie in the order of their paths' bytes, each one's
    // path and zip entries in the snapshot's shared buffers, which spares a folder of small files
    // an allocation per file.
    struct Known {
        size_t nameAt = 0;  // the path below the folder, in m_names
        size_t nameSize = 0;
        FileStamp stamp;
        std::optional<uint32_t> crc;  // none for a zip
        RomHashes digests;            // a plain file's, where they were taken
        size_t entriesAt = 0;         // a zip's entries, in m_entries
        size_t entryCount = 0;
    };
    std::string_view NameOf(const Known& known) const
    {
        return std::string_view(m_names).substr(known.nameAt, known.nameSize);
    }
    // The entry of the path, and that entry when it was kept with this stamp.
    const Known* Named(std::string_view path) const;
    const Known* Find(std::string_view path, const FileStamp& stamp) const;

    std::string m_folder;  // ending with "/"
    std::string m_names;
    std::vector<Known> m_files;
    std::vector<ZipDirectoryEntry> m_entries;
    std::vector<RomHashes> m_entryDigests;  // beside m_entries
};

// What scans have read before, so that a rescan reads only what changed: the CRC of a plain file,
// or every entry of a zip's directory, with the digests a verifying scan took, under the file's
// path and its stamp (size, modification time, inode, change time). An entry is given back only for
// the same path with the same stamp; anything else is a miss, and the file is read. Nothing is kept
// of a file changed within the last tick of the clock (FileStamp::settled), nor of a file on a file
// system whose stamps cannot be trusted (base/file_system_kind.h): nothing is given there either,
// and the report says so.
//
// The database is SQLite in WAL mode: readers never wait for a writer, and two programs at once
// each write in their own short transactions. Once a step fails (a full disk, a lock held too
// long, a damaged file), the cache says so once (TakeReports) and is off for the rest of its life:
// the scan then reads every file, which is never wrong. Safe to use from several threads.
class CrcCache final {
public:
    static constexpr char kFileName[] = "crc-cache.sqlite";
    // Where the cache of the folder lives.
    static std::string PathIn(const std::string& folder);

    // Opens the cache in the folder, making it when missing, and making it again when it is no
    // database or another version's. Throws RomsiftError saying why it cannot be used (a folder
    // that cannot be written, a lock held by another program).
    explicit CrcCache(const std::string& folder);
    // Writes what was kept and not written yet.
    ~CrcCache();
    CrcCache(const CrcCache&) = delete;
    CrcCache& operator=(const CrcCache&) = delete;

    const std::string& Path() const { return m_path; }
    bool Off() const;
    // What went wrong or was mended since the last call, for the log; any thread may have met it.
    std::vector<std::string> TakeReports();

    // The CRC kept of the plain file at the path with this stamp, if any.
    std::optional<uint32_t> FileCrc(const std::string& path, const FileStamp& stamp);
    // Every entry whose path begins with the prefix (a folder's path ending with "/").
    CrcCacheSnapshot Snapshot(const std::string& prefix);

    // What was read of a file stamped before the reading began; kept only when the stamp is
    // settled, and written in batches (Flush). The digests are those a verifying scan took, of
    // the file or of the entries at their positions (the size in them is not kept).
    void KeepFileCrc(const std::string& path, const FileStamp& stamp, uint32_t crc,
                     const RomHashes& digests = {});
    void KeepZipEntries(const std::string& path, const FileStamp& stamp,
                        std::vector<ZipDirectoryEntry> entries,
                        std::vector<RomHashes> entryDigests = {});
    void Flush();

    // The file at the path changed or went: its entry goes.
    void Forget(const std::string& path);
    // The file at `from`, stamped `before` just before, is now at `to`, stamped `after`, with
    // the same bytes (a rename, or a copy whose CRC was checked): its entry follows it when it
    // was true before. `from` and `to` may be one path (a change of permissions).
    void Moved(const std::string& from, const std::string& to,
               const std::optional<FileStamp>& before, const std::optional<FileStamp>& after);

    CrcCacheInfo Info();
    // Removes every entry and gives the space back.
    void Clear();

private:
    using Statement = SqliteStatement;
    struct Kept {
        std::string path;
        FileStamp stamp;
        std::optional<uint32_t> crc;  // none for a zip
        RomHashes digests;
        std::vector<ZipDirectoryEntry> entries;
        std::vector<RomHashes> entryDigests;
    };

    void Open();
    void Close();
    void MakeSchema();
    // Every entry whose path begins with the prefix, read in one transaction.
    CrcCacheSnapshot ReadSnapshot(const std::string& prefix);
    // The statement, prepared once: a scan looks files up thousands of times a second.
    Statement Use(const char* sql);
    // Runs the step in one transaction begun by the statement, rolled back when the step throws.
    void Transaction(const char* begin, const std::function<void()>& step);
    // Runs the step in one write transaction.
    void Write(const std::function<void()>& step);
    // Removes the path's row and its zip entries.
    void Drop(const std::string& path);
    void WriteKept();
    void Keep(Kept kept);
    // Runs the step; on a failure turns the cache off (and gives nothing).
    template <typename Step>
    auto Guarded(Step step) -> decltype(step());
    void TurnOff(int code, const std::string& text);
    // The four numbers of a stamp in a row, from the column on.
    static FileStamp StampOf(const Statement& row, int first);
    // Whether the stamps of the file system the path is on, on the device, can be trusted; the
    // first look at a device that cannot be is reported.
    bool TrustsStamps(const std::string& path, uint64_t device);
    // Whether the file's entry is there with this stamp.
    bool EntryMatches(const std::string& path, const FileStamp& stamp);

    std::string m_path;
    std::vector<std::string> m_reports;
    sqlite3* m_db = nullptr;
    bool m_off = false;
    std::vector<Kept> m_kept;
    std::vector<std::pair<const char*, sqlite3_stmt*>> m_statements;
    std::unordered_map<uint64_t, bool> m_trusted;  // by device
    mutable std::recursive_mutex m_mutex;
};
