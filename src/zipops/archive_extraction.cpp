#include "zipops/archive_extraction.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>

#include "archive/archive_listing.h"
#include "archive/archive_walk.h"
#include "archive/byte_source.h"
#include "platform/pending_file.h"
#include "platform/platform.h"
#include "scan/file_crc32.h"
#include "text/path_text.h"
#include "text/romsift_error.h"
#include "zip/crc32.h"
#include "zipops/entry_file_name.h"

namespace {

constexpr size_t kDataBlock = 1u << 20;

// An archive opened for reading through, with the CRCs its header keeps for its files, in order.
struct OpenedArchive {
    std::vector<ZipDirectoryEntry> headerFiles;  // empty for a kind whose header keeps none
    std::string singleFileName;                  // for a gzip file, the name of its one file
    std::string problem;                         // why it cannot be read at all
};

OpenedArchive OpenArchive(const std::string& path)
{
    OpenedArchive opened;
    const ArchiveKind kind = ArchiveKindOf(path);
    ArchiveListing listing;
    try {
        // Also where the header keeps no CRC, the file layer's error for a file that cannot be
        // opened.
        if (kind != ArchiveKind::SevenZip && kind != ArchiveKind::Gzip) {
            FileByteSource{path};
            return opened;
        }
        listing = ListArchive(path);
    } catch (const RomsiftError& error) {
        opened.problem = error.what();
        return opened;
    }
    if (!listing.problem.empty()) {
        opened.problem = std::move(listing.problem);
        return opened;
    }
    if (kind == ArchiveKind::Gzip) opened.singleFileName = listing.entries.front().name;
    opened.headerFiles = std::move(listing.entries);
    return opened;
}

// The CRC the archive's header keeps for its n-th file, when it keeps one for that name.
std::optional<uint32_t> HeaderCrc(const OpenedArchive& opened, size_t n, const std::string& name)
{
    if (n >= opened.headerFiles.size() || opened.headerFiles[n].name != name) return std::nullopt;
    return opened.headerFiles[n].crc;
}

ZipEntryInfo EntryInfo(uint64_t index, const WalkedEntry& walked)
{
    ZipEntryInfo info;
    info.index = index;
    info.name = walked.name;
    info.symlink = walked.kind == WalkedEntry::Kind::Link;
    return info;
}

// An extracted file written out, not yet flushed nor named. Where the file system can make one it
// is a file without a name, so a stop leaves nothing of it; elsewhere a PendingFile.
class WrittenFile final {
public:
    WrittenFile(std::string target, size_t entry, std::optional<std::time_t> modified)
        : m_pending(std::move(target)), m_entry(entry), m_modified(modified)
    {
    }

    int Create()
    {
        const std::string folder = FolderPart(m_pending.Target());
        const int error = m_unnamed.CreateUnnamed(folder.empty() ? "." : folder);
        m_named = error == EOPNOTSUPP;
        return m_named ? m_pending.Create() : error;
    }
    bool Named() const { return m_named; }
    WriteOnlyFile& Data() { return m_named ? m_pending.File() : m_unnamed; }

    // Once the data is written: gives the file the archive's date, which the flush then writes
    // with the data (one flush, the date never changed after it), and has the disk start.
    void StartWriting(ZipComponent& component)
    {
        if (m_modified) component.SetDate(WrittenPath(), m_pending.Target(), *m_modified);
        Data().StartWriting();
    }

    // Flushes the file, reads it back and gives it its name; false after reporting why not.
    bool Finish(ZipComponent& component, const std::string& archivePath, const ZipEntryInfo& entry)
    {
        const std::string& target = m_pending.Target();
        const auto notWritten = [&](int error) {
            return component.NotExtracted(archivePath, entry,
                                          WithFileError("unable to write to " + target, error));
        };
        if (const int error = Data().Sync()) return notWritten(error);
        // Read back from the disk before it takes its name: the archive may go once every
        // file is out, so each must be known whole where it now lies.
        if (FileCrc32(WrittenPath()) != CrcText(entry.crc)) {
            component.CrcError(archivePath, entry.name);
            return false;
        }
        const bool replace = component.extractMode == ExtractMode::Overwrite;
        if (const int error =
                m_named ? m_pending.Commit(replace) : NameUnnamedFile(m_unnamed, target, replace))
            return notWritten(error);
        return true;
    }

    const std::string& Target() const { return m_pending.Target(); }
    size_t Entry() const { return m_entry; }

private:
    std::string WrittenPath() const
    {
        return m_named ? m_pending.TempPath() : m_unnamed.PathToOpenAgain();
    }

    PendingFile m_pending;
    WriteOnlyFile m_unnamed;
    bool m_named = false;
    size_t m_entry;
    std::optional<std::time_t> m_modified;
};

// Files written one after another, the disk writing them meanwhile, flushed and named together:
// one wait for the disk for the batch, not one for each file. Each stays open until named, so
// a batch holds a bounded number of them; a file that has a temporary name is named at once, so
// at most one temporary file is on the disk at a time.
class WrittenBatch final {
public:
    void Add(std::unique_ptr<WrittenFile> file) { m_files.push_back(std::move(file)); }
    bool Full() const { return m_files.size() >= kFilesNamedTogether || m_files.back()->Named(); }
    bool Takes(const std::string& target) const
    {
        return std::any_of(m_files.begin(), m_files.end(),
                           [&](const auto& file) { return file->Target() == target; });
    }

