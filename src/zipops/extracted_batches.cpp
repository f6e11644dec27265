/*
 * Takes extracted files from written to named, checking on a worker thread while the caller goes
 * on unpacking. A WrittenFile is created, filled through Data(), dated and passed to Add; batches
 * then move from m_writing to m_checking, and their files are named on the caller's thread, oldest
 * batch first. FinishAll must follow the last Add, or the files still held are never named.
 */
#include "zipops/extracted_batches.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "text/path_text.h"
#include "text/romsift_error.h"

WrittenFile::WrittenFile(std::string target, size_t entry, std::optional<std::time_t> modified)
    : m_pending(std::move(target)), m_entry(entry), m_modified(modified)
{
}

// Must come before Data() is used, as it settles which of the two files the other methods work on.
// The nameless file is made in the target's own folder, "." when the target has no folder part.
// Only EOPNOTSUPP leads to the temporary file; another error is returned as it is.
int WrittenFile::Create()
{
    const std::string folder = FolderPart(m_pending.Target());
    const int error = m_unnamed.CreateUnnamed(folder.empty() ? "." : folder);
    m_named = error == EOPNOTSUPP;
    return m_named ? m_pending.Create() : error;
}

void WrittenFile::SetDate(ZipComponent& component)
{
    if (m_modified) component.SetDate(Data(), m_pending.Target(), *m_modified);
}

WrittenFileCheck WrittenFile::Check(CrcBuffer& buffer)
{
    WrittenFileCheck check;
    check.flushError = Data().Sync();
    if (check.flushError == 0) check.crc = FileCrc32Number(WrittenPath(), &buffer);
    return check;
}

bool WrittenFile::Name(ZipComponent& component, const std::string& archivePath,
                       const ZipEntryInfo& entry, const WrittenFileCheck& check)
{
    const std::string& target = m_pending.Target();
    const auto notWritten = [&](int error) {
        return component.NotExtracted(archivePath, entry,
                                      WithFileError("unable to write to " + target, error));
    };
    // Looked at first: after a failed flush the CRC was never read, and the comparison below would
    // report a CRC error instead.
    if (check.flushError) return notWritten(check.flushError);
    // Read back from the disk before it takes its name: the archive may go once every file is
    // out, so each must be known whole where it now lies.
    if (check.crc != entry.crc) {
        // Also reached when the file could not be read back, since an empty optional equals no
        // CRC.
        component.CrcError(archivePath, entry.name);
        return false;
    }
    const bool replace = component.extractMode == ExtractMode::Overwrite;
    if (const int error =
            m_named ? m_pending.Commit(replace) : NameUnnamedFile(m_unnamed, target, replace))
        return notWritten(error);
    return true;
}

std::string WrittenFile::WrittenPath() const
{
    return m_named ? m_pending.TempPath() : m_unnamed.PathToOpenAgain();
}

ExtractedBatches::ExtractedBatches(ZipComponent& component, const std::string& archivePath,
                                   ExtractResult& result)
    : m_component(component), m_archivePath(archivePath), m_result(result)
{
}

bool ExtractedBatches::Takes(const std::string& target) const
{
    const auto takes = [&](const Batch& batch) {
        return std::any_of(batch.begin(), batch.end(),
                           [&](const auto& file) { return file->Target() == target; });
    };
    return takes(m_writing) || std::any_of(m_checking.begin(), m_checking.end(),
                                           [&](const auto& batch) { return takes(batch.files); });
}

void ExtractedBatches::Add(std::unique_ptr<WrittenFile> file)
{
    // Taken before the move empties `file`. The object itself stays where it is on the heap while
    // its pointer passes from batch to batch, so the job's reference holds.
    WrittenFile& added = *file;
    m_writing.push_back(std::move(file));
    // Nothing can go wrong that a flush would not find again.
    m_worker.Run([&added] { added.Data().StartWriting(); });
    if (added.Named())
        FinishAll();
    else if (m_writing.size() >= kFilesCheckedTogether)
        HandOver();
}

void ExtractedBatches::FinishAll()
{
    if (!m_writing.empty()) HandOver();
    while (!m_checking.empty()) NameOldest();
}

void ExtractedBatches::HandOver()
{
    const auto checked = [](const CheckedBatch& batch) {
        return batch.checks.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    // With 48 files being checked, a batch of 16 makes 64 and goes in without waiting; with 64 it
    // would make 80, so the oldest batch is waited for and named first.
    while (!m_checking.empty() &&
           (checked(m_checking.front()) || m_filesChecking + m_writing.size() > kFilesOpenAtOnce))
        NameOldest();
    m_filesChecking += m_writing.size();
    CheckedBatch& batch = m_checking.emplace_back(CheckedBatch{std::move(m_writing), {}});
    m_writing.clear();
    // The files are already in the deque here, so the job refers to their lasting place and not to
    // m_writing, which the caller fills again.
    batch.checks = m_worker.Run([this, &files = batch.files] { return Check(files, m_buffer); });
}

std::vector<WrittenFileCheck> ExtractedBatches::Check(const Batch& batch, CrcBuffer& buffer)
{
    std::vector<WrittenFileCheck> checks;
    checks.reserve(batch.size());
    for (const auto& file : batch) checks.push_back(file->Check(buffer));
    return checks;
}

void ExtractedBatches::NameOldest()
{
    CheckedBatch& batch = m_checking.front();
    const std::vector<WrittenFileCheck> checks = batch.checks.get();
    // The checks come in the order of the files, so the same index fits both. A file that fails is
    // left out of the result and the rest of its batch is still named.
    for (size_t i = 0; i < batch.files.size(); ++i) {
        WrittenFile& file = *batch.files[i];
        if (!file.Name(m_component, m_archivePath, m_result.entries[file.Entry()], checks[i]))
            continue;
        m_result.written.push_back(file.Target());
        ++m_result.extracted;
    }
    m_filesChecking -= batch.files.size();
    m_checking.pop_front();
}
