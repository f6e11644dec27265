/*
 * Extracts, tests, creates and changes zips, and turns what goes wrong into an error box and a log
 * line. Extraction goes from ExtractFiles through ExtractEntry, which settles the target name, to
 * WriteEntry, which fills a pending file and names it only after checking it. Tests and new zips
 * come in pairs: a Start method runs the work on m_workers and returns a future, whose result goes
 * to the matching Finish method for reporting. AddFiles edits a private copy of the zip and puts
 * the result in the old one's place at the very end. The public settings (level, addMove,
 * extractFolder, extractMode) steer these paths and are read when a method runs.
 */
#include "zipops/zip_component.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "app/copy_removal.h"
#include "archive/archive_kind.h"
#include "platform/path_taken.h"
#include "platform/pending_file.h"
#include "platform/platform.h"
#include "platform/work_folder.h"
#include "scan/file_crc32.h"
#include "text/path_text.h"
#include "text/romsift_error.h"
#include "zip/crc32.h"
#include "zip/zip_view.h"
#include "zipops/archive_extraction.h"
#include "zipops/entry_file_name.h"

namespace {

// Adds the files to the zip at `path` with libzip, which rewrites it in place of itself and
// copies the entries it keeps without decompressing them. Empty, or what went wrong.
std::string AddWithLibzip(const std::string& path, const std::vector<AddedFile>& files, int level)
{
    int code = 0;
    // Flags of 0 open an existing zip for changes and create none if it is absent.
    zip_t* zip = zip_open(path.c_str(), 0, &code);
    if (!zip) {
        // No zip_t exists to ask for the error here, so the text is built from the code alone. It
        // is copied into a string before zip_error_fini releases what it points to.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return text;
    }
    // Every failure after the open leaves through here. The text is copied first because it
    // belongs to the zip, which zip_discard frees along with the pending changes; the file at
    // `path` stays as it was.
    const auto fail = [zip](const std::string& what) {
        const std::string text = what.empty() ? zip_error_strerror(zip_get_error(zip)) : what;
        zip_discard(zip);
        return text;
    };
    for (const AddedFile& file : files) {
        // Start 0 and length -1 mean the whole file. libzip reads the data no later than
        // zip_close, so the file must stay in place until then.
        zip_source_t* source = zip_source_file(zip, file.path.c_str(), 0, -1);
        if (!source) return fail({});
        zip_int64_t index = -1;
        if (!file.replaces.empty()) {
            // The raw flag compares the name with the bytes the zip stores, without converting the
            // encoding, so `replaces` must be the stored name exactly.
            index = zip_name_locate(zip, file.replaces.c_str(), ZIP_FL_ENC_RAW);
            if (index < 0 ||
                zip_file_replace(zip, static_cast<zip_uint64_t>(index), source, 0) != 0) {
                // A source belongs to the zip only once an add or replace has succeeded; until
                // then it must be freed here. After a successful replace, the failure paths below
                // must not free it.
                zip_source_free(source);
                return fail(index < 0 ? "No entry " + file.replaces : std::string());
            }
        }
        std::string name = file.storedName;
        // Looks for a name no other entry holds, counting files added earlier in this loop. With
        // "a.gba" and "a_.gba" both held by others, "a.gba" becomes "a_.gba" and then "a__.gba".
        // The entry being replaced (holder == index) does not count as a clash, so it can keep its
        // own name.
        for (;;) {
            const zip_int64_t holder = zip_name_locate(zip, name.c_str(), ZIP_FL_ENC_RAW);
            if (holder < 0 || holder == index) break;
            name = InsertBeforeExtension(name, "_");
        }
        // A negative index now means a new file, appended at the end. A replaced entry keeps its
        // position and is renamed only if its name changes.
        if (index < 0) {
            index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_GUESS);
            if (index < 0) {
                zip_source_free(source);
                return fail({});
            }
        } else if (name != file.replaces && zip_file_rename(zip, static_cast<zip_uint64_t>(index),
                                                            name.c_str(), ZIP_FL_ENC_GUESS) != 0) {
            return fail({});
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // The date is optional: if it cannot be read, the entry is added all the same.
        std::error_code timeError;
        const auto modified = std::filesystem::last_write_time(file.path, timeError);
        if (!timeError) {
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::file_clock::to_sys(modified).time_since_epoch());
            zip_file_set_mtime(zip, at, static_cast<time_t>(seconds.count()), 0);
        }
        if (zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level)) !=
            0)
            return fail({});
    }
    // The adds above are only noted; this call compresses the files and writes the zip. If it
    // fails the zip is still open, so it too must go through `fail` to be discarded.
    if (zip_close(zip) != 0) return fail({});
    return {};
}

}  // namespace

