#pragma once

#include <functional>
#include <string>

// The one way a rom file, or a zip holding roms, is removed because a copy of it is kept
// elsewhere (a duplicate deleted; the source of a zip, an extraction, a move or a fix that made
// the new copy). What the scan saw is not trusted at that moment: the disk can have changed
// since, and two paths can lead to one file unseen (a disk that ignores letter case, FUSE inode
// numbers, bind mounts) or another run can be deleting the copy kept. So the file is first set
// aside, into the desktop's trash or under a hidden name in its folder, and only then is the
// check asked, which reads from the disk what must hold (the copies kept still there and right,
// the file set aside still the copy it was). The file goes only when the check passes; otherwise
// it comes back to its name. A stop at any point leaves the rom under its name, set aside in its
// folder or in the trash.
//
// `whyKeep` gets the set-aside file's path and returns why the file must stay, or empty.
// `permanently` false sends the file to the desktop's trash. Returns 0 when the file went, ENOENT
// when nothing was at the path, ECANCELED when it was kept (the check failed, or the path is a
// symbolic link, which never goes in place of its file), else the error number of the step that
// failed. `why` then says why, and where the file is when it is not at its name.
int RemoveCopy(const std::string& path, bool permanently,
               const std::function<std::string(const std::string& setAside)>& whyKeep,
               std::string& why);
