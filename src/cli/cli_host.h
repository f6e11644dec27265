#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/cli_sort_dialogue.h"
#include "host/host.h"

class ActivityLog;

// How much the command line tells on standard error.
enum class CliVerbosity {
    Quiet,    // the last summary line only (and errors, and how many files a scan did not read)
    Normal,   // summary lines, the activity log's lines but a scan's per folder and file, questions
    Verbose,  // everything, a scan's lines per folder and per file not read too
};

// The command line's Host. Reports go to standard output. Everything else goes to standard
// error: the summary lines, the activity log's lines as they come, and message boxes as plain
// lines. Status texts and a progress bar are drawn, on one line that keeps being redrawn, only
// when standard error is a terminal; elsewhere they cost nothing. Questions are answered by
// --yes/--no, else asked on a terminal, else answered No.
class CliHost final : public Host {
public:
    CliHost(std::ostream& out, std::ostream& err, std::istream& in, const ActivityLog& log,
            bool errIsTerminal, bool inIsTerminal);

    void SetVerbosity(CliVerbosity verbosity) { m_verbosity = verbosity; }
    void SetPresetAnswer(std::optional<bool> yes) { m_presetAnswer = yes; }
    // What the sort dialogue answers; without answers it cancels.
    void SetSortAnswers(CliSortAnswers answers) { m_sortAnswers = std::move(answers); }
    // While muted (a dry run's operation) questions are answered Yes without a word, and the log
    // lines, summary lines and notes, which would tell of changes not made, are not shown;
    // errors are.
    void SetMuted(bool muted);
    // Writes the log lines collected since the last call; call it once the work is done.
    void FlushLog();
    // Once the command's work is done: the log's last lines, and when quiet the summary line.
    void Finish();
    // Whether an error has been shown (a box with the error icon).
    bool ErrorShown() const { return m_errorShown; }

    void pumpEvents() override {}
    void statusText(const std::string& text) override;
    void showStatus(const std::string& text) override;
    void progressRange(int max) override;
    void progressPos(int pos) override;
    Answer messageBox(const std::string& text, const std::string& caption, Icon icon,
                      Buttons buttons) override;
    // On a terminal, "c" prints the changes (as a dry run prints them) and asks again.
    Answer confirmChanges(const std::string& text, const std::string& caption, Icon icon,
                          Buttons buttons, const std::function<ChangePlan()>& plan) override;
    void setBusy(bool idle, bool scanning) override;
    void followRow(int, bool, bool) override {}
    void playAsterisk() override {}
    void updateOperationButtons() override {}
    void showReport(const std::string& caption, const std::string& text) override;
    // The command line opens nothing: it names what the window would open.
    bool openPath(const std::string& pathOrAddress) override;
    void copyToClipboard(const std::string& text) override;
    std::unique_ptr<SortDialogue> openSortDialogue() override;

private:
    // A line that stays: the drawn status line is wiped first and redrawn after.
    void WriteLine(const std::string& line);
    void DrawStatusLine(bool force);
    void WipeStatusLine();
    bool ShowsLogLine(const std::string& line) const;
    // A Yes/No question; with a plan, the terminal's user can see it first.
    Answer Ask(const std::string& text, const std::string& caption,
               const std::function<ChangePlan()>* plan);

    std::ostream& m_out;
    std::ostream& m_err;
    std::istream& m_in;
    const ActivityLog& m_log;
    const bool m_errIsTerminal;
    const bool m_inIsTerminal;
    CliVerbosity m_verbosity = CliVerbosity::Normal;
    std::optional<bool> m_presetAnswer;
    CliSortAnswers m_sortAnswers;
    bool m_muted = false;
    bool m_errorShown = false;
    bool m_scanning = false;
    size_t m_logLinesWritten = 0;
    std::string m_summary;  // the last summary line, which a quiet run shows at the end
    std::string m_status;
    int m_progressMax = 0;
    int m_progressPos = 0;
    uint32_t m_lastDrawTick = 0;
    bool m_statusLineShown = false;
};