std::string DefaultExtractionFolder()
{
    // The error_code overload does not throw on a missing temporary folder but gives an empty
    // path.
    std::error_code error;
    return WithTrailingSeparator(std::filesystem::temp_directory_path(error).string());
}

// The level is copied from the options once, so changing the option later does not reach this
// component. The session and host are held by reference and must outlive it.
ZipComponent::ZipComponent(Session& session, Host& host)
    : level(session.options.zipCompression),
      extractFolder(DefaultExtractionFolder()),
      m_session(session),
      m_host(host)
{
}

void ZipComponent::Message(const std::string& message)
{
    m_host.messageBox(message, "Zip error", Host::Icon::Error, Host::Buttons::Ok);
    m_session.log.LogLineFmt("Zip error - %s", message);
}

void ZipComponent::SetDate(WriteOnlyFile& file, const std::string& target, std::time_t date)
{
    if (const int error = file.SetModifiedTime(date))
        m_session.log.LogLineFmt("   - the date of \"%s\" could not be set (%s)", target,
                                 FileErrorText(error));
}

void ZipComponent::CrcError(const std::string& zipPath, const std::string& forFile)
{
    // Zips are worked on a few ahead of the one the status line names: the zip is named here.
    m_host.messageBox("CRC error extracting " + forFile + " from " + zipPath, "Zip error",
                      Host::Icon::Error, Host::Buttons::Ok);
    m_session.log.LogLineFmt("Zip error - CRC error extracting \"%s\" from \"%s\"", forFile,
                             zipPath);
}

// Entries are tried in directory order and the first match wins. Both ways of returning an empty
// string have already told the user, so a caller need not report again.
std::string ZipComponent::WantedEntry(const std::string& zipPath, const std::string& extensionText)
{
    ZipReader reader(zipPath);
    if (!reader.IsOpen()) {
        Message(zipPath + ": " + reader.OpenError());
        return {};
    }
    for (const ZipEntryInfo& entry : reader.Entries())
        if (!entry.folder && IsWantedEntryName(entry.name, extensionText)) return entry.name;
    Message(zipPath + ": the zip holds no rom of this format");
    return {};
}

ExtractResult ZipComponent::ExtractFiles(FileChanges& files, const std::string& zipPath,
                                         const std::vector<std::string>& names)
{
    if (ArchiveKindOf(zipPath) != ArchiveKind::Zip)
        return ExtractArchiveFiles(*this, files, zipPath, names);
    ExtractResult result;
    ZipReader reader(zipPath);
    if (!reader.IsOpen()) {
        Message(zipPath + ": " + reader.OpenError());
        return result;
    }
    // Set as soon as the zip opens, whatever becomes of its entries: a caller finds failed entries
    // by comparing `extracted` with the size of `entries`. A requested name the zip lacks is in
    // neither and brings no message.
    result.readable = true;
    for (const ZipEntryInfo& entry : reader.Entries())
        if (!entry.folder &&
            (names.empty() || std::find(names.begin(), names.end(), entry.name) != names.end()))
            result.entries.push_back(entry);
    // Shared by all entries of this call, so that ExtractEntry can recognise a second entry of the
    // same name.
    std::vector<std::string> taken;
    for (const ZipEntryInfo& entry : result.entries)
        if (ExtractEntry(files, zipPath, reader, entry, taken, result)) ++result.extracted;
    return result;
}

bool ZipComponent::NotExtracted(const std::string& zipPath, const ZipEntryInfo& entry,
                                const std::string& why)
{
    Message(zipPath + ": \"" + entry.name + "\" was not extracted: " + why);
    return false;
}

