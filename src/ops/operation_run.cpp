#include "ops/operation_run.h"

#include "base/window_caption.h"

bool OperationRun::Confirm(const std::string& prompt, Host::Buttons buttons)
{
    return m_host.messageBox(prompt, WindowCaption(m_session.currentFormat.displayName),
                             Host::Icon::Question, buttons) == Host::Answer::Yes;
}

void OperationRun::Start()
{
    m_startTick = TickCount();
}

void OperationRun::StartStoppable(const std::string& heading, int count)
{
    Start();
    m_session.log.LogLine(heading);
    m_session.stopRequested = false;
    m_host.setBusy(false, false);
    m_host.progressRange(count);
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
    m_summary = line;
    m_host.showStatus(m_summary);
}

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
