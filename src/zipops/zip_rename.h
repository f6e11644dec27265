#pragma once

#include <string>

struct ZipRenameResult {
    enum class Status {
        Renamed,   // every entry with the old name has the new one
        NotFound,  // no entry has the old name; the zip is untouched
        Refused,   // the zip is untouched; `reason` says why
    };
    Status status = Status::NotFound;
    std::string reason;  // a clause for the log: "its central directory is damaged"
    int entries = 0;     // entries renamed
};

// Gives every entry of the zip whose stored name equals the old one (ignoring the case of ASCII
// letters) the new name, in the local and the central headers, whose UTF-8 flags then follow the
// new name (FlagsForName). The zip is rewritten through a temporary copy beside it, which is
// flushed, checked and then renamed over the zip, also for a name of the same length: names
// written in place could be stopped between the local and the central header, and a zip whose two
// names differ is one that testers reject. Nothing is written unless the whole layout checks out
// (zip64, data descriptors, bytes outside the entries and the comment are carried over), and a
// rename that would leave two entries of one name is refused. Throws RomsiftError with the file
// layer's text when the disk fails; the zip is then as it was and the temporary copy is gone.
ZipRenameResult ZipRename(const std::string& oldName, const std::string& newName,
                          const std::string& zipPath);
