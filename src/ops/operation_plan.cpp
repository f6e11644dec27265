/*
 * Works out what an operation would do by running its real function on a copied session with a
 * host that shows nothing. PlanOf points the copy's dryRun at a PlannedFileChanges, which records
 * the changes as lines instead of making them, and QuietHost agrees to each question so that the
 * run reaches its work. The result pairs those lines with the error that ended the run, if one
 * did.
 */
#include "ops/operation_plan.h"

#include "ops/planned_file_changes.h"
#include "text/romsift_error.h"

namespace {

// Answers every question Yes and shows nothing: the dry run runs while the real question waits.
class QuietHost final : public Host {
public:
    // The maker is kept by reference and must outlive the host. That holds in PlanOf, where the
    // host is a local and the maker a parameter.
    explicit QuietHost(const SortDialogueMaker& sortDialogue) : m_sortDialogue(sortDialogue) {}

    void pumpEvents() override {}
    void statusText(const std::string&) override {}
    void showStatus(const std::string&) override {}
    void progressRange(int) override {}
    void progressPos(int) override {}
    Answer messageBox(const std::string&, const std::string&, Icon, Buttons buttons) override
    {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    Answer confirmChanges(const std::string&, const std::string&, Icon, Buttons,
                          const std::function<ChangePlan()>&) override
    {
        // The function that would work out a plan is left uncalled; calling it here would start a
        // dry run inside the dry run.
        return Answer::Yes;
    }
    void setBusy(bool, bool) override {}
    void followRow(int, bool, bool) override {}
    void playAsterisk() override {}
    void updateOperationButtons() override {}
    void showReport(const std::string&, const std::string&) override {}
    bool openPath(const std::string&) override { return false; }
    void copyToClipboard(const std::string&) override {}
    // An empty maker, which is PlanOf's default, makes this call throw std::bad_function_call;
    // PlanOf catches it and reports it as the plan's error.
    std::unique_ptr<SortDialogue> openSortDialogue() override { return m_sortDialogue(); }

private:
    const SortDialogueMaker& m_sortDialogue;
};

// The session the dry run works on: the same format, options and rows (with their selection and
// what identification found), with a log of its own and no signal after the work.
void CopySession(const Session& from, Session& to)
{
    to.folders = from.folders;
    to.options = from.options;
    to.options.beepAfterOperations = false;
    to.options.messageBoxAfterOperations = false;
    to.formatList = from.formatList;
    to.currentFormat = from.currentFormat;
    for (const RomRowView row : from.romList.Rows()) to.romList.Add(row);
    for (const auto& [crc, diagnosis] : from.romList.Diagnoses())
        to.romList.KeepDiagnosis(crc, diagnosis);
    to.totalScanTimeMs = from.totalScanTimeMs;
    to.sortColumn = from.sortColumn;
    to.sortDirection = from.sortDirection;
    to.secretNumberKnown = from.secretNumberKnown;
    to.crcCache = from.crcCache;
    to.crcCacheTried = from.crcCacheTried;
}

}  // namespace

ChangePlan PlanOf(const Session& session, OperationFunction operation, bool selectedOnly,
                  const SortDialogueMaker& sortDialogue)
{
    Session planned;
    CopySession(session, planned);
    PlannedFileChanges files;
    planned.dryRun = &files;
    QuietHost host(sortDialogue);
    std::string error;
    // An exception is turned into text rather than passed on, so the lines recorded before it
    // still reach the caller together with the error.
    try {
        error = operation(planned, host, selectedOnly).error;
    } catch (...) {
        error = CurrentErrorText();
    }
    return {files.Lines(), error};
}
