#pragma once

#include "app/session.h"
#include "platform/file_changes.h"

// The changes done on the disk, as the operation asks for them. With a CRC cache, each change
// also moves or drops the entries of the files it touches, in the same step: a renamed or moved
// file keeps its entry, a changed or removed one loses it.
class DiskFileChanges final : public FileChanges {
public:
    explicit DiskFileChanges(CrcCache* cache = nullptr) : m_cache(cache) {}
    bool Exists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    std::string ContentsOf(const std::string& path) override { return path; }
    int Move(const std::string& from, const std::string& to) override;
    bool CreateFolder(const std::string& path) override;
    int RemoveCopy(const std::string& path, bool permanently,
                   const std::function<std::string(const std::string& setAside)>& whyKeep,
                   std::string& why) override;
    int Remove(const std::string& path) override;
    void MakeWritable(const std::string& path) override;
    bool Rewrite(const std::string& path, const std::string&,
                 const std::function<bool(const std::string& file)>& step) override;
    bool Make(const Change& change, const std::function<bool()>& act) override;

private:
    void Forget(const std::vector<std::string>& paths);

    // Forgets the paths when it goes: after the step that changes them, also when it throws.
    struct ForgetWhenDone {
        DiskFileChanges& files;
        std::vector<std::string> paths;
        ~ForgetWhenDone() { files.Forget(paths); }
    };

    CrcCache* m_cache;
};

// Where the session's operations make their changes: the dry run's recorder when one is set,
// else the disk (keeping the session's CRC cache true).
FileChanges& FilesOf(Session& session);
