#pragma once

#include <string>
#include <utility>

#include "platform/platform.h"

// A file that takes its place only once it is whole: written under a temporary name beside the
// target (the target's name with ".tmp" appended), flushed to the disk, and then put in place by
// one rename. Dropped before Commit, it is removed, so a failure leaves nothing behind and the
// target as it was.
class PendingFile final {
public:
    explicit PendingFile(std::string target) : m_target(std::move(target)) {}
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    // Creates the temporary file, never over an existing one; 0 or the system's error number.
    int Create();
    const std::string& Target() const { return m_target; }
    const std::string& TempPath() const { return m_temp; }
    // The open temporary file, for writing.
    WriteOnlyFile& File() { return m_file; }
    // Copies a whole file into the open temporary file; 0 or the error number.
    int CopyFrom(const std::string& source);
    // Closes the temporary file; a library that writes it by path may then replace it.
    int Close();
    // Waits until the temporary file is on the disk (opening it again after Close).
    int Flush();
    // Flushes the temporary file and renames it onto the target: over it when
    // `replace`, else only while the target is free (EEXIST otherwise). 0 or the error number;
    // on an error the temporary file stays until the PendingFile is dropped.
    int Commit(bool replace);

private:
    std::string m_target;
    std::string m_temp;
    WriteOnlyFile m_file;
    bool m_open = false;
    bool m_committed = false;
};

// Gives a file without a name (WriteOnlyFile::CreateUnnamed), already flushed, the target's name:
// over the target when `replace` (through a temporary name beside it, as a PendingFile's, so the
// target is never missing), else only while the target is free (EEXIST otherwise). 0 or the
// error number; on an error nothing is left under a new name.
int NameUnnamedFile(const WriteOnlyFile& file, const std::string& target, bool replace);
