/*
 * Writes a file under a temporary name and renames it into place. Create comes first, then the
 * writing, then Commit, which flushes and closes before it renames. m_open follows the descriptor,
 * and m_committed tells the destructor that the temporary name is gone.
 */
#include "platform/pending_file.h"

#include <cerrno>
#include <vector>

#include "text/path_text.h"

namespace {

constexpr size_t kCopyPiece = 1 << 20;

}  // namespace

PendingFile::~PendingFile()
{
    if (m_open) m_file.Close();
    if (!m_committed && !m_temp.empty()) RemoveFile(m_temp);
}

int PendingFile::Create()
{
    // A temporary file a crash left behind belongs to nobody now, but it is not ours to remove.
    std::string temp = m_target + ".tmp";
    for (;;) {
        const int error = m_file.CreateNew(temp);
        if (error == 0) break;
        if (error != EEXIST) return error;
        // For the target a.zip, a taken a.zip.tmp leads to a.zip_.tmp.
        temp = InsertBeforeExtension(temp, "_");
    }
    m_temp = temp;
    m_open = true;
    return 0;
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
