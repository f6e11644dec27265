/*
 * Carries out the steps that bulk operations share around their own work: the question, the start,
 * the file system locks, the check for Stop, the summary and the closing signal or error. State
 * passes between the steps through members, so order matters: Start sets the tick and the rename
 * count that ElapsedMs and ShowSummaryLine measure from, and ShowSummaryLine stores the text that
 * Signal shows.
 */
#include "ops/operation_run.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "ops/operation_plan.h"
#include "platform/platform.h"
#include "text/path_text.h"
#include "text/window_caption.h"

namespace {

// Also about the longest a press of Stop goes unnoticed between two tries for the locks.
constexpr auto kLockPollInterval = std::chrono::milliseconds(100);

}  // namespace

// Anything but Yes counts as a refusal. With an operation set, the host gets a function that works
// out the plan when called, not a finished plan; it captures this object, so it may be called only
// while the run exists.
bool OperationRun::Confirm(const std::string& prompt, Host::Buttons buttons)
{
    const std::string caption = WindowCaption(m_session.currentFormat.displayName);
    if (!m_operation)
        return m_host.messageBox(prompt, caption, Host::Icon::Question, buttons) ==
               Host::Answer::Yes;
    return m_host.confirmChanges(prompt, caption, Host::Icon::Question, buttons, [this] {
        return PlanOf(m_session, m_operation, m_selectedOnly);
    }) == Host::Answer::Yes;
}

void OperationRun::Start()
{
    m_startTick = TickCount();
    // The count is not this run's own, so its value now is subtracted later: 3 here and 5 at the
    // summary means 2 files of this run.
    m_reservedNamesAtStart = RenamesThroughReservedNames();
}

void OperationRun::StartStoppable(const std::string& heading, int count)
{
    Start();
    m_session.log.LogLine(heading);
    // Clears a press of Stop left from earlier work, which would otherwise end this work at its
    // first check.
    m_session.stopRequested = false;
    m_host.setBusy(false, false);
    m_host.progressRange(count);
}

void OperationRun::LockFileSystems(const std::vector<std::string>& otherPaths)
{
    if (m_session.dryRun) return;
    std::vector<std::string> paths = otherPaths;
    for (const RomRowView row : m_session.romList.Rows()) paths.push_back(FolderPart(row.location));
    // std::unique drops only neighbouring equals, so the sort must come first. A thousand rows in
    // one folder then ask for one path.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    // An empty result means the locks are held; otherwise the text names the busy disk for the
    // messages below.
    std::string busy = m_locks.TryLock(paths);
    if (busy.empty()) return;
    if (!m_session.options.waitForOtherRuns)
        throw RomsiftError("Another Romsift run is changing files on the disk of " + busy +
                           "; try again when it has finished");
    const std::string waiting =
        "Waiting for another Romsift run to finish changing files on the disk of " + busy + "...";
    m_host.showStatus(waiting);
    m_session.stopRequested = false;
    while (!busy.empty()) {
        m_host.pumpEvents();
        if (m_session.stopRequested)
            throw RomsiftError("Stopped while waiting for another Romsift run to finish");
        std::this_thread::sleep_for(kLockPollInterval);
        busy = m_locks.TryLock(paths);
    }
}

bool OperationRun::StopPressed(OperationOutcome& outcome)
{
    m_host.pumpEvents();
    outcome.stopped = m_session.stopRequested;
    return outcome.stopped;
}

int64_t OperationRun::ElapsedMs() const
{
    return ::ElapsedMs(m_startTick);
}

void OperationRun::ShowSummaryLine(const std::string& line)
{
    if (const int reserved = RenamesThroughReservedNames() - m_reservedNamesAtStart; reserved > 0)
        m_session.log.LogLineFmt(
            " - %d file(s) were renamed on a disk that has neither a rename that refuses to "
            "replace a file nor hard links (exFAT or FAT through FUSE): each new name was taken "
            "first by an empty file made only where nothing was, and the file renamed over it",
            reserved);
    // Kept for Signal, which puts it after the heading; a Signal without a summary before it would
    // show the heading alone.
    m_summary = line;
    m_host.showStatus(m_summary);
}

// The beep takes precedence: with both options on there is a sound and no message box.
void OperationRun::Signal(const std::string& heading)
{
    if (m_session.options.beepAfterOperations)
        m_host.playAsterisk();
    else if (m_session.options.messageBoxAfterOperations)
        m_host.messageBox(heading + m_summary, "Information", Host::Icon::Information,
                          Host::Buttons::Ok);
}

void OperationRun::ShowError(const std::string& message)
{
    m_host.messageBox(message, "Error!", Host::Icon::Error, Host::Buttons::Ok);
}

void OperationRun::ShowErrorOrSignal(const OperationOutcome& outcome, const std::string& heading)
{
    if (!outcome.error.empty())
        ShowError(outcome.error);
    else
        Signal(heading);
}
