#pragma once

#include <string>

// The desktop's trash as the freedesktop.org trash specification lays it out: a file goes into a
// trash folder's "files" folder, and a ".trashinfo" file in its "info" folder records where it
// was and when it went, so the desktop's file manager can put it back.
//
// A file on the file system of the user's own trash (`homeTrash`, $XDG_DATA_HOME/Trash/, ending
// with the separator) goes there; a file on another file system goes to the trash at that file
// system's top folder: $topdir/.Trash/$uid when the administrator made a shared .Trash (a real
// folder with the sticky bit), else $topdir/.Trash-$uid. A file is only ever renamed into the
// trash, never copied. Missing trash folders are made, open to their owner only.
//
// Returns 0, or the system's error number (EACCES when the user's own trash cannot be made); the
// file is then where it was and no record is left. `trashed`, when given, learns where the file
// and its record went, so that the file can be put back.
struct TrashedFile {
    std::string file;
    std::string record;
};
int MoveToDesktopTrash(const std::string& path, const std::string& homeTrash,
                       TrashedFile* trashed = nullptr);
