#include "zipops/new_zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/pending_file.h"
#include "platform/platform.h"
#include "platform/reused_bytes.h"
#include "scan/file_crc32.h"
#include "text/path_text.h"
#include "zip/crc32.h"
#include "zip/deflate_codec.h"
#include "zipops/zip_name_encoding.h"
#include "zipops/zip_reader.h"

namespace {

// Files up to this size are read whole and compressed in one libdeflate call, the fast path;
// larger ones are streamed by libzip, which also writes zip64 when they need it.
constexpr uint64_t kWholeFileLimit = 512ull << 20;

constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflate = 8;
constexpr uint16_t kVersionNeeded = 20;
// Made by Unix, version 3.0: external attributes hold the file's mode.
constexpr uint16_t kVersionMadeBy = (3 << 8) | 30;

void Put16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The fields local and central headers share, from "version needed" to "extra field length".
struct EntryFields {
    std::string name;
    uint16_t method = kMethodStored;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint16_t dosTime = 0;
    uint16_t dosDate = 0;
    uint32_t mode = 0;
};

void PutCommonFields(std::string& out, const EntryFields& entry)
{
    Put16(out, kVersionNeeded);
    Put16(out, FlagsForName(0, entry.name));
    Put16(out, entry.method);
    Put16(out, entry.dosTime);
    Put16(out, entry.dosDate);
    Put32(out, entry.crc);
    Put32(out, entry.compressedSize);
    Put32(out, entry.size);
    Put16(out, static_cast<uint32_t>(entry.name.size()));
    Put16(out, 0);  // extra field length
}

std::string LocalHeader(const EntryFields& entry)
{
    std::string out("PK\3\4", 4);
    PutCommonFields(out, entry);
    return out + entry.name;
}

// The central directory of the one entry and the end record.
std::string DirectoryAndEnd(const EntryFields& entry, uint32_t directoryOffset)
{
    std::string out("PK\1\2", 4);
    Put16(out, kVersionMadeBy);
    PutCommonFields(out, entry);
    Put16(out, 0);  // comment length
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, entry.mode << 16);
    Put32(out, 0);  // local header offset
    out += entry.name;
    const auto directorySize = static_cast<uint32_t>(out.size());
    out.append("PK\5\6", 4);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, directorySize);
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

// The modification time in the MS-DOS form zips keep, local time, 1980 at the earliest.
void SetDosTime(EntryFields& entry, std::time_t modified)
{
    std::tm local = LocalTime(modified);
    if (local.tm_year < 80) {
        local = std::tm{};
        local.tm_mday = 1;
        local.tm_year = 80;
    }
    entry.dosTime =
        static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    entry.dosDate = static_cast<uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) |
                                          local.tm_mday);
}

std::string WriteError(const std::string& path, int error)
{
    return WithFileError("Unable to write to " + path, error);
}

std::string CreateError(const std::string& path, int error)
{
    return WithFileError("Cannot create file " + path, error);
}

// Our own writer: local header, data, central header, end record, laid out in one buffer to be
// written at once. The data is compressed straight into its place after the header.
void LayOutWholeZip(const ReusedBytes& data, EntryFields entry, int level,
                    std::optional<ReusedBytes>& zip)
{
    // The headers' lengths depend only on the name.
    const size_t headerSize = LocalHeader(entry).size();
    const size_t trailerSize = DirectoryAndEnd(entry, 0).size();
    zip.emplace(headerSize + data.size() + trailerSize);
    char* stored = zip->data() + headerSize;
    // Output as large as the input would not be worth keeping: libdeflate then gives up early.
    size_t storedSize =
        data.size() > 1 ? DeflateInto(data.data(), data.size(), level, stored, data.size() - 1) : 0;
    entry.method = storedSize ? kMethodDeflate : kMethodStored;
    if (!storedSize) {
        std::copy_n(data.data(), data.size(), stored);
        storedSize = data.size();
    }
    entry.size = static_cast<uint32_t>(data.size());
    entry.compressedSize = static_cast<uint32_t>(storedSize);
    const std::string header = LocalHeader(entry);
    std::copy(header.begin(), header.end(), zip->data());
    const std::string trailer =
        DirectoryAndEnd(entry, static_cast<uint32_t>(headerSize + storedSize));
    std::copy(trailer.begin(), trailer.end(), stored + storedSize);
    zip->Shrink(headerSize + storedSize + trailer.size());
}

// libzip's writer for files too large to hold in memory.
std::string WriteStreamed(const std::string& filePath, const std::string& name,
                          PendingFile& pending, int level)
{
    if (const int error = pending.Close()) return WriteError(pending.Target(), error);
    int code = 0;
    zip_t* zip = zip_open(pending.TempPath().c_str(), ZIP_TRUNCATE, &code);
    if (!zip) return "Cannot create file " + pending.Target();
    zip_source_t* source = zip_source_file(zip, filePath.c_str(), 0, -1);
    zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_GUESS) : -1;
    if (index < 0) {
        if (source) zip_source_free(source);
    } else if (zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                        static_cast<zip_uint32_t>(level)) != 0) {
        index = -1;
    }
    if (index < 0 || zip_close(zip) != 0) {
        const std::string error = zip_error_strerror(zip_get_error(zip));
        zip_discard(zip);
        return error;
    }
    return {};
}

