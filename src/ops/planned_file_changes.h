#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/change_plan.h"
#include "platform/file_changes.h"

// A dry run's FileChanges: it changes nothing on the disk but writes the plan, and answers every
// later look as the disk would answer it had the changes been made. Renames, moves, deletions
// and new folders are kept as a picture of the paths; a rewrite is done on a private copy of the
// file, so the next CRC of a repair chain is the one the real run would meet; a change made by
// other code brings its paths into being or removes them as it says, and is taken as done.
class PlannedFileChanges final : public FileChanges {
public:
    // One line of the plan: a rom renamed in two passes is one "rename" to its last name, a
    // repaired rom that also gets a new extension is one "fix" to its new path (a rewrite names
    // the line).
    using Line = PlannedChange;

    PlannedFileChanges() = default;
    PlannedFileChanges(const PlannedFileChanges&) = delete;
    PlannedFileChanges& operator=(const PlannedFileChanges&) = delete;
    // Removes the private copies.
    ~PlannedFileChanges() override;

    const std::vector<Line>& Lines() const { return m_lines; }

    bool Exists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    std::string ContentsOf(const std::string& path) override;
    int Move(const std::string& from, const std::string& to) override;
    bool CreateFolder(const std::string& path) override;
    int RemoveCopy(const std::string& path, bool permanently,
                   const std::function<std::string(const std::string& setAside)>& whyKeep,
                   std::string& why) override;
    int Remove(const std::string& path) override;
    void MakeWritable(const std::string&) override {}
    bool Rewrite(const std::string& path, const std::string& action,
                 const std::function<bool(const std::string& file)>& step) override;
    bool Make(const Change& change, const std::function<bool()>& act) override;

private:
    // A path the plan has changed: whether something is there, whether it is a folder, and the
    // file that holds its bytes (the original, a private copy, or none for a made file).
    struct Entry {
        bool present = false;
        bool folder = false;
        std::string contents;
        bool privateCopy = false;  // contents is ours to change
    };

    // The line of the file now at the path, if a line has one there.
    Line* LineEndingAt(const std::string& path);
    void AddLine(Line line);
    // The file of the line is at `newPath` now.
    void EndLineAt(Line& line, const std::string& newPath);
    // The file at the path goes: to the trash, or for good ("delete").
    void Gone(const std::string& path, const std::string& where);
    std::string PrivateCopyOf(const std::string& path);

    std::map<std::string, Entry> m_paths;
    std::vector<Line> m_lines;
    // For each path, the lines that have ended at it (some may have moved on since), so that a
    // plan of 100,000 lines finds a file's line without reading them all.
    std::unordered_map<std::string, std::vector<size_t>> m_linesEndingAt;
    std::string m_copiesFolder;
    int m_copies = 0;
};
