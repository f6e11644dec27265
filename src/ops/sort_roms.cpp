#include "ops/sort_roms.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "ops/disk_file_changes.h"
#include "ops/file_steps.h"
#include "ops/operation_plan.h"
#include "ops/operation_scope.h"
#include "ops/sort_kinds.h"
#include "romdb/rom_type.h"
#include "text/display_path.h"
#include "text/path_text.h"

namespace {

using Destinations = std::array<std::string, kKindCount>;

bool IsKind(int kind)
{
    return kind >= 0 && kind < kKindCount;
}

// The folder the dialogue's tree had selected, spelled as the disk stores it and ending with the
// separator; empty when it is no folder (any more).
std::string ExistingFolder(FileChanges& files, const std::string& selected)
{
    const std::string display = DisplayPath(selected);
    if (display == "Not found" || !files.FolderExists(display)) return {};
    return WithTrailingSeparator(display);
}

// What the user is told when the folder taken as a destination is not there.
std::string MissingFolderText(const std::string& selected)
{
    return (selected.empty() ? std::string("No destination folder is selected.")
                             : "The destination folder " + selected + " does not exist.") +
           "\rNo rom has been moved.";
}

// The sub-folders of the Automatic layout under the chosen folder, for every kind present.
void LayOutAutomatic(Session& session, const std::string& folder, const std::vector<int>& kinds,
                     Destinations& destinations)
{
    ActivityLog& log = session.log;
    log.LogLine(" - automatic");
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
        std::string& destination = destinations[static_cast<size_t>(kind)];
        destination = folder + AutomaticSubfolder(kind);
        log.LogLineFmt("   - creating (if necessary) folder %s", destination);
        // A folder that cannot be made shows as the moves into it failing, one by one.
        FilesOf(session).CreateFolder(destination);
    }
}

// The dialogue of a dry run: the answers the user gave, then the one in question for every
// question after them.
class ReplayedSortDialogue final : public SortDialogue {
public:
    ReplayedSortDialogue(std::vector<Answer> given, Answer then)
        : m_given(std::move(given)), m_then(std::move(then))
    {
    }

    Answer Ask(int, const std::string&, const PlanFor&) override
    {
        return m_asked < m_given.size() ? m_given[m_asked++] : m_then;
    }

private:
    std::vector<Answer> m_given;
    Answer m_then;
    size_t m_asked = 0;
};

// Asks for the folder of every kind in scope; nothing when the user cancelled or a folder
// taken is not there (the user has been told). Each question can show the sort's plan.
std::optional<Destinations> AskDestinations(Session& session, SortDialogue& dialogue,
                                            const std::vector<int>& kinds, bool selectedOnly,
                                            std::string& error)
{
    Destinations destinations;
    std::vector<SortDialogue::Answer> given;
    const SortDialogue::PlanFor plan = [&](const SortDialogue::Answer& answer) {
        return PlanOf(session, SortRoms, selectedOnly,
                      [&] { return std::make_unique<ReplayedSortDialogue>(given, answer); });
    };
    for (const SortKind& entry : SortKindsInAskingOrder()) {
        if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end()) continue;
        const SortDialogue::Answer answer = dialogue.Ask(entry.kind, entry.label, plan);
        given.push_back(answer);
        if (answer.result == SortDialogue::Result::Cancel) {
            session.log.LogLine(" - cancelled");
            return std::nullopt;
        }
        const std::string folder = ExistingFolder(FilesOf(session), answer.folder);
        if (folder.empty()) {
            error = MissingFolderText(answer.folder);
            session.log.LogLineFmt(" - destination folder not found: \"%s\"", answer.folder);
            return std::nullopt;
        }
        if (answer.result == SortDialogue::Result::Automatic) {
            LayOutAutomatic(session, folder, kinds, destinations);
            return destinations;
        }
        destinations[static_cast<size_t>(entry.kind)] = folder;
    }
    return destinations;
}

// Moves the file to the folder under its own name, or under the first free name with
// underscores; a name another file takes between the look and the move is passed over too.
// Returns 0 or the system's error number; target is where the file went or was meant to go.
int MoveIntoFolder(FileChanges& files, const std::string& source, const std::string& folder,
                   std::string& target)
{
    target = folder + std::string(FileNamePart(source));
    for (;;) {
        target = files.FreePathLike(target);
        const int error = files.Move(source, target);
        if (error != EEXIST) return error;
    }
}

// Returns how many files could not be moved.
int MoveRows(Session& session, Host& host, bool selectedOnly, const Destinations& destinations)
{
    ListedRoms& list = session.romList;
    int failures = 0;
    int position = -1;
    for (int i = 0; i < list.Count(); ++i) {
        const RomRowView listed = list.Row(i);
        if (!InScope(listed, selectedOnly)) continue;
        host.progressPos(++position);
        if (!IsKind(listed.icon)) continue;
        const RomRow row = listed.ToRow();
        const std::string& source = row.location;
        const std::string& folder = destinations[static_cast<size_t>(row.icon)];
        if (SameFolder(FolderPart(source), folder)) {
            session.log.LogLineFmt(" - no move necessary: \"%s\"", source);
            continue;
        }
        std::string target;
        const int error = MoveIntoFolder(FilesOf(session), source, folder, target);
        session.log.LogLineFmt(" - moving \"%s\" to \"%s\"", source, target);
        if (error != 0) {
            session.log.LogLine("   - failed!");
            ++failures;
            continue;
        }
        RomRow moved = row;
        moved.location = target;
        moved.filename = FileNamePart(target);
        list.Replace(i, std::move(moved));
    }
    return failures;
}

}  // namespace

OperationOutcome SortRoms(Session& session, Host& host, bool selectedOnly)
{
    OperationOutcome outcome;
    OperationRun run(session, host);
    host.setBusy(false, false);
    std::optional<Destinations> destinations;
    {
        const std::unique_ptr<SortDialogue> dialogue = host.openSortDialogue();
        const std::vector<int> kinds = SortKindsInScope(session.romList, selectedOnly);
        session.log.LogLine("Sorting roms:");
        session.log.LogLine(" - getting target folders...");
        destinations = AskDestinations(session, *dialogue, kinds, selectedOnly, outcome.error);
    }

    if (destinations) {
        outcome.confirmed = true;
        run.Start();
        host.statusText("Sorting roms...");
        const int inScope = CountInScope(session.romList, selectedOnly);
        host.progressRange(inScope - 1);
        RunWork(outcome, [&] {
            // Until the moves begin, none of them is done.
            outcome.failures = inScope;
            run.LockFileSystems();
            outcome.failures = MoveRows(session, host, selectedOnly, *destinations);
        });
        host.progressPos(0);
        const int64_t elapsed = run.ElapsedMs();
        run.ShowSummary(elapsed, "%d rom(s) sorted in %s (%.2f per second)",
                        inScope - outcome.failures);
        if (outcome.failures > 0)
            session.log.LogLineFmt(" - %d rom(s) could not be moved", outcome.failures);
    }
    session.log.LogLine("Sorting complete");
    host.setBusy(true, false);
    host.updateOperationButtons();

    if (!outcome.error.empty()) {
        run.ShowError(outcome.error);
    } else if (destinations) {
        if (outcome.failures > 0)
            host.messageBox(FormatText("%d rom(s) could not be moved and stay where they were.",
                                       outcome.failures),
                            "Warning", Host::Icon::Warning, Host::Buttons::Ok);
        run.Signal("Sort operation complete:\r");
    }
    return outcome;
}
