/*
 * Stands in for the disk during a dry run by keeping a picture of what each touched path would
 * hold. Questions are answered from m_paths first and from the real disk for paths it does not
 * know, while changes update m_paths and a list of lines. Successive changes to one file are
 * folded into one line, found through m_linesEndingAt by the path where the file is now. Only
 * Rewrite runs a real step, on a private copy in a temporary folder that the destructor removes.
 */
#include "ops/planned_file_changes.h"

#include <cerrno>
#include <filesystem>
#include <random>

#include "ops/disk_file_changes.h"
#include "platform/platform.h"
#include "text/path_text.h"
#include "text/romsift_error.h"

namespace fs = std::filesystem;

namespace {

// Folders are named with or without their closing separator; the picture keeps them without.
std::string FolderKey(std::string path)
{
    while (path.size() > 1 && path.back() == PathSeparator()) path.pop_back();
    return path;
}

// The closing separator goes first, or the folder part of "/a/b/" would be that folder itself.
// With it gone, "/a/b/" gives "/a".
std::string ParentFolderKey(const std::string& path)
{
    return FolderKey(FolderPart(FolderKey(path)));
}

// A new folder in the system's temporary folder that only this user may enter.
std::string MakeCopiesFolder()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::error_code error;
        const fs::path folder =
            fs::temp_directory_path(error) / ("romsift-plan-" + std::to_string(random()));
        if (error) break;
        // create_directory returns false when the name is already taken, so the folder used is one
        // made here; a taken name leads to another random number, up to 100 tries.
        if (fs::create_directory(folder, error)) {
            fs::permissions(folder, fs::perms::owner_all, error);
            return WithTrailingSeparator(folder.string());
        }
    }
    throw RomsiftError("Cannot create a folder for the dry run's copies");
}

}  // namespace

// The error code overload is used so that a failed removal does not throw from the destructor.
PlannedFileChanges::~PlannedFileChanges()
{
    std::error_code ignored;
    if (!m_copiesFolder.empty()) fs::remove_all(m_copiesFolder, ignored);
}

// An entry in the picture wins even when it says the file is absent, because the real file is
// still on the disk after a planned move or deletion.
bool PlannedFileChanges::Exists(const std::string& path)
{
    const auto known = m_paths.find(FolderKey(path));
    if (known != m_paths.end()) return known->second.present;
    return DiskFileChanges().Exists(path);
}

bool PlannedFileChanges::FolderExists(const std::string& path)
{
    const auto known = m_paths.find(FolderKey(path));
    if (known != m_paths.end()) return known->second.present && known->second.folder;
    return DiskFileChanges().FolderExists(path);
}

// Returns the real path where the bytes can be read now: after a planned move of "a" to "b",
// asking for "b" gives "a". Empty when the file is absent, and also for a folder or a file that
// Make recorded, as these have no bytes to read.
std::string PlannedFileChanges::ContentsOf(const std::string& path)
{
    const auto known = m_paths.find(path);
    if (known != m_paths.end()) return known->second.present ? known->second.contents : "";
    return DiskFileChanges().Exists(path) ? path : "";
}

// The index lists only grow, so an entry may be stale: after a move from "a" to "b" the line is
// still listed under "a" and is passed over because its newPath differs. Deleted lines are passed
// over too, so a later file of the same name gets a line of its own.
PlannedFileChanges::Line* PlannedFileChanges::LineEndingAt(const std::string& path)
{
    const auto ended = m_linesEndingAt.find(path);
    if (ended == m_linesEndingAt.end()) return nullptr;
    // The latest of the lines that have ended there and still do.
    Line* latest = nullptr;
    size_t latestIndex = 0;
    for (const size_t index : ended->second) {
        Line& line = m_lines[index];
        if (line.newPath != path || line.action == "delete") continue;
        // The highest index is sought because the list is not in line order: an old line that a
        // move brings here is appended after newer ones.
        if (!latest || index > latestIndex) {
            latest = &line;
            latestIndex = index;
        }
    }
    return latest;
}

void PlannedFileChanges::AddLine(Line line)
{
    m_linesEndingAt[line.newPath].push_back(m_lines.size());
    m_lines.push_back(std::move(line));
}

// The index is worked out from the line's address, so the line must be an element of m_lines and
// not a copy.
void PlannedFileChanges::EndLineAt(Line& line, const std::string& newPath)
{
    line.newPath = newPath;
    m_linesEndingAt[newPath].push_back(static_cast<size_t>(&line - m_lines.data()));
}

