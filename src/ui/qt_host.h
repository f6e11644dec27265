#pragma once

#include <QElapsedTimer>
#include <functional>

#include "host/host.h"

class MainWindow;

// The window's side of the engine's Host: status texts, progress, boxes and the busy state go
// to the main window; events run between items, a few times per 100 ms at most.
class QtHost final : public Host {
public:
    struct MessageBoxCall {
        std::string text;
        std::string caption;
        Icon icon;
        Buttons buttons;
        // For a question about changes to files: works out the changes, as "Show changes..."
        // does. Empty for other boxes.
        std::function<ChangePlan()> plan;
    };
    // Tests answer boxes themselves instead of showing them.
    using MessageBoxResponder = std::function<Answer(const MessageBoxCall&)>;

    explicit QtHost(MainWindow& window);

    void SetMessageBoxResponder(MessageBoxResponder responder)
    {
        m_responder = std::move(responder);
    }

    void pumpEvents() override;
    void statusText(const std::string& text) override;
    void showStatus(const std::string& text) override;
    void progressRange(int max) override;
    void progressPos(int pos) override;
    Answer messageBox(const std::string& text, const std::string& caption, Icon icon,
                      Buttons buttons) override;
    // The question with a "Show changes..." button, which opens the plan in a ChangePlanWindow
    // whose Yes and No answer the question.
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
    Answer ShowBox(const MessageBoxCall& call);

    MainWindow& m_window;
    QElapsedTimer m_sincePump;
    QElapsedTimer m_sinceProgress;
    MessageBoxResponder m_responder;
};
