/*
 * Extracts or tests an archive by walking its entries once from front to back. OpenArchive first
 * lists the headers of a 7z or gzip file, and the walk then pairs its files with that list by
 * position and name to find the CRC each should have. Extraction writes each file as it is read
 * and hands it to the batches, which must be finished before the result is returned; testing reads
 * the same data and only compares CRCs. Problems of the whole archive end up in a message or in
 * the result.
 */
#include "zipops/archive_extraction.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "archive/archive_listing.h"
#include "archive/archive_walk.h"
#include "archive/byte_source.h"
#include "text/romsift_error.h"
#include "zip/crc32.h"
#include "zipops/entry_file_name.h"
#include "zipops/extracted_batches.h"

namespace {

constexpr size_t kDataBlock = 1u << 20;

// An archive opened for reading through, with the CRCs its header keeps for its files, in order.
struct OpenedArchive {
    std::vector<ZipDirectoryEntry> headerFiles;  // empty for a kind whose header keeps none
    std::string singleFileName;                  // for a gzip file, the name of its one file
    std::string problem;                         // why it cannot be read at all
};

// A RomsiftError becomes the problem text here, so callers have one field to check before they
// start the walk.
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
    // Relies on a gzip listing without a problem having an entry, and must run before the entries
    // are moved away below.
    if (kind == ArchiveKind::Gzip) opened.singleFileName = listing.entries.front().name;
    opened.headerFiles = std::move(listing.entries);
    return opened;
}

// The CRC the archive's header keeps for its n-th file, when it keeps one for that name.
std::optional<uint32_t> HeaderCrc(const OpenedArchive& opened, size_t n, const std::string& name)
{
    // Position alone is not enough: if the header lists a, b and the walk's second file is c,
    // there is no header CRC for it and the one computed from the data is used.
    if (n >= opened.headerFiles.size() || opened.headerFiles[n].name != name) return std::nullopt;
    return opened.headerFiles[n].crc;
}

// The index is the entry's place in the result, not in the archive: when `names` leaves out the
// first three files, the fourth gets index 0.
ZipEntryInfo EntryInfo(uint64_t index, const WalkedEntry& walked)
{
    ZipEntryInfo info;
    info.index = index;
    info.name = walked.name;
    info.symlink = walked.kind == WalkedEntry::Kind::Link;
    return info;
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
    ExtractedBatches batches(component, archivePath, result);
    size_t fileNumber = 0;
    WalkedEntry walked;
    const auto notExtracted = [&](const ZipEntryInfo& entry, const std::string& why) {
        return component.NotExtracted(archivePath, entry, why);
    };
    result.readable = true;
    while (walk.Next(walked)) {
        if (walked.kind == WalkedEntry::Kind::Folder) continue;
        const bool file = walked.kind == WalkedEntry::Kind::File;
        // Counted for each file before the name filter, so that a file nobody asked for still
        // moves the position on in the header's list.
        const std::optional<uint32_t> headerCrc =
            file ? HeaderCrc(opened, fileNumber++, walked.name) : std::nullopt;
        // An empty list of names asks for everything.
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
        // `taken` holds the names entries asked for, not the ones they were given. A second a.bin
        // in the archive is therefore refused, while an a.bin from elsewhere only makes
        // FreePathLike choose the target.
        if (component.extractMode == ExtractMode::NoOverwrite) {
            if (std::find(taken.begin(), taken.end(), target) != taken.end()) {
                notExtracted(entry, "an earlier entry has that name");
                continue;
            }
            taken.push_back(target);
            std::string free = files.FreePathLike(target);
            // When the batches claim the path found, they are finished first and the search is
            // repeated.
            if (batches.Takes(free)) {
                batches.FinishAll();
                free = files.FreePathLike(target);
            }
            target = std::move(free);
        }
        const bool written = files.Make({"unzip", archivePath, target, {target}, {}}, [&] {
            // The file carries its entry's position rather than a reference, since result.entries
            // can reallocate as later entries are added.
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
            // Checked before the missing CRC, so that a failed write is reported against this
            // entry and not taken for a problem of the archive.
            if (writeError != 0)
                return notExtracted(entry,
                                    WithFileError("unable to write to " + target, writeError));
            if (!crc) return false;  // the archive's problem, reported below
            if (!headerCrc) entry.crc = *crc;
            out->SetDate(component);
            batches.Add(std::move(out));
            return true;
        });
        // A file that fails for a reason of its own lets the loop go on to the next entry; only a
        // problem of the walk ends it.
        if (!written && !walk.Problem().empty()) break;
    }
    // Also reached after a walk that broke off, so files already handed over are still finished.
    batches.FinishAll();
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
        // The flag is false for a problem of the whole archive and true for a single entry whose
        // CRC differs.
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
        // Without a header CRC the computed one is compared with itself, so the file passes once
        // its data has been read to the end. With a header CRC of 0x10 and data giving 0x11, it is
        // listed as a problem.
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
