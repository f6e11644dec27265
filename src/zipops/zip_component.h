#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "app/session.h"
#include "host/host.h"
#include "platform/file_changes.h"
#include "platform/worker_threads.h"
#include "zipops/new_zip.h"
#include "zipops/zip_reader.h"
#include "zipops/zip_tester.h"

// What extraction does with an existing file (the component's extract options; testing, which
// writes nothing, is StartTest and FinishTest).
enum class ExtractMode {
    Overwrite,    // write into the extraction folder, replacing a file of the same name
    NoOverwrite,  // never replace: an entry whose name is taken gets the free name, "_" inserted
};

struct ExtractResult {
    bool readable = false;              // the zip's directory could be read
    std::vector<ZipEntryInfo> entries;  // its file entries (folders left out)
    int extracted = 0;                  // entries written (or tested) whole with the right CRC
    std::vector<std::string> written;   // the files written, in entry order
};

// A file for AddFiles: where it is, the name to store it under and, when it takes the place of
// an entry, that entry's stored name.
struct AddedFile {
    std::string path;
    std::string storedName;
    std::string replaces;
};

// The program's zip component: the settings the operations give it, and the two events through
// which it tells the user of problems: an error box captioned "Zip error" with a log line.
// Reading, extracting and testing go through libzip, with deflate entries inflated by
// libdeflate; new one-rom zips are written by our own writer (new_zip.h).
class ZipComponent final {
public:
    ZipComponent(Session& session, Host& host);

    int level = 1;              // 1, 3, 6 or 9
    bool addMove = true;        // added files are removed from the disk once the zip holds them
    std::string extractFolder;  // ends with the separator
    ExtractMode extractMode = ExtractMode::Overwrite;

    // The stored name of the zip's first file entry with one of the format's extensions, the rom
    // the scan lists for it; empty when it has none. A zip that cannot be read is reported.
    std::string WantedEntry(const std::string& zipPath, const std::string& extensionText);

    // Extracts the named entries (every file entry when `names` is empty). The files are made,
    // and their free names chosen, through `files` (so a dry run plans them as "unzip" lines).
    // An archive of another kind (ArchiveKindOf) is extracted through libarchive
    // (archive_extraction.h); so is one tested.
    ExtractResult ExtractFiles(FileChanges& files, const std::string& zipPath,
                               const std::vector<std::string>& names = {});

    // Starts testing a zip on a worker thread; FinishTest, on the calling thread, reports its
    // problems and gives what ExtractFiles in test mode gives.
    std::future<ZipTestResult> StartTest(const std::string& zipPath) const;
    ExtractResult FinishTest(const ZipTestResult& test);

    // Starts packing a file into a new zip of its own on a worker thread, at the level.
    std::future<NewZipResult> StartNewZip(const std::string& filePath,
                                          const std::string& zipPath) const;
    // Back on the calling thread: reports a failure or, with addMove, removes the packed file
    // (when it cannot be removed, the new zip goes instead and that is reported). Whether the
    // file now lives in the zip.
    bool FinishNewZip(const NewZipResult& result, const std::string& filePath,
                      const std::string& zipPath);

    // Adds the files to an existing zip at the level, each in the place of the entry it
    // replaces, or at the end. A stored name that another entry has already gets "_" inserted
    // before its extension until it is free: no entry is ever lost to a name. The new zip is
    // made in a private folder in the temporary folder, copied beside the old one, flushed and
    // tested, and then replaces it in one rename; on any failure the zip stays byte for byte as
    // it was. With addMove the files are then removed.
    bool AddFiles(const std::string& zipPath, const std::vector<AddedFile>& files);

    // The events: an error box captioned "Zip error" and "Zip error - ..." in the log. A CRC
    // error names the entry and its zip.
    void Message(const std::string& message);
    // Gives an extracted file (not yet under its name, target) the date its archive stores; a
    // file whole but for its date is no failure: the log notes it.
    void SetDate(WriteOnlyFile& file, const std::string& target, std::time_t date);
    void CrcError(const std::string& zipPath, const std::string& forFile);
    // Reports an entry left in its archive, and why; false.
    bool NotExtracted(const std::string& zipPath, const ZipEntryInfo& entry,
                      const std::string& why);

private:
    bool ExtractEntry(FileChanges& files, const std::string& zipPath, ZipReader& reader,
                      const ZipEntryInfo& entry, std::vector<std::string>& taken,
                      ExtractResult& result);
    bool WriteEntry(const std::string& zipPath, ZipReader& reader, const ZipEntryInfo& entry,
                    const std::string& target);

    Session& m_session;
    Host& m_host;
    // Zips are written and tested two at a time, as the machines we aim at have two cores.
    mutable WorkerThreads m_workers{2};
};

// The extraction folder the component starts with: the system's temporary folder.
std::string DefaultExtractionFolder();