    // Names the files in the order they were written, counting those named in `result`.
    void Finish(ZipComponent& component, const std::string& archivePath, ExtractResult& result)
    {
        for (const auto& file : m_files) {
            if (!file->Finish(component, archivePath, result.entries[file->Entry()])) continue;
            result.written.push_back(file->Target());
            ++result.extracted;
        }
        m_files.clear();
    }

private:
    static constexpr size_t kFilesNamedTogether = 64;
    std::vector<std::unique_ptr<WrittenFile>> m_files;
};

}  // namespace

ExtractResult ExtractArchiveFiles(ZipComponent& component, FileChanges& files,
                                  const std::string& archivePath,
                                  const std::vector<std::string>& names)
{
    ExtractResult result;
    const OpenedArchive opened = OpenArchive(archivePath);
    if (!opened.problem.empty()) {
        component.Message(archivePath + ": " + opened.problem);
        return result;
    }
    ArchiveWalk walk(archivePath, opened.singleFileName);
    std::vector<char> buffer(kDataBlock);
    std::vector<std::string> taken;
    WrittenBatch batch;
    size_t fileNumber = 0;
    WalkedEntry walked;
    const auto notExtracted = [&](const ZipEntryInfo& entry, const std::string& why) {
        return component.NotExtracted(archivePath, entry, why);
    };
    result.readable = true;
    while (walk.Next(walked)) {
        if (walked.kind == WalkedEntry::Kind::Folder) continue;
        const bool file = walked.kind == WalkedEntry::Kind::File;
        const std::optional<uint32_t> headerCrc =
            file ? HeaderCrc(opened, fileNumber++, walked.name) : std::nullopt;
        if (!names.empty() && std::find(names.begin(), names.end(), walked.name) == names.end())
            continue;
        result.entries.push_back(EntryInfo(result.entries.size(), walked));
        ZipEntryInfo& entry = result.entries.back();
        if (headerCrc) entry.crc = *headerCrc;
        const std::string name = EntryFileName(walked.name);
        if (name.empty()) {
            notExtracted(entry, "the name leads out of the folder or names no file");
            continue;
        }
        if (!file) {
            notExtracted(entry, entry.symlink ? "it is a link" : "it is no file");
            continue;
        }
        std::string target = component.extractFolder + name;
        if (component.extractMode == ExtractMode::NoOverwrite) {
            if (std::find(taken.begin(), taken.end(), target) != taken.end()) {
                notExtracted(entry, "an earlier entry has that name");
                continue;
            }
            taken.push_back(target);
            std::string free = files.FreePathLike(target);
            // A name a file of the batch is to take is free on the disk until the batch is done.
            if (batch.Takes(free)) {
                batch.Finish(component, archivePath, result);
                free = files.FreePathLike(target);
            }
            target = std::move(free);
        }
        const bool written = files.Make({"unzip", archivePath, target, {target}, {}}, [&] {
            auto out =
                std::make_unique<WrittenFile>(target, result.entries.size() - 1, walked.modified);
            if (const int error = out->Create())
                return notExtracted(entry, WithFileError("cannot create file " + target, error));
            int writeError = 0;
            const auto crc =
                ReadEntryData(walk, buffer, entry.size, [&](const char* data, size_t size) {
                    writeError = out->Data().Write(data, size);
                    return writeError == 0;
                });
            if (writeError != 0)
                return notExtracted(entry,
                                    WithFileError("unable to write to " + target, writeError));
            if (!crc) return false;  // the archive's problem, reported below
            if (!headerCrc) entry.crc = *crc;
            out->StartWriting(component);
            batch.Add(std::move(out));
            if (batch.Full()) batch.Finish(component, archivePath, result);
            return true;
        });
        if (!written && !walk.Problem().empty()) break;
    }
    batch.Finish(component, archivePath, result);
    if (!walk.Problem().empty()) {
        // Files after the problem are never seen: the archive was not read through.
        component.Message(archivePath + ": " + walk.Problem());
        result.readable = false;
    }
    return result;
}

ZipTestResult TestArchiveFile(const std::string& archivePath)
{
    ZipTestResult result;
    result.zipPath = archivePath;
    const OpenedArchive opened = OpenArchive(archivePath);
    if (!opened.problem.empty()) {
        result.problems.push_back({false, archivePath + ": " + opened.problem});
        return result;
    }
    result.readable = true;
    ArchiveWalk walk(archivePath, opened.singleFileName);
    std::vector<char> buffer(kDataBlock);
    WalkedEntry walked;
    size_t fileNumber = 0;
    while (walk.Next(walked)) {
        if (walked.kind != WalkedEntry::Kind::File) continue;
        const std::optional<uint32_t> headerCrc = HeaderCrc(opened, fileNumber++, walked.name);
        result.entries.push_back(EntryInfo(result.entries.size(), walked));
        ZipEntryInfo& entry = result.entries.back();
        const auto crc =
            ReadEntryData(walk, buffer, entry.size, [](const char*, size_t) { return true; });
        if (!crc) break;
        entry.crc = headerCrc.value_or(*crc);
        if (*crc == entry.crc)
            ++result.passed;
        else
            result.problems.push_back({true, entry.name});
    }
    if (!walk.Problem().empty())
        result.problems.push_back({false, archivePath + ": " + walk.Problem()});
    return result;
}
