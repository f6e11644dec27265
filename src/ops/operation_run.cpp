#include "ops/operation_run.h"

#include "base/window_caption.h"

bool OperationRun::Confirm(const std::string& prompt)
{
    return m_host.messageBox(prompt, WindowCaption(m_session.currentFormat.displayName),
                             Host::Icon::Question, Host::Buttons::YesNo) == Host::Answer::Yes;
}

void OperationRun::Start()
{
    m_startTick = TickCount();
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
