#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/session.h"
#include "archive/archive_kind.h"
#include "platform/file_stamp.h"

// A duplicate about to be deleted, with what its deletion depends on: the CRCs of the roms it
// holds (one for a plain file, every entry's for a zip) and, where the CRC cache vouched for it
// just before, the stamp the file had then.
struct DuplicateFile {
    std::string path;
    std::string crc;   // the row's
    bool zip = false;  // an archive of any kind, which goes as a whole
    std::vector<std::string> heldCrcs;
    std::optional<FileStamp> vouchedStamp;
};

// The rows that stay when the duplicates go (every row that is no duplicate), by CRC: a
// duplicate may go only while a copy of each rom it holds stays, there and right on the disk.
class KeptCopies final {
public:
    explicit KeptCopies(const Session& session);

    // The row that keeps a copy of the CRC, if one does.
    std::optional<RomRowView> Of(std::string_view crc) const;
    // The CRCs of what the file at the path holds now, read from the disk as a plain file or as
    // an archive of the kind given (what the file's listed name says); none when it cannot be
    // read.
    std::optional<std::vector<std::string>> HeldCrcs(const std::string& path,
                                                     ArchiveKind kind) const;
    // Why the duplicate must stay: a rom in it with no kept copy listed. Empty when every one
    // has one.
    std::string WhyNotListed(const DuplicateFile& duplicate) const;
    // Why the duplicate, set aside at `setAside`, must stay, read from the disk now: it is no
    // longer the copy it was, or a copy kept of a rom in it is gone or changed. Empty when it
    // may go.
    std::string WhyKeep(const DuplicateFile& duplicate, const std::string& setAside) const;

private:
    // Why the duplicate's rom is not the copy kept of its CRC: their sizes differ or, under
    // Verify, their SHA-1s do (or cannot be compared). Empty when they are one rom.
    std::string WhyAnotherRom(const DuplicateFile& duplicate, const std::string& setAside) const;

    const Session& m_session;
    std::unordered_map<std::string_view, int> m_byCrc;  // the row's number
};
