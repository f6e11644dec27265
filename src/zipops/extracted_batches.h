#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pending_file.h"
#include "platform/platform.h"
#include "platform/worker_threads.h"
#include "scan/file_crc32.h"
#include "zipops/zip_component.h"

// What flushing a written file and reading it back found.
struct WrittenFileCheck {
    int flushError = 0;
    std::optional<uint32_t> crc;  // as read back; nothing when it could not be read
};

// An extracted file written out, not yet flushed nor named. Where the file system can make one it
// is a file without a name, so a stop leaves nothing of it; elsewhere a PendingFile.
class WrittenFile final {
public:
    WrittenFile(std::string target, size_t entry, std::optional<std::time_t> modified);

    int Create();
    bool Named() const { return m_named; }
    WriteOnlyFile& Data() { return m_named ? m_pending.File() : m_unnamed; }

    // Once the data is written: gives the file the archive's date, which the flush then writes
    // with the data (one flush, the date never changed after it).
    void SetDate(ZipComponent& component);
    // Waits until the file is on the disk and reads it back. Touches nothing but the file, so it
    // may run on a worker thread, as Data().StartWriting() may.
    WrittenFileCheck Check(CrcBuffer& buffer);
    // Gives the file its name when the check found it whole with the entry's CRC; false after
    // reporting why not.
    bool Name(ZipComponent& component, const std::string& archivePath, const ZipEntryInfo& entry,
              const WrittenFileCheck& check);

    const std::string& Target() const { return m_pending.Target(); }
    size_t Entry() const { return m_entry; }

private:
    std::string WrittenPath() const;

    PendingFile m_pending;
    WriteOnlyFile m_unnamed;
    bool m_named = false;
    size_t m_entry;
    std::optional<std::time_t> m_modified;
};

// The files of an archive being extracted, from written to named, in batches: one worker thread
// has the disk start writing each file as it is added, so that flushing a batch waits for the
// disk about once, not once for each file. The worker flushes and reads back each batch while the
// caller writes the next ones; the caller names the files of each batch checked in the order
// they were written, reports those that failed, and waits for the oldest batch only when too
// many files are open. So rows, the log and the host stay on the caller, and after the last file
// only its batch is waited for. A file that has a temporary name is named at once, so at most
// one temporary file is on the disk at a time.
class ExtractedBatches final {
public:
    ExtractedBatches(ZipComponent& component, const std::string& archivePath,
                     ExtractResult& result);
    ExtractedBatches(const ExtractedBatches&) = delete;
    ExtractedBatches& operator=(const ExtractedBatches&) = delete;

    // Whether a file added and not yet named is to take the name: it is free on the disk until
    // then.
    bool Takes(const std::string& target) const;
    // Adds a file written whole, its date set; the entry it names is in the result.
    void Add(std::unique_ptr<WrittenFile> file);
    // Names every file added (waiting for the worker), adding those named to the result.
    void FinishAll();

private:
    using Batch = std::vector<std::unique_ptr<WrittenFile>>;
    struct CheckedBatch {
        Batch files;  // the worker's until `checks` is ready, but for reading their targets
        std::future<std::vector<WrittenFileCheck>> checks;
    };
    static constexpr size_t kFilesCheckedTogether = 16;
    static constexpr size_t kFilesOpenAtOnce = 64;

    static std::vector<WrittenFileCheck> Check(const Batch& batch, CrcBuffer& buffer);
    // Names the batches already checked and, while too many files would be open, waits for the
    // oldest; then gives the worker the batch being written.
    void HandOver();
    // Waits for the oldest batch on the worker and names its files; what the worker threw is
    // thrown here.
    void NameOldest();

    ZipComponent& m_component;
    const std::string& m_archivePath;
    ExtractResult& m_result;
    Batch m_writing;
    std::deque<CheckedBatch> m_checking;  // oldest first; a deque keeps each batch in its place
    size_t m_filesChecking = 0;
    CrcBuffer m_buffer;  // the worker's
    // Last, so it goes first: the jobs left on the worker (the caller threw) are waited for
    // before the files close.
    WorkerThreads m_worker{1};
};
