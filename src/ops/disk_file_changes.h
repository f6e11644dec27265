#pragma once

#include "app/session.h"
#include "base/file_changes.h"

// The changes done on the disk, as the operation asks for them.
class DiskFileChanges final : public FileChanges {
public:
    bool Exists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    std::string ContentsOf(const std::string& path) override { return path; }
    int Move(const std::string& from, const std::string& to) override;
    bool CreateFolder(const std::string& path) override;
    bool Delete(Host& host, const std::vector<std::string>& paths, bool permanently) override;
    int Remove(const std::string& path) override;
    void MakeWritable(const std::string& path) override;
    bool Rewrite(const std::string& path, const std::string&,
                 const std::function<bool(const std::string& file)>& step) override
    {
        return step(path);
    }
    bool Make(const Change&, const std::function<bool()>& act) override { return act(); }
};

// Where the session's operations make their changes: the dry run's recorder when one is set,
// else the disk.
FileChanges& FilesOf(Session& session);