bool ZipComponent::ExtractEntry(FileChanges& files, const std::string& zipPath, ZipReader& reader,
                                const ZipEntryInfo& entry, std::vector<std::string>& taken,
                                ExtractResult& result)
{
    const std::string name = EntryFileName(entry.name);
    const auto refuse = [&](const std::string& why) { return NotExtracted(zipPath, entry, why); };
    if (name.empty()) return refuse("the name leads out of the folder or names no file");
    if (entry.symlink) return refuse("it is a symbolic link");
    std::string target = extractFolder + name;
    // `taken` holds names as the entries ask for them, before a free one is chosen. If "x.gba"
    // occurs twice in the zip, the first may be written under a free name, while the second finds
    // "x.gba" in `taken` and is refused instead of getting yet another name. The name stays
    // claimed even if writing the first then fails.
    if (extractMode == ExtractMode::NoOverwrite) {
        if (std::find(taken.begin(), taken.end(), target) != taken.end())
            return refuse("an earlier entry has that name");
        taken.push_back(target);
        target = files.FreePathLike(target);
    }
    if (!files.Make({"unzip", zipPath, target, {target}, {}},
                    [&] { return WriteEntry(zipPath, reader, entry, target); }))
        return false;
    result.written.push_back(target);
    return true;
}

bool ZipComponent::WriteEntry(const std::string& zipPath, ZipReader& reader,
                              const ZipEntryInfo& entry, const std::string& target)
{
    const auto refuse = [&](const std::string& why) { return NotExtracted(zipPath, entry, why); };
    PendingFile pending(target);
    if (const int error = pending.Create())
        return refuse(WithFileError("cannot create file " + target, error));
    // The sink can only answer true or false, and ReadEntry then returns Failed with no text. The
    // error number is kept here and tested before read.status, or the user would get a message
    // without a reason.
    int writeError = 0;
    const EntryReadResult read = reader.ReadEntry(entry, [&](const char* data, size_t size) {
        writeError = pending.File().Write(data, size);
        return writeError == 0;
    });
    if (writeError != 0) return refuse(WithFileError("unable to write to " + target, writeError));
    // A streamed entry's CRC is known only after its pieces have been written, so the pending file
    // may hold bad data by now. Returning before Commit keeps it from becoming `target`.
    if (read.status == EntryReadResult::Status::CrcError) {
        CrcError(zipPath, entry.name);
        return false;
    }
    if (read.status == EntryReadResult::Status::Failed) {
        Message(zipPath + ": " + entry.name + ": " + read.error);
        return false;
    }
    // The file is read back from the disk before it takes its name: its zip may be deleted once
    // every entry is out, so each must be known whole where it now lies.
    if (const int error = pending.Flush())
        return refuse(WithFileError("unable to write to " + target, error));
    if (FileCrc32(pending.TempPath()) != CrcText(entry.crc)) {
        CrcError(zipPath, entry.name);
        return false;
    }
    // A file whole but for its date is no failure: the log notes it.
    if (const auto modified = reader.ModifiedTime(entry))
        SetDate(pending.File(), target, *modified);
    // Replacing is allowed only in Overwrite mode: a free name was chosen before the entry was
    // read and may have been taken since.
    if (const int error = pending.Commit(extractMode == ExtractMode::Overwrite))
        return refuse(WithFileError("unable to write to " + target, error));
    return true;
}

std::future<ZipTestResult> ZipComponent::StartTest(const std::string& zipPath) const
{
    // The job captures a copy of the path and not `this`, so it touches no settings and shows no
    // box on the worker thread. An exception becomes an ordinary problem whose text names the zip
    // itself, for FinishTest to report.
    return m_workers.Run([zipPath] {
        try {
            if (ArchiveKindOf(zipPath) != ArchiveKind::Zip) return TestArchiveFile(zipPath);
            return TestZipFile(zipPath);
        } catch (const std::exception& error) {  // memory, most likely
            ZipTestResult failed;
            failed.problems.push_back({false, zipPath + ": " + error.what()});
            return failed;
        }
    });
}

ExtractResult ZipComponent::FinishTest(const ZipTestResult& test)
{
    for (const ZipProblem& problem : test.problems) {
        if (problem.crcError)
            CrcError(test.zipPath, problem.text);
        else
            Message(problem.text);
    }
    // `written` stays empty, as a test makes no files.
    ExtractResult result;
    result.readable = test.readable;
    result.entries = test.entries;
    result.extracted = test.passed;
    return result;
}

std::future<NewZipResult> ZipComponent::StartNewZip(const std::string& filePath,
                                                    const std::string& zipPath) const
{
    // The level is copied when the job is queued, so changing it while jobs wait does not affect
    // them.
    return m_workers.Run([filePath, zipPath, level = level] {
        try {
            return WriteNewZip(filePath, zipPath, level);
        } catch (const std::exception& error) {  // memory, most likely: the file is untouched
            NewZipResult failed;
            failed.error = error.what();
            return failed;
        }
    });
}

