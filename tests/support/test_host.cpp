#include "support/test_host.h"

#include "app/session.h"

// The line is logged before the hook runs, so a call whose hook throws is still on record.
// Clearing the pump flag lets progressPos recognise a position that directly follows a pump.
void TestHost::Note(const std::string& call)
{
    calls.push_back(call);
    m_lastCallWasPump = false;
    if (onCall) onCall(call);
}

// Without a session only the "stop" line is logged. It bypasses Note, so onCall does not run and
// the pump still counts as the last call.
void TestHost::PressStop()
{
    if (m_session) m_session->stopRequested = true;
    calls.push_back("stop");
}

void TestHost::pumpEvents()
{
    // Counted before the hook and the comparison, so the first pump is number 1 and the default
    // m_stopAtPump of 0 lies below it.
    ++pumps;
    m_lastCallWasPump = true;
    calls.push_back("pumpEvents");
    if (onPump) onPump(pumps);
    if (pumps == m_stopAtPump) PressStop();
    // With n = 2, the pumps before files 1 and 2 see counts of 0 and 1, and the pump before file 3
    // sees 2 and stops. Going back to -1 keeps later pumps at the same count from pressing Stop
    // again.
    if (m_inIdentification && filesHandedOver == m_stopAfterFiles) {
        m_stopAfterFiles = -1;
        PressStop();
    }
}

void TestHost::statusText(const std::string& text)
{
    statusTexts.push_back(text);
    Note("statusText: " + text);
}

void TestHost::showStatus(const std::string& text)
{
    statuses.push_back(text);
    Note("showStatus: " + text);
}

void TestHost::progressRange(int max)
{
    progressRanges.push_back(max);
    // A progress range marks the start of identification; setBusy with idle true marks its end.
    m_inIdentification = true;
    Note("progressRange: " + std::to_string(max));
}

void TestHost::progressPos(int pos)
{
    progressPositions.push_back(pos);
    // Identification pumps once before each file and then shows the file's position; its
    // closing reset to 0 follows no pump, or the pump that pressed Stop.
    const bool stopped = m_session && m_session->stopRequested;
    // Must come before Note, which clears the pump flag tested here.
    if (m_inIdentification && m_lastCallWasPump && !stopped) ++filesHandedOver;
    Note("progressPos: " + std::to_string(pos));
}

Host::Answer TestHost::messageBox(const std::string& text, const std::string& caption, Icon icon,
                                  Buttons buttons)
{
    // The log's length is taken before Note, so lines that an onCall hook adds are not counted.
    boxes.push_back({text, caption, icon, buttons, m_session ? m_session->log.Lines().size() : 0});
    Note("messageBox: " + caption + ": " + text);
    if (!answers.empty()) {
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Without a scripted answer, a box that asks a question is declined.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

Host::Answer TestHost::confirmChanges(const std::string& text, const std::string& caption,
                                      Icon icon, Buttons buttons,
                                      const std::function<ChangePlan()>& plan)
{
    if (seePlans) plans.push_back(plan());
    return messageBox(text, caption, icon, buttons);
}

void TestHost::setBusy(bool idle, bool scanning)
{
    busyStates.push_back({idle, scanning});
    if (idle) m_inIdentification = false;
    Note(std::string("setBusy: ") + (idle ? "idle" : "busy") + (scanning ? " scanning" : ""));
}

void TestHost::followRow(int row, bool operation, bool keepSelection)
{
    follows.push_back({row, operation, keepSelection});
    Note("followRow: " + std::to_string(row));
}

void TestHost::playAsterisk()
{
    ++asterisks;
    Note("playAsterisk");
}

void TestHost::updateOperationButtons()
{
    ++buttonUpdates;
    Note("updateOperationButtons");
}

void TestHost::showReport(const std::string& caption, const std::string& text)
{
    reports.push_back({caption, text});
    Note("showReport: " + caption);
}

bool TestHost::openPath(const std::string& pathOrAddress)
{
    openedPaths.push_back(pathOrAddress);
    Note("openPath: " + pathOrAddress);
    return openSucceeds;
}

void TestHost::copyToClipboard(const std::string& text)
{
    clipboard.push_back(text);
    Note("copyToClipboard: " + text);
}

namespace {

// Answers from the host's queue and tells the host what was asked and when it closes.
class ScriptedSortDialogue final : public SortDialogue {
public:
    explicit ScriptedSortDialogue(TestHost& host) : m_host(host) { ++m_host.sortDialoguesOpen; }
    ~ScriptedSortDialogue() override { --m_host.sortDialoguesOpen; }
    ScriptedSortDialogue(const ScriptedSortDialogue&) = delete;
    ScriptedSortDialogue& operator=(const ScriptedSortDialogue&) = delete;

    Answer Ask(int, const std::string& label, const PlanFor& plan) override
    {
        m_host.sortQuestions.push_back(label);
        m_host.calls.push_back("sortQuestion: " + label);
        if (m_host.sortAnswers.empty()) return {};
        Answer answer = m_host.sortAnswers.front();
        m_host.sortAnswers.pop_front();
        if (m_host.seePlans) m_host.plans.push_back(plan(answer));
        return answer;
    }

private:
    // The host must outlive the dialogue, whose destructor still lowers the host's count of open
    // dialogues.
    TestHost& m_host;
};

}  // namespace

std::unique_ptr<SortDialogue> TestHost::openSortDialogue()
{
    ++sortDialoguesOpened;
    Note("openSortDialogue");
    return std::make_unique<ScriptedSortDialogue>(*this);
}