// Writes the laid-out zip as a file without a name beside zipPath, reads it back while the disk
// writes it, flushes it and only then gives it its name: two can be written at once, and a stop
// leaves nothing. Sets `done` unless the file system cannot make such a file.
std::string WriteUnnamed(const ReusedBytes& zip, const EntryFields& entry, uint64_t fileSize,
                         const std::string& zipPath, bool& done)
{
    WriteOnlyFile file;
    const std::string folder = FolderPart(zipPath);
    const int createError = file.CreateUnnamed(folder.empty() ? "." : folder);
    done = createError != EOPNOTSUPP;
    if (createError) return CreateError(zipPath, createError);
    if (const int error = file.Write(zip.data(), zip.size())) return WriteError(zipPath, error);
    // The disk writes while the zip is read back.
    file.StartWriting();
    std::string error =
        CheckSingleEntryZip(file.PathToOpenAgain(), entry.name, fileSize, entry.crc);
    if (error.empty()) {
        if (const int syncError = file.Sync()) error = WriteError(zipPath, syncError);
    }
    if (error.empty()) {
        if (const int linkError = file.Link(zipPath)) error = WriteError(zipPath, linkError);
    }
    if (const int closeError = file.Close(); closeError && error.empty()) {
        RemoveFile(zipPath);
        error = WriteError(zipPath, closeError);
    }
    return error;
}

// Writes the zip under a temporary name beside zipPath (libzip streams large files there by
// path), flushes it, reads it back and renames it. Only one such file stands on the disk at a
// time, so a stop leaves at most one temporary file behind.
std::string WriteThroughTempFile(const std::string& filePath, const std::optional<ReusedBytes>& zip,
                                 const EntryFields& entry, uint64_t fileSize,
                                 const std::string& zipPath, int level)
{
    static std::mutex writing;
    const std::lock_guard<std::mutex> oneAtATime(writing);
    PendingFile pending(zipPath);
    if (const int error = pending.Create()) return CreateError(zipPath, error);
    std::string error;
    if (!zip)
        error = WriteStreamed(filePath, entry.name, pending, level);
    else if (const int writeError = pending.File().Write(zip->data(), zip->size()))
        error = WriteError(zipPath, writeError);
    if (error.empty()) {
        if (const int flushError = pending.Flush()) error = WriteError(zipPath, flushError);
    }
    if (error.empty())
        error = CheckSingleEntryZip(pending.TempPath(), entry.name, fileSize, entry.crc);
    if (error.empty()) {
        if (const int commitError = pending.Commit(false)) error = WriteError(zipPath, commitError);
    }
    return error;
}

}  // namespace

std::string CheckSingleEntryZip(const std::string& zipPath, const std::string& name, uint64_t size,
                                uint32_t crc)
{
    ZipReader reader(zipPath);
    if (!reader.IsOpen()) return reader.OpenError();
    if (reader.Entries().size() != 1) return "The zip does not hold one entry";
    const ZipEntryInfo& entry = reader.Entries().front();
    if (entry.name != name || entry.size != size || entry.crc != crc)
        return "The zip does not hold the file";
    return reader.FirstProblem();
}

NewZipResult WriteNewZip(const std::string& filePath, const std::string& zipPath, int level)
{
    NewZipResult result;
    const auto fail = [&result](std::string error) {
        result.error = std::move(error);
        return result;
    };
    ReadOnlyFile file;
    struct stat info {};
    if (const int error = file.Open(filePath))
        return fail(WithFileError("Cannot open file " + filePath, error));
    if (::stat(filePath.c_str(), &info) != 0 || file.Size() < 0)
        return fail("Cannot open file " + filePath);
    result.fileSize = static_cast<uint64_t>(file.Size());
    EntryFields entry;
    entry.name = std::string(FileNamePart(filePath));
    entry.mode = S_IFREG | (info.st_mode & 07777);
    SetDosTime(entry, info.st_mtime);

    const bool whole = result.fileSize <= kWholeFileLimit;
    ReusedBytes data(whole ? result.fileSize : 0);
    std::optional<ReusedBytes> zip;
    if (whole) {
        if (file.ReadAt(data.data(), data.size(), 0) != static_cast<int64_t>(data.size()))
            return fail("Cannot read file " + filePath);
        entry.crc = Crc32Update(0, data.data(), data.size());
        LayOutWholeZip(data, entry, level, zip);
    } else {
        const auto crc = FileCrc32Number(filePath);
        if (!crc) return fail("Cannot read file " + filePath);
        entry.crc = *crc;
    }

    std::string error;
    bool unnamed = false;
    if (whole) error = WriteUnnamed(*zip, entry, result.fileSize, zipPath, unnamed);
    if (!unnamed)
        error = WriteThroughTempFile(filePath, zip, entry, result.fileSize, zipPath, level);
    if (!error.empty()) return fail(error);
    std::error_code sizeError;
    result.zipSize = std::filesystem::file_size(zipPath, sizeError);
    return result;
}
