#include "zipops/zip_reader.h"

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <memory>

#include "platform/platform.h"
#include "platform/reused_bytes.h"
#include "zip/crc32.h"
#include "zip/deflate_codec.h"

namespace {

// Deflate entries up to this size are read raw and inflated in one call by libdeflate, which the
// benchmark shows is about twice as fast as libzip's zlib stream; larger ones and every other
// method stream through libzip in pieces, so a size claimed by the directory never decides how
// much memory is taken.
constexpr uint64_t kWholeEntryLimit = 256ull << 20;
// Deflate makes at most about 1032 bytes of one: a directory that claims more for an entry lies,
// and its entry is streamed, so that the claim takes no memory.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr size_t kStreamPiece = 1 << 20;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileClose>;

std::string ErrorText(zip_error_t* error)
{
    return zip_error_strerror(error);
}

bool IsFolderName(const std::string& name)
{
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

constexpr zip_uint16_t kExtendedTimestampId = 0x5455;
constexpr zip_uint8_t kTimestampHasModified = 1;
// DOS dates count from 1980; libzip turns a zero date into a day of 1979.
constexpr int kFirstDosYear = 80;

// The extended timestamp field holds a flags byte and then, when its bit 0 is set, the
// modification time as signed 32-bit seconds since 1970 (UTC); the other times may follow.
std::optional<std::time_t> ExtendedTimestamp(zip_t* zip, zip_uint64_t index, zip_flags_t where)
{
    zip_uint16_t length = 0;
    const zip_uint8_t* field =
        zip_file_extra_field_get_by_id(zip, index, kExtendedTimestampId, 0, &length, where);
    if (!field || length < 5 || !(field[0] & kTimestampHasModified)) return std::nullopt;
    const uint32_t seconds = field[1] | field[2] << 8 | field[3] << 16 | uint32_t{field[4]} << 24;
    return static_cast<std::time_t>(static_cast<int32_t>(seconds));
}

}  // namespace

ZipReader::ZipReader(const std::string& path)
{
    // libzip says "No such file" for a folder; the file layer's text is plainer for both.
    ReadOnlyFile probe;
    if (const int error = probe.Open(path)) {
        m_openError = FileErrorText(error);
        return;
    }
    m_fileSize = probe.Size() < 0 ? 0 : static_cast<uint64_t>(probe.Size());
    int code = 0;
    // Without ZIP_CHECKCONS: it refuses a zip holding two entries of one name, which extraction
    // has its own rule for; damage it would find shows when the entries are read.
    m_zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!m_zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_openError = ErrorText(&error);
        zip_error_fini(&error);
        return;
    }
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (zip_stat_index(m_zip, index, ZIP_FL_ENC_RAW, &stat) != 0) continue;
        ZipEntryInfo entry;
        entry.index = index;
        entry.name = stat.name ? stat.name : "";
        entry.size = stat.size;
        entry.compressedSize = stat.comp_size;
        entry.crc = stat.crc;
        entry.method = stat.comp_method;
        entry.encrypted = stat.encryption_method != ZIP_EM_NONE;
        entry.folder = IsFolderName(entry.name);
        if ((stat.valid & ZIP_STAT_MTIME) && LocalTime(stat.mtime).tm_year >= kFirstDosYear)
            entry.dosTime = stat.mtime;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(m_zip, index, 0, &system, &attributes) == 0)
            entry.symlink = system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
        m_entries.push_back(std::move(entry));
    }
}

ZipReader::~ZipReader()
{
    if (m_zip) zip_discard(m_zip);
}

std::string ZipReader::LastError()
{
    return ErrorText(zip_get_error(m_zip));
}

EntryReadResult ZipReader::ReadEntry(const ZipEntryInfo& entry, const Sink& sink)
{
    if (entry.encrypted) return {EntryReadResult::Status::Failed, "Encrypted entry"};
    if (entry.method == ZIP_CM_DEFLATE && entry.size <= kWholeEntryLimit &&
        entry.compressedSize <= kWholeEntryLimit && entry.compressedSize <= m_fileSize &&
        entry.size <= (entry.compressedSize + 1) * kMaxDeflateRatio)
        return ReadWhole(entry, sink);
    return ReadStreamed(entry, sink);
}

EntryReadResult ZipReader::ReadWhole(const ZipEntryInfo& entry, const Sink& sink)
{
    ZipFilePtr file(zip_fopen_index(m_zip, entry.index, ZIP_FL_COMPRESSED));
    if (!file) return {EntryReadResult::Status::Failed, LastError()};
    ReusedBytes raw(entry.compressedSize);
    if (zip_fread(file.get(), raw.data(), raw.size()) != static_cast<zip_int64_t>(raw.size()))
        return {EntryReadResult::Status::Failed, ErrorText(zip_file_get_error(file.get()))};
    ReusedBytes data(entry.size);
    if (!InflateBuffer(raw.data(), raw.size(), data.data(), data.size()))
        return {EntryReadResult::Status::Failed, "Damaged compressed data"};
    if (Crc32Update(0, data.data(), data.size()) != entry.crc)
        return {EntryReadResult::Status::CrcError, {}};
    if (!sink(data.data(), data.size())) return {EntryReadResult::Status::Failed, {}};
    return {};
}

EntryReadResult ZipReader::ReadStreamed(const ZipEntryInfo& entry, const Sink& sink)
{
    ZipFilePtr file(zip_fopen_index(m_zip, entry.index, 0));
    if (!file) return {EntryReadResult::Status::Failed, LastError()};
    std::string piece(kStreamPiece, '\0');
    uint32_t crc = 0;
    uint64_t total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), piece.data(), piece.size());
        if (got < 0) {
            zip_error_t* error = zip_file_get_error(file.get());
            if (zip_error_code_zip(error) == ZIP_ER_CRC)
                return {EntryReadResult::Status::CrcError, {}};
            return {EntryReadResult::Status::Failed, ErrorText(error)};
        }
        if (got == 0) break;
        crc = Crc32Update(crc, piece.data(), static_cast<size_t>(got));
        total += static_cast<uint64_t>(got);
        if (!sink(piece.data(), static_cast<size_t>(got)))
            return {EntryReadResult::Status::Failed, {}};
    }
    if (total != entry.size) return {EntryReadResult::Status::Failed, "Entry size does not match"};
    if (crc != entry.crc) return {EntryReadResult::Status::CrcError, {}};
    return {};
}

std::optional<std::time_t> ZipReader::ModifiedTime(const ZipEntryInfo& entry)
{
    if (const auto central = ExtendedTimestamp(m_zip, entry.index, ZIP_FL_CENTRAL)) return central;
    if (const auto local = ExtendedTimestamp(m_zip, entry.index, ZIP_FL_LOCAL)) return local;
    return entry.dosTime;
}

std::string ZipReader::FirstProblem()
{
    if (!IsOpen()) return m_openError;
    for (const ZipEntryInfo& entry : m_entries) {
        if (entry.folder) continue;
        const EntryReadResult read = ReadEntry(entry, [](const char*, size_t) { return true; });
        if (read.status == EntryReadResult::Status::CrcError) return "CRC error in " + entry.name;
        if (read.status == EntryReadResult::Status::Failed) return entry.name + ": " + read.error;
    }
    return {};
}
