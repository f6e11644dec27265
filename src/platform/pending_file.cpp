#include "platform/pending_file.h"

#include <cerrno>
#include <vector>

#include "text/path_text.h"

namespace {

constexpr size_t kCopyPiece = 1 << 20;

// Makes a file at the first free temporary name beside the target (the target's name with ".tmp"
// appended, then "_" inserted before ".tmp" again and again) through `make`, which gives 0,
// EEXIST or another error number; the name, or empty with the error.
template <typename Make>
std::string FreeTempFile(const std::string& target, Make&& make, int& error)
{
    // A temporary file a crash left behind belongs to nobody now, but it is not ours to remove.
    std::string temp = target + ".tmp";
    for (;;) {
        error = make(temp);
        if (error == 0) return temp;
        if (error != EEXIST) return {};
        temp = InsertBeforeExtension(temp, "_");
    }
}

}  // namespace

PendingFile::~PendingFile()
{
    if (m_open) m_file.Close();
    if (!m_committed && !m_temp.empty()) RemoveFile(m_temp);
}

int PendingFile::Create()
{
    int error = 0;
    m_temp = FreeTempFile(
        m_target, [this](const std::string& temp) { return m_file.CreateNew(temp); }, error);
    m_open = error == 0;
    return error;
}

int PendingFile::CopyFrom(const std::string& source)
{
    ReadOnlyFile from;
    if (const int error = from.Open(source)) return error;
    std::vector<char> buffer(kCopyPiece);
    for (;;) {
        const int64_t got = from.Read(buffer.data(), buffer.size());
        if (got < 0) return from.LastError();
        if (got == 0) return 0;
        if (const int error = m_file.Write(buffer.data(), static_cast<uint64_t>(got))) return error;
    }
}

int PendingFile::Close()
{
    if (!m_open) return 0;
    // Cleared even when closing fails, so that the destructor does not close again.
    m_open = false;
    return m_file.Close();
}

int PendingFile::Flush()
{
    if (!m_open) {
        if (const int error = m_file.OpenExisting(m_temp)) return error;
        m_open = true;
    }
    return m_file.Sync();
}

int PendingFile::Commit(bool replace)
{
    int error = Flush();
    // Closed also after a failed flush; the first error is the one returned.
    const int closeError = Close();
    if (error == 0) error = closeError;
    if (error != 0) return error;
    error = replace ? RenameOver(m_temp, m_target) : RenameNoReplace(m_temp, m_target);
    if (error == 0) m_committed = true;
    return error;
}

int NameUnnamedFile(const WriteOnlyFile& file, const std::string& target, bool replace)
{
    if (!replace) return file.Link(target);
    int error = 0;
    const std::string temp = FreeTempFile(
        target, [&file](const std::string& path) { return file.Link(path); }, error);
    if (error != 0) return error;
    error = RenameOver(temp, target);
    if (error != 0) RemoveFile(temp);
    return error;
}
