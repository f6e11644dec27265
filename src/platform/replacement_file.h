#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pending_file.h"
#include "platform/platform.h"

// New content for a file, written beside it under a temporary name and moved over it in one rename
// only once it is whole and on the disk: whatever fails or stops on the way, the file keeps its
// old content (or stays absent) and the temporary file is removed. A PendingFile that throws
// RomsiftError and gives the new content the old one's permissions.
class ReplacementFile final {
public:
    // Creates the temporary file: the target's path with ".tmp" appended, with "_" inserted
    // before ".tmp" again and again while that name is taken. Throws RomsiftError
    // "Cannot create file %s".
    explicit ReplacementFile(std::string target);
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // Removes the temporary file unless Commit succeeded.
    ~ReplacementFile() = default;

    const std::string& TempPath() const { return m_pending.TempPath(); }
    // Append; throw RomsiftError with the file layer's text.
    void Write(const void* data, uint64_t count);
    void AppendFrom(ReadOnlyFile& source, uint64_t offset, uint64_t count);
    // Flushes and closes the temporary file, gives it the target's permissions (when there is a
    // target yet), then renames it
    // over the target. Throws RomsiftError with the file layer's text; the target is then as it
    // was. The temporary file may be read (and checked) before this.
    void Commit();

private:
    PendingFile m_pending;
};

// The file that writing the path in place would change, for a ReplacementFile to stand in its
// place: a link is followed to the file it names, and a file that cannot be written as it stands
// (read-only, immutable) is refused, as writing it in place would be. Throws RomsiftError.
std::string WritableTarget(const std::string& path);

// Writes the whole file through a ReplacementFile at the WritableTarget. Throws RomsiftError.
void ReplaceFileContent(const std::string& path, std::string_view content);
