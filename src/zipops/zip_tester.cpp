/*
 * Reads each file entry of a zip and sorts the outcome into passed, CRC error or other problem. A
 * zip that does not open returns at once with one problem and `readable` still false.
 */
#include "zipops/zip_tester.h"

ZipTestResult TestZipFile(const std::string& zipPath)
{
    ZipTestResult result;
    result.zipPath = zipPath;
    ZipReader reader(zipPath);
    if (!reader.IsOpen()) {
        result.problems.push_back({false, zipPath + ": " + reader.OpenError()});
        return result;
    }
    result.readable = true;
    for (const ZipEntryInfo& entry : reader.Entries()) {
        if (entry.folder) continue;
        result.entries.push_back(entry);
        // The callback drops the bytes; only the status of the read is used.
        const EntryReadResult read =
            reader.ReadEntry(entry, [](const char*, size_t) { return true; });
        if (read.status == EntryReadResult::Status::Ok)
            ++result.passed;
        else if (read.status == EntryReadResult::Status::CrcError)
            result.problems.push_back({true, entry.name});
        else
            result.problems.push_back({false, zipPath + ": " + entry.name + ": " + read.error});
    }
    return result;
}
