#pragma once

#include <functional>
#include <string>
#include <vector>

// What an operation does to the files: every change it makes, and every look at the disk that
// a change depends on, goes through one FileChanges. The disk's (DiskFileChanges) does them; a
// dry run's (PlannedFileChanges) does none, but records each as a line of the plan and keeps the
// folders as the changes would have left them, so the rest of the run sees what the real one
// would see. The operation's own logic is the same for both.
class FileChanges {
public:
    virtual ~FileChanges() = default;

    // Whether anything (a file, a folder, a dangling link) is at the path now.
    virtual bool Exists(const std::string& path) = 0;
    virtual bool FolderExists(const std::string& path) = 0;
    // The file that holds the bytes the path holds now, to read them (a CRC, a size); empty when
    // nothing is there. The path itself on the disk.
    virtual std::string ContentsOf(const std::string& path) = 0;

    // Moves a file within or across folders, never over another file (EEXIST then); moving a
    // path onto itself succeeds. Returns 0 or the system's error number.
    virtual int Move(const std::string& from, const std::string& to) = 0;
    // Creates the folder and every missing folder above it; whether it is a folder now.
    virtual bool CreateFolder(const std::string& path) = 0;
    // Removes a file because a copy of what it holds is kept elsewhere, to the desktop's trash or
    // permanently, only while `whyKeep` (given the file set aside, see app/copy_removal.h) finds
    // no reason to keep it; then it comes back to its name. 0 when it went, ENOENT when nothing
    // was there, ECANCELED when it was kept, else the system's error number; `why` learns why
    // it was kept or failed.
    virtual int RemoveCopy(const std::string& path, bool permanently,
                           const std::function<std::string(const std::string& setAside)>& whyKeep,
                           std::string& why) = 0;
    // Removes the file for good; 0 (also when nothing was there) or the system's error number.
    virtual int Remove(const std::string& path) = 0;
    // Lets the owner write the file, so a read-only rom can be repaired.
    virtual void MakeWritable(const std::string& path) = 0;
    // Changes the bytes of the file in place: `step` gets the file to change (the path itself on
    // the disk) and returns whether it changed it; the plan calls the change `action`. Whatever
    // `step` throws passes on.
    virtual bool Rewrite(const std::string& path, const std::string& action,
                         const std::function<bool(const std::string& file)>& step) = 0;

    // A change that other code makes (a zip written, a zip's entries renamed, files extracted),
    // told by what it leaves: `act` does it and returns whether it did. The plan shows `action`,
    // `path` and `newPath`; `made` are the paths it brings into being, `gone` those it removes.
    struct Change {
        std::string action;
        std::string path;
        std::string newPath;
        std::vector<std::string> made;
        std::vector<std::string> gone;
    };
    virtual bool Make(const Change& change, const std::function<bool()>& act) = 0;

    // The path itself when nothing is there or it is `own`, else the first free name with "_"
    // inserted before the extension again and again.
    std::string FreePathLike(std::string path, const std::string& own = {});
};
