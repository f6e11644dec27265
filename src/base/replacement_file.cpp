/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target. Commit
 * must come last, since a ReplacementFile destroyed without it deletes its temporary file.
 * ReplaceFileContent runs the whole sequence for one buffer.
 */
#include "base/replacement_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "base/path_text.h"
#include "base/romsift_error.h"

ReplacementFile::ReplacementFile(std::string target) : m_target(std::move(target))
{
    m_temp = m_target + ".tmp";
    // Created exclusively, so a file that appears under the name meanwhile is never truncated.
    int error;
    // Only EEXIST leads to another name; any other error ends the loop and is thrown below.
    while ((error = m_file.CreateNew(m_temp)) == EEXIST)
        m_temp = InsertBeforeExtension(m_temp, "_");
    if (error != 0) throw RomsiftError("Cannot create file " + m_temp);
}

ReplacementFile::~ReplacementFile()
{
    if (m_committed) return;
    std::error_code ignored;
    std::filesystem::remove(m_temp, ignored);
}

void ReplacementFile::Write(const void* data, uint64_t count)
{
    ThrowIfFailed(m_file.Write(data, count));
}

void ReplacementFile::AppendFrom(ReadOnlyFile& source, uint64_t offset, uint64_t count)
{
    ThrowIfFailed(m_file.AppendFrom(source, offset, count));
}

void ReplacementFile::Commit()
{
    // A target that does not exist yet keeps the permissions a new file gets.
    if (const int error = m_file.CopyPermissionsFrom(m_target); error != ENOENT)
        ThrowIfFailed(error);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    ThrowIfFailed(m_file.Sync());
    ThrowIfFailed(m_file.Close());
    if (std::rename(m_temp.c_str(), m_target.c_str()) != 0) ThrowIfFailed(errno);
    m_committed = true;
}

void ReplaceFileContent(const std::string& path, std::string_view content)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::string target = path;
    // Renaming onto a link would replace the link itself, so the file it leads to becomes the
    // target.
    if (fs::is_symlink(path, error)) {
        // A link that leads nowhere is replaced itself.
        const fs::path resolved = fs::canonical(path, error);
        if (!error) target = resolved.string();
    }
    if (fs::exists(target, error)) {
        // A rename needs no write access to the old file, so this trial opening is what makes a
        // read-only one refuse.
        WriteOnlyFile writable;
        if (const int refused = writable.OpenExisting(target))
            throw RomsiftError(FileErrorText(refused));
    }
    ReplacementFile file(target);
    file.Write(content.data(), content.size());
    file.Commit();
}
