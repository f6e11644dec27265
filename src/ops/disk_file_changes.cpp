#include "ops/disk_file_changes.h"

#include "base/host.h"
#include "base/platform.h"
#include "ops/file_steps.h"

bool DiskFileChanges::Exists(const std::string& path)
{
    return PathTaken(path);
}

bool DiskFileChanges::FolderExists(const std::string& path)
{
    return ::FolderExists(path);
}

int DiskFileChanges::Move(const std::string& from, const std::string& to)
{
    return MoveFile(from, to);
}

bool DiskFileChanges::CreateFolder(const std::string& path)
{
    return CreateFolderPath(path);
}

bool DiskFileChanges::Delete(Host& host, const std::vector<std::string>& paths, bool permanently)
{
    return host.deleteFiles(paths, permanently);
}

int DiskFileChanges::Remove(const std::string& path)
{
    return RemoveFile(path);
}

void DiskFileChanges::MakeWritable(const std::string& path)
{
    ::MakeWritable(path);
}

FileChanges& FilesOf(Session& session)
{
    static DiskFileChanges disk;
    return session.dryRun ? *session.dryRun : disk;
}