// Returns zero or an errno value, and a refused move changes nothing in the picture. Moves in a
// chain become one line: "/r/a" to "/r/b" and then to "/s/b" is shown as a move from "/r/a" to
// "/s/b".
int PlannedFileChanges::Move(const std::string& from, const std::string& to)
{
    if (from == to) return 0;
    if (!Exists(from)) return ENOENT;
    if (Exists(to)) return EEXIST;
    if (!FolderExists(FolderPart(to))) return ENOENT;
    // A known entry is carried over whole, so a private copy stays marked as one. For an untouched
    // file the contents remain at the old path, since the disk has not changed.
    m_paths[to] = m_paths.count(from) ? m_paths[from] : Entry{true, false, from};
    // The entry is blanked, not erased; without it Exists would ask the disk and find the file
    // still there.
    m_paths[from] = {};
    const bool sameFolder = FolderPart(from) == FolderPart(to);
    if (Line* line = LineEndingAt(from)) {
        EndLineAt(*line, to);
        // Compares with the path the line began at, not with `from`, since the line describes the
        // whole way the file has gone.
        if (line->action == "rename" && FolderPart(line->path) != FolderPart(to))
            line->action = "move";
    } else {
        AddLine({sameFolder ? "rename" : "move", from, to});
    }
    return 0;
}

bool PlannedFileChanges::CreateFolder(const std::string& path)
{
    const std::string folder = FolderKey(path);
    if (FolderExists(folder)) return true;
    // Something is there that is no folder, so the folder cannot be made.
    if (Exists(folder)) return false;
    const std::string parent = ParentFolderKey(folder);
    // Parents are made first, so their lines come before the child's. A root is its own parent,
    // which ends the recursion.
    if (parent != folder && !CreateFolder(parent)) return false;
    m_paths[folder] = {true, true, ""};
    AddLine({"mkdir", folder, folder});
    return true;
}

// A file already renamed or rewritten in the plan keeps its one line, which becomes a deletion
// from its original path. `where` is no path but the word "delete" or "trash" in the line's
// newPath.
void PlannedFileChanges::Gone(const std::string& path, const std::string& where)
{
    m_paths[path] = {};
    if (Line* line = LineEndingAt(path)) {
        line->action = "delete";
        EndLineAt(*line, where);
    } else {
        AddLine({"delete", path, where});
    }
}

int PlannedFileChanges::RemoveCopy(const std::string& path, bool permanently,
                                   const std::function<std::string(const std::string&)>&,
                                   std::string& why)
{
    if (!Exists(path)) {
        why = FileErrorText(ENOENT);
        return ENOENT;
    }
    Gone(path, permanently ? "delete" : "trash");
    return 0;
}

// Removing a file that is not there counts as success and adds no line, unlike RemoveCopy, which
// reports ENOENT.
int PlannedFileChanges::Remove(const std::string& path)
{
    if (Exists(path)) Gone(path, "delete");
    return 0;
}

std::string PlannedFileChanges::PrivateCopyOf(const std::string& path)
{
    if (m_copiesFolder.empty()) m_copiesFolder = MakeCopiesFolder();
    // A folder of its own per copy: a repair may put a file of a fixed name beside the rom.
    const std::string folder = m_copiesFolder + std::to_string(++m_copies) + PathSeparator();
    const std::string copy = folder + std::string(FileNamePart(path));
    std::error_code error;
    fs::create_directory(folder, error);
    const std::string contents = ContentsOf(path);
    if (!contents.empty()) {
        fs::copy_file(contents, copy, error);
        // copy_file takes the permissions over as well, so the copy of a read-only rom could not
        // be rewritten without this.
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                        error);
    }
    return copy;
}

bool PlannedFileChanges::Rewrite(const std::string& path, const std::string& action,
                                 const std::function<bool(const std::string& file)>& step)
{
    const auto known = m_paths.find(path);
    // A second rewrite of a file works on the copy the first one changed, so repairs build on each
    // other as they would on the disk.
    const bool copied = known != m_paths.end() && known->second.privateCopy;
    // A file that is not there stays missing among the copies, so the step fails as it would on
    // the disk.
    const std::string copy = copied ? known->second.contents : PrivateCopyOf(path);
    if (!Exists(path)) return step(copy);
    m_paths[path] = {true, false, copy, true};
    if (!step(copy)) return false;
    if (Line* line = LineEndingAt(path))
        line->action = action;
    else
        AddLine({action, path, path});
    return true;
}

// The step that would do the work is not run; the caller's lists of gone and made paths are taken
// as its effect.
bool PlannedFileChanges::Make(const Change& change, const std::function<bool()>&)
{
    // Gone paths are entered before made ones, so a path in both lists ends up present.
    for (const std::string& gone : change.gone) m_paths[gone] = {};
    for (const std::string& made : change.made) m_paths[made] = {true, false, ""};
    AddLine({change.action, change.path, change.newPath});
    return true;
}
