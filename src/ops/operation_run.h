#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/session.h"
#include "host/host.h"
#include "platform/file_system_lock.h"
#include "platform/time_text.h"
#include "text/romsift_error.h"
#include "text/text_format.h"

// How a bulk operation ended, for callers that report it further (the command line's exit status).
struct OperationOutcome {
    bool confirmed = false;  // false when the user answered No
    bool stopped = false;
    std::string error;  // the error that ended the work; empty when none did
    int failures = 0;   // items the operation could not do
    // The rows of the items with a problem, in list order, for the window to select once the
    // run ends: the status line and the current row have moved on by then.
    std::vector<int> problemRows;
};

using OperationFunction = OperationOutcome (*)(Session& session, Host& host, bool selectedOnly);

// Runs an operation's work. Whatever it throws ends the work and becomes the outcome's error, so
// the ending steps that follow still run and the error can be shown after them.
template <typename Work>
void RunWork(OperationOutcome& outcome, Work&& work)
{
    try {
        work();
    } catch (...) {
        outcome.error = CurrentErrorText();
    }
}

// The steps every bulk operation shares: confirming, timing, following the current row, the
// summary line, the error box and the signal after the operation.
class OperationRun final {
public:
    OperationRun(Session& session, Host& host) : m_session(session), m_host(host) {}
    // For an operation that changes files: its question can show the changes it would make, as
    // a dry run of the same operation on the same rows works them out.
    OperationRun(Session& session, Host& host, OperationFunction operation, bool selectedOnly)
        : m_session(session), m_host(host), m_operation(operation), m_selectedOnly(selectedOnly)
    {
    }

    // Yes/No with the question icon, captioned like the main window.
    bool Confirm(const std::string& prompt, Host::Buttons buttons = Host::Buttons::YesNo);
    void Start();
    // The start of work the user can stop: the start time, the log's heading, the stop flag
    // cleared, the busy state and the progress bar's range.
    void StartStoppable(const std::string& heading, int count);
    // Before the first change to files: takes the locks of the file systems of the listed rows'
    // files and of the other paths given, so that no other Romsift run changes files there until
    // this one ends. While another run holds one, waits with a status line, or, when the options
    // say not to wait or the user presses Stop, throws RomsiftError. Nothing in a dry run.
    void LockFileSystems(const std::vector<std::string>& otherPaths = {});
    // Lets window messages run, then whether Stop was pressed; a stop is noted in the outcome.
    bool StopPressed(OperationOutcome& outcome);
    int64_t ElapsedMs() const;

    // "%d ... in %s (%.2f per second)": the count (which the rate is of) and what else the
    // line names come from the caller; the elapsed time and the rate are added here.
    template <typename... Args>
    void ShowSummary(int64_t elapsed, const char* format, int count, const Args&... more)
    {
        ShowSummaryLine(
            FormatText(format, count, more..., ElapsedText(elapsed),
                       static_cast<double>(count) * 1000.0 / static_cast<double>(elapsed)));
    }
    // A summary line whose figures stand in another order.
    void ShowSummaryLine(const std::string& line);

    // After a normal end or a stop: the beep, or the message box with the heading and summary.
    void Signal(const std::string& heading);
    // The error that ended the work, after the ending steps ran.
    void ShowError(const std::string& message);
    // After the ending steps: the error that ended the work, or else the signal.
    void ShowErrorOrSignal(const OperationOutcome& outcome, const std::string& heading);

private:
    Session& m_session;
    Host& m_host;
    OperationFunction m_operation = nullptr;
    bool m_selectedOnly = false;
    uint32_t m_startTick = 0;
    int m_reservedNamesAtStart = 0;
    FileSystemLocks m_locks;
    std::string m_summary;
};
