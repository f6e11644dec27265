/*
 * Swaps in new file content through a temporary file. ReplaceFileContent resolves the path, then
 * constructs, writes and commits, in that order. Error numbers become RomsiftError, so a failure
 * leaves by exception and skips the steps after it.
 */
#include "platform/replacement_file.h"

#include <cerrno>
#include <filesystem>

#include "text/romsift_error.h"

ReplacementFile::ReplacementFile(std::string target) : m_pending(std::move(target))
{
    if (m_pending.Create() != 0)
        throw RomsiftError("Cannot create file " + m_pending.Target() + ".tmp");
}

void ReplacementFile::Write(const void* data, uint64_t count)
{
    ThrowIfFailed(m_pending.File().Write(data, count));
}

void ReplacementFile::AppendFrom(ReadOnlyFile& source, uint64_t offset, uint64_t count)
{
    ThrowIfFailed(m_pending.File().AppendFrom(source, offset, count));
}

// Permissions are copied before the rename, so the new content never stands at the target without
// them.
void ReplacementFile::Commit()
{
    // A target that does not exist yet keeps the permissions a new file gets.
    if (const int error = m_pending.File().CopyPermissionsFrom(m_pending.Target()); error != ENOENT)
        ThrowIfFailed(error);
    ThrowIfFailed(m_pending.Commit(true));
}

std::string WritableTarget(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::string target = path;
    if (fs::is_symlink(path, error)) {
        // A link that leads nowhere is replaced itself.
        const fs::path resolved = fs::canonical(path, error);
        if (!error) target = resolved.string();
    }
    if (fs::exists(target, error)) {
        // Opened only as a probe and closed at the end of this block. A rename needs write access
        // to the folder, not to the file, so it alone would replace a read-only file.
        WriteOnlyFile writable;
        if (const int refused = writable.OpenExisting(target))
            throw RomsiftError(FileErrorText(refused));
    }
    return target;
}

void ReplaceFileContent(const std::string& path, std::string_view content)
{
    ReplacementFile file(WritableTarget(path));
    file.Write(content.data(), content.size());
    file.Commit();
}
