#pragma once

#include <ctime>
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
// has the disk start writing each file as it is added, and a batch has one wait for the disk, not
// one for each file. While the caller writes a batch, the worker flushes and reads back the one
// before; the caller then names its files in the order they were written and reports those that
// failed. So at most two batches are open, and rows, the log and the host stay on the caller.
// A file that has a temporary name is named at once, so at most one temporary file is on the
// disk at a time.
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
    static constexpr size_t kFilesNamedTogether = 64;

    static std::vector<WrittenFileCheck> Check(Batch& batch, CrcBuffer& buffer);
    void Name(Batch& batch, const std::vector<WrittenFileCheck>& checks);
    // Names the batch on the worker, if any, and gives it the batch being written.
    void HandOver();
    // Waits for the batch on the worker, if any, and names its files; what the worker threw is
    // thrown here.
    void NameChecked();

    ZipComponent& m_component;
    const std::string& m_archivePath;
    ExtractResult& m_result;
    Batch m_writing;
    Batch m_checking;  // the worker's alone until m_checks is ready, but for reading the targets
    std::future<std::vector<WrittenFileCheck>> m_checks;
    CrcBuffer m_buffer;  // the worker's
    // Last, so it goes first: the jobs left on the worker (the caller threw) are waited for
    // before the files close.
    WorkerThreads m_worker{1};
};
