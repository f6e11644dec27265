#include "ops/fix_zipped_rom.h"

#include "ops/disk_file_changes.h"
#include "ops/fix_file.h"
#include "platform/pending_file.h"
#include "platform/platform.h"
#include "platform/work_folder.h"
#include "text/path_text.h"

namespace {

// A repaired rom whose right extension is ".zip" is a zip itself: it takes the place of the zip
// that held it alone.
bool ReplaceZipByFile(ZipComponent& zip, const std::string& zipPath, const std::string& file)
{
    PendingFile pending(zipPath);
    int error = pending.Create();
    if (error == 0) error = pending.CopyFrom(file);
    if (error == 0) error = pending.Commit(true);
    if (error == 0) return true;
    zip.Message(WithFileError("Unable to write to " + zipPath, error));
    return false;
}

}  // namespace

std::string FixZippedRom(Session& session, ZipComponent& zip, const RomDatabase& database,
                         const std::string& zipPath, const std::string& entry)
{
    // The extracted rom is repaired in a folder no one else writes in.
    const WorkFolder work(zip.extractFolder);
    if (work.Path().empty()) {
        zip.Message("Cannot create a folder in " + zip.extractFolder);
        return "no working folder could be made in " + zip.extractFolder;
    }
    const std::string extractFolder = zip.extractFolder;
    zip.extractFolder = work.Path();
    zip.extractMode = ExtractMode::Overwrite;
    // Extracted into the run's own folder and repaired there, on the disk also in a dry run:
    // only the zip is the user's, and it changes through the session's FileChanges.
    DiskFileChanges workFiles;
    FileChanges& files = FilesOf(session);
    const ExtractResult extracted = zip.ExtractFiles(workFiles, files.ContentsOf(zipPath), {entry});
    zip.extractFolder = extractFolder;
    if (extracted.written.size() != 1) return "\"" + entry + "\" could not be extracted";

    const FixedFile fixed = FixFile(session.log, database, workFiles, extracted.written.front());
    const std::string newName(FileNamePart(fixed.path));
    const bool replacesZip = ExtensionOf(newName) == ".zip" &&
                             ZipReader(files.ContentsOf(zipPath)).Entries().size() == 1;
    const size_t folderEnd = entry.find_last_of("/\\");
    const std::string folder = folderEnd == std::string::npos ? "" : entry.substr(0, folderEnd + 1);
    const bool putBack = files.Rewrite(zipPath, "fix", [&](const std::string& zipFile) {
        return replacesZip ? ReplaceZipByFile(zip, zipFile, fixed.path)
                           : zip.AddFiles(zipFile, {{fixed.path, folder + newName, entry}});
    });
    if (!putBack) return "the repaired rom could not be put back in the zip";
    return fixed.failure;
}
