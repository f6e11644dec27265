#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/host.h"

struct Session;

// A scripted Host: records every call in order, answers message boxes from a queue and can
// press Stop (set the session's stop flag) at a chosen moment.
class TestHost final : public Host {
public:
    struct Box {
        std::string text, caption;
        Icon icon;
        Buttons buttons;
        size_t logLines;  // lines in the session's activity log when the box was shown
    };
    struct Busy {
        bool idle, scanning;
    };
    struct Follow {
        int row;
        bool operation, keepSelection;
    };
    struct Report {
        std::string caption, text;
    };

    // With a session, Stop can be pressed and boxes note how far the log had come.
    explicit TestHost(Session* session = nullptr) : m_session(session) {}

    // Presses Stop during the n-th pumpEvents call (counting from 1).
    void StopAtPump(int n) { m_stopAtPump = n; }
    // Presses Stop once identification has handed over n files: during the pumpEvents that
    // comes before file n + 1 (counted over every identification run).
    void StopAfterFiles(int n) { m_stopAfterFiles = n; }

    // Runs during every pumpEvents call with its number (from 1), as the user might act then.
    // Identification reads files a little ahead of the one it is at, on a helper thread too.
    std::function<void(int pump)> onPump;
    // Runs after every call is noted, with its "name: argument" line; a test can throw from it
    // to see that the work still runs its ending steps.
    std::function<void(const std::string& call)> onCall;
    // Answers for the coming message boxes, in order; when empty, a box gets Ok or No.
    std::deque<Answer> answers;
    // Answers of the sort dialogue, one per question; when empty, a question gets Cancel.
    std::deque<SortDialogue::Answer> sortAnswers;
    // Whether a question about changes to files, and each question of the sort dialogue with
    // the answer it is about to get, has its plan worked out, into `plans`, before it is
    // answered, as the user who asks to see the changes first.
    bool seePlans = false;
    std::vector<ChangePlan> plans;
    // Whether openPath finds something to open the path or address with.
    bool openSucceeds = true;

    // Every call in order, as "name: argument" lines, for tests of sequence.
    std::vector<std::string> calls;
    std::vector<std::string> statusTexts;  // statusText, in order
    std::vector<std::string> statuses;     // showStatus, in order
    std::vector<Box> boxes;
    std::vector<Busy> busyStates;
    std::vector<Follow> follows;
    std::vector<int> progressRanges, progressPositions;
    std::vector<Report> reports;
    std::vector<std::string> openedPaths;
    std::vector<std::string> clipboard;
    // Labels the sort dialogue was asked with, in order; dialogues opened and still open.
    std::vector<std::string> sortQuestions;
    int sortDialoguesOpened = 0;
    int sortDialoguesOpen = 0;
    int pumps = 0;
    int filesHandedOver = 0;
    int asterisks = 0;
    int buttonUpdates = 0;

    void pumpEvents() override;
    void statusText(const std::string& text) override;
    void showStatus(const std::string& text) override;
    void progressRange(int max) override;
    void progressPos(int pos) override;
    Answer messageBox(const std::string& text, const std::string& caption, Icon icon,
                      Buttons buttons) override;
    // Noted and answered as a message box.
    Answer confirmChanges(const std::string& text, const std::string& caption, Icon icon,
                          Buttons buttons, const std::function<ChangePlan()>& plan) override;
    void setBusy(bool idle, bool scanning) override;
    void followRow(int row, bool operation, bool keepSelection) override;
    void playAsterisk() override;
    void updateOperationButtons() override;
    void showReport(const std::string& caption, const std::string& text) override;
    bool openPath(const std::string& pathOrAddress) override;
    void copyToClipboard(const std::string& text) override;
    std::unique_ptr<SortDialogue> openSortDialogue() override;

private:
    void Note(const std::string& call);
    void PressStop();

    Session* m_session;
    int m_stopAtPump = 0;
    int m_stopAfterFiles = -1;
    bool m_inIdentification = false;
    bool m_lastCallWasPump = false;
};
