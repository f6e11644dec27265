/*
 * Carries out file changes on the disk and keeps the CRC cache in step with them. A move or a mode
 * change leaves the contents alone, so the cache is handed the file's stamp from before and from
 * after; a rewrite or removal drops the entries once the step is over. FilesOf hands operations
 * either this object or the dry run's recorder.
 */
#include "ops/disk_file_changes.h"

#include <cerrno>

#include "app/copy_removal.h"
#include "app/session_crc_cache.h"
#include "ops/file_steps.h"
#include "platform/file_stamp.h"
#include "platform/platform.h"

namespace {

std::optional<FileStamp> StampIfCached(CrcCache* cache, const std::string& path)
{
    return cache ? StampOfFile(path) : std::nullopt;
}

}  // namespace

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
    // The stamp is read first because nothing is left at the old path after a successful move. A
    // failed move, or one onto the same path, leaves the cache as it was.
    const auto before = StampIfCached(m_cache, from);
    const int error = MoveFile(from, to);
    if (m_cache && error == 0 && from != to) m_cache->Moved(from, to, before, StampOfFile(to));
    return error;
}

bool DiskFileChanges::CreateFolder(const std::string& path)
{
    return CreateFolderPath(path);
}

int DiskFileChanges::RemoveCopy(
    const std::string& path, bool permanently,
    const std::function<std::string(const std::string& setAside)>& whyKeep, std::string& why)
{
    // The leading :: reaches the free function; without it the method would call itself. ECANCELED
    // means the file was kept, so its entry stays; after any other result, failures included, it
    // is dropped.
    const int error = ::RemoveCopy(path, permanently, whyKeep, why);
    if (error != ECANCELED) Forget({path});
    return error;
}

int DiskFileChanges::Remove(const std::string& path)
{
    const int error = RemoveFile(path);
    Forget({path});
    return error;
}

void DiskFileChanges::MakeWritable(const std::string& path)
{
    const auto before = StampIfCached(m_cache, path);
    ::MakeWritable(path);
    if (m_cache) m_cache->Moved(path, path, before, StampOfFile(path));
}

bool DiskFileChanges::Rewrite(const std::string& path, const std::string&,
                              const std::function<bool(const std::string& file)>& step)
{
    const ForgetWhenDone forget{*this, {path}};
    return step(path);
}

bool DiskFileChanges::Make(const Change& change, const std::function<bool()>& act)
{
    // Paths that appear and paths that vanish are both forgotten, after act has returned or
    // thrown.
    ForgetWhenDone forget{*this, change.made};
    forget.paths.insert(forget.paths.end(), change.gone.begin(), change.gone.end());
    return act();
}

void DiskFileChanges::Forget(const std::vector<std::string>& paths)
{
    if (!m_cache) return;
    for (const std::string& path : paths) m_cache->Forget(path);
}

FileChanges& FilesOf(Session& session)
{
    if (session.dryRun) return *session.dryRun;
    CrcCache* cache = SessionCrcCache(session);
    // The object holds the cache pointer it was built with, so another cache needs a new object.
    // References from earlier calls end with the old one.
    if (!session.diskFiles || session.diskFilesCache != cache) {
        session.diskFiles = std::make_unique<DiskFileChanges>(cache);
        session.diskFilesCache = cache;
    }
    return *session.diskFiles;
}
