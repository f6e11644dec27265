#include "zipops/archive_extraction.h"

#include <algorithm>
#include <optional>

#include "archive/archive_listing.h"
#include "archive/archive_walk.h"
#include "archive/byte_source.h"
#include "platform/pending_file.h"
#include "scan/file_crc32.h"
#include "text/path_text.h"
#include "text/romsift_error.h"
#include "zip/crc32.h"
#include "zipops/entry_file_name.h"

namespace {

constexpr size_t kDataBlock = 1u << 20;

std::string WithError(const std::string& text, int error)
{
    return text + " (" + FileErrorText(error) + ")";
}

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

// Reads the current file's data to its end, handing it on; its CRC and size, or none when the
// archive failed or `sink` gave up.
template <typename Sink>
std::optional<uint32_t> ReadFileData(ArchiveWalk& walk, std::vector<char>& buffer,
                                     ZipEntryInfo& info, Sink&& sink)
{
    uint32_t crc = 0;
    for (;;) {
        const int64_t got = walk.Read(buffer.data(), buffer.size());
        if (got < 0) return std::nullopt;
        if (got == 0) return crc;
        const auto size = static_cast<size_t>(got);
        crc = Crc32Update(crc, buffer.data(), size);
        info.size += size;
        if (!sink(buffer.data(), size)) return std::nullopt;
    }
}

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
    size_t fileNumber = 0;
    WalkedEntry walked;
    const auto notExtracted = [&](const ZipEntryInfo& entry, const std::string& why) {
        component.Message(archivePath + ": \"" + entry.name + "\" was not extracted: " + why);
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
            target = files.FreePathLike(target);
        }
        const bool written = files.Make({"unzip", archivePath, target, {target}, {}}, [&] {
            PendingFile pending(target);
            if (const int error = pending.Create()) {
                notExtracted(entry, WithError("cannot create file " + target, error));
                return false;
            }
            int writeError = 0;
            const auto crc = ReadFileData(walk, buffer, entry, [&](const char* data, size_t size) {
                writeError = pending.File().Write(data, size);
                return writeError == 0;
            });
            if (writeError != 0) {
                notExtracted(entry, WithError("unable to write to " + target, writeError));
                return false;
            }
            if (!crc) return false;  // the archive's problem, reported below
            if (!headerCrc) entry.crc = *crc;
            if (const int error = pending.Flush()) {
                notExtracted(entry, WithError("unable to write to " + target, error));
                return false;
            }
            // Read back from the disk before it takes its name: the archive may go once every
            // file is out, so each must be known whole where it now lies.
            if (FileCrc32(pending.TempPath()) != CrcText(entry.crc)) {
                component.CrcError(archivePath, entry.name);
                return false;
            }
            if (walked.modified) component.SetDate(pending.TempPath(), target, *walked.modified);
            if (const int error = pending.Commit(component.extractMode == ExtractMode::Overwrite)) {
                notExtracted(entry, WithError("unable to write to " + target, error));
                return false;
            }
            return true;
        });
        if (!written) {
            if (!walk.Problem().empty()) break;
            continue;
        }
        result.written.push_back(target);
        ++result.extracted;
    }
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
            ReadFileData(walk, buffer, entry, [](const char*, size_t) { return true; });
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