namespace {

// Whether the zip on the disk holds one entry alone, of the CRC.
bool ZipHoldsOnly(const std::string& zipPath, const std::string& crc)
{
    try {
        const std::vector<ZipDirectoryEntry> entries = ZipDirectory(zipPath);
        // Name and size are not compared. A second entry makes this false even if one of the two
        // has the CRC.
        return entries.size() == 1 && CrcText(entries[0].crc) == crc;
    } catch (const RomsiftError&) {
        return false;
    }
}

}  // namespace

bool ZipComponent::FinishNewZip(const NewZipResult& result, const std::string& filePath,
                                const std::string& zipPath)
{
    if (!result.error.empty()) {
        Message(result.error);
        return false;
    }
    if (!addMove) return true;
    // The file goes only while the zip, read from the disk once the file is set aside, holds it.
    std::string why;
    // The check gets the path where the file was set aside and computes its CRC afresh, so a file
    // changed since it was packed does not match and is kept. An empty string from the check
    // allows the removal.
    const int error = RemoveCopy(
        filePath, true,
        [&](const std::string& setAside) {
            return ZipHoldsOnly(zipPath, FileCrc32(setAside))
                       ? std::string()
                       : "the zip " + zipPath + " does not hold it";
        },
        why);
    // A file someone else removed meanwhile leaves the zip as the only copy: it stays.
    if (error == 0 || error == ENOENT) return true;
    // The file stays where it was: a second copy in a zip beside it would only be a duplicate.
    if (PathTaken(filePath)) RemoveFile(zipPath);
    // The zip was removed only if something is still at filePath; otherwise it stays. False
    // therefore does not prove that the zip is gone.
    Message("Cannot delete " + filePath + " (" + why + ")");
    return false;
}

bool ZipComponent::AddFiles(const std::string& zipPath, const std::vector<AddedFile>& files)
{
    // libzip writes the zip it changes under a temporary name of its own and renames that over
    // it. It changes a copy in a private folder, so that a stop leaves nothing of libzip's beside
    // the user's zip; the result comes back as one checked copy renamed over the zip.
    const std::string workParent = DefaultExtractionFolder();
    const WorkFolder work(workParent);
    const std::string edited = work.Path() + "edited.zip";
    // Carries the first failure through the steps below: each runs only while it is empty, and the
    // one report comes at the end.
    std::string error;
    if (work.Path().empty()) {
        error = "Cannot create a folder in " + workParent;
    } else {
        std::error_code copyError;
        std::filesystem::copy_file(zipPath, edited, copyError);
        if (copyError) error = WithFileError("Cannot read " + zipPath, copyError.value());
    }
    if (error.empty()) error = AddWithLibzip(edited, files, level);
    PendingFile pending(zipPath);
    if (error.empty()) {
        if (const int created = pending.Create())
            error = WithFileError("Cannot create file " + pending.Target() + ".tmp", created);
        else if (const int copied = pending.CopyFrom(edited))
            error = WithFileError("Unable to write to " + pending.TempPath(), copied);
    }
    if (error.empty()) {
        if (const int flushed = pending.Flush())
            error = WithFileError("Unable to write to " + pending.TempPath(), flushed);
    }
    if (error.empty()) {
        // Reads every file entry, the kept ones included. An entry that was already damaged, or is
        // encrypted, and is not being replaced therefore makes the whole add fail. The reader
        // closes at the end of this block, before Commit renames the file.
        ZipReader check(pending.TempPath());
        error = check.FirstProblem();
    }
    if (error.empty()) {
        std::error_code ignored;
        // The new file takes over the old zip's permissions before the rename, while the old zip
        // can still be asked. Failing to carry them over does not stop the add.
        const auto permissions = std::filesystem::status(zipPath, ignored).permissions();
        if (!ignored) std::filesystem::permissions(pending.TempPath(), permissions, ignored);
        if (const int committed = pending.Commit(true))
            error = WithFileError("Unable to write to " + zipPath, committed);
    }
    if (!error.empty()) {
        Message(zipPath + ": " + error);
        return false;
    }
    // Reached only after Commit has succeeded, so no source file is removed before the zip holds
    // it.
    if (addMove)
        for (const AddedFile& file : files) RemoveFile(file.path);
    return true;
}
