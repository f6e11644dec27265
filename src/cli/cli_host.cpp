/*
 * Shows an operation's progress, messages and questions on a terminal or in plain streams. Most
 * output passes through FlushLog first, which writes the activity log's new lines, so that they
 * appear before whatever follows them. Muting, verbosity and the scanning state decide which lines
 * are shown. The redrawn status line is wiped before lasting text is written to the error stream,
 * and m_statusLineShown records whether there is one to wipe.
 */
#include "cli/cli_host.h"

#include <iostream>

#include "cli/change_records.h"
#include "platform/activity_log.h"
#include "platform/time_text.h"
#include "scan/files_not_read.h"

namespace {

constexpr uint32_t kRedrawMs = 100;
constexpr int kBarWidth = 30;
constexpr size_t kStatusWidth = 60;

// Message boxes break lines with a carriage return.
std::string WithLineFeeds(std::string text)
{
    for (char& c : text)
        if (c == '\r') c = '\n';
    return text;
}

}  // namespace

CliHost::CliHost(std::ostream& out, std::ostream& err, std::istream& in, const ActivityLog& log,
                 bool errIsTerminal, bool inIsTerminal)
    : m_out(out),
      m_err(err),
      m_in(in),
      m_log(log),
      m_errIsTerminal(errIsTerminal),
      m_inIsTerminal(inIsTerminal)
{
}

// Muting overrides the verbosity. At normal verbosity a line that starts with " - " is hidden only
// while a scan runs; outside a scan it is shown.
bool CliHost::ShowsLogLine(const std::string& line) const
{
    if (m_muted) return false;
    // Files a scan could not read are no error, but a quiet run still hears how many there were.
    if (m_verbosity == CliVerbosity::Quiet) return line.starts_with(kNotReadSummaryStart);
    // A scan's item lines are its folders: one per folder of a large tree.
    return m_verbosity == CliVerbosity::Verbose || !m_scanning || line.rfind(" - ", 0) != 0;
}

void CliHost::FlushLog()
{
    const auto& lines = m_log.Lines();
    // Hidden lines are counted as written too, so they don't turn up later when the verbosity or
    // muting changes.
    for (; m_logLinesWritten < lines.size(); ++m_logLinesWritten) {
        const std::string& line = lines[m_logLinesWritten];
        if (!ShowsLogLine(line)) continue;
        WipeStatusLine();
        m_err << line << '\n';
    }
    m_err.flush();
}

void CliHost::SetMuted(bool muted)
{
    // Flushing comes first, so lines logged before the switch are judged by the old setting. When
    // muting ends, the lines of the muted stretch are thus dropped.
    FlushLog();
    m_muted = muted;
}

void CliHost::Finish()
{
    FlushLog();
    // FlushLog wipes only when it has a line to show, so the status line may still be there.
    // Outside quiet mode showStatus has already written the summary.
    WipeStatusLine();
    if (m_verbosity == CliVerbosity::Quiet && !m_summary.empty()) m_err << m_summary << '\n';
    m_err.flush();
}

void CliHost::WipeStatusLine()
{
    if (!m_statusLineShown) return;
    // Returns to the start of the line and erases to its end. The flag is set only after
    // DrawStatusLine's terminal test, so these codes don't reach a redirected stream.
    m_err << "\r\x1b[K";
    m_statusLineShown = false;
}

void CliHost::WriteLine(const std::string& line)
{
    FlushLog();
    WipeStatusLine();
    m_err << line << '\n';
    m_err.flush();
}

void CliHost::DrawStatusLine(bool force)
{
    if (!m_errIsTerminal || m_verbosity == CliVerbosity::Quiet) return;
    FlushLog();
    const uint32_t now = TickCount();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 5 is 21 ms,
    // still too soon to redraw.
    if (!force && now - m_lastDrawTick < kRedrawMs) return;
    m_lastDrawTick = now;
    // Keeps the end of a long text. One of 80 bytes is cut from byte 23, leaving 57, which with
    // the dots makes 60.
    std::string line = m_status.size() > kStatusWidth
                           ? "..." + m_status.substr(m_status.size() - kStatusWidth + 3)
                           : m_status;
    if (m_progressMax > 0) {
        // Widened to 64 bits so the product can't overflow. Positions count from 0 and the maximum
        // is the last one: 49 of 99 fills 14 of 30 cells and reads 50/100. The position must stay
        // between 0 and the maximum, or a cell count could turn negative.
        const int filled =
            static_cast<int>(static_cast<int64_t>(kBarWidth) * m_progressPos / m_progressMax);
        line += " [" + std::string(static_cast<size_t>(filled), '#') +
                std::string(static_cast<size_t>(kBarWidth - filled), '.') + "] " +
                std::to_string(m_progressPos + 1) + "/" + std::to_string(m_progressMax + 1);
    }
    m_err << "\r\x1b[K" << line;
    m_err.flush();
    m_statusLineShown = true;
}

void CliHost::statusText(const std::string& text)
{
    m_status = text;
    DrawStatusLine(false);
}

void CliHost::showStatus(const std::string& text)
{
    m_status.clear();
    // Returns before m_summary is set, so Finish can't print the summary of a muted run.
    if (m_muted) return;
    m_summary = text;
    if (m_verbosity == CliVerbosity::Quiet)
        FlushLog();
    else
        WriteLine(text);
}

void CliHost::progressRange(int max)
{
    m_progressMax = max;
    m_progressPos = 0;
}

void CliHost::progressPos(int pos)
{
    m_progressPos = pos;
    DrawStatusLine(false);
}

void CliHost::setBusy(bool idle, bool scanning)
{
    // Lines logged so far are judged by the old scanning state, so the flush must come before the
    // change.
    FlushLog();
    m_scanning = scanning && !idle;
}

Host::Answer CliHost::messageBox(const std::string& text, const std::string& caption, Icon icon,
                                 Buttons buttons)
{
    const bool problem = icon == Icon::Error || icon == Icon::Warning;
    m_errorShown = m_errorShown || icon == Icon::Error;
    const bool silent = m_muted || m_verbosity == CliVerbosity::Quiet;
    if (buttons == Buttons::Ok) {
        const char* prefix = icon == Icon::Error ? "error: " : problem ? "warning: " : "";
        // Errors and warnings are written even when muted or quiet; plain notes are not.
        if (problem || !silent) WriteLine(prefix + WithLineFeeds(text));
        return Answer::Ok;
    }
    return Ask(text, caption, nullptr);
}

Host::Answer CliHost::confirmChanges(const std::string& text, const std::string& caption, Icon,
                                     Buttons, const std::function<ChangePlan()>& plan)
{
    return Ask(text, caption, &plan);
}

Host::Answer CliHost::Ask(const std::string& text, const std::string& caption,
                          const std::function<ChangePlan()>* plan)
{
    const bool silent = m_muted || m_verbosity == CliVerbosity::Quiet;
    // Muting is tested before the preset answer, so a muted run goes on as if answered Yes even
    // when "--no" was given.
    if (m_muted) return Answer::Yes;
    if (m_presetAnswer) {
        if (!silent)
            WriteLine(caption + ": " + WithLineFeeds(text) + (*m_presetAnswer ? " Yes" : " No"));
        return *m_presetAnswer ? Answer::Yes : Answer::No;
    }
    if (!m_inIsTerminal) {
        WriteLine(caption + ": " + WithLineFeeds(text) + " No (give --yes to answer Yes)");
        return Answer::No;
    }
    FlushLog();
    WipeStatusLine();
    // Only "c" with a plan asks again, and the plan is built anew each time. An empty reply, as at
    // the end of input, counts as No, so the loop can't spin.
    for (;;) {
        m_err << caption << ": " << WithLineFeeds(text)
              << (plan ? " [y/N, c shows the changes] " : " [y/N] ");
        m_err.flush();
        std::string reply;
        std::getline(m_in, reply);
        if (plan && !reply.empty() && (reply[0] == 'c' || reply[0] == 'C')) {
            const ChangePlan changes = (*plan)();
            PrintChanges(m_err, changes.changes);
            if (!changes.error.empty()) m_err << "error: " << changes.error << '\n';
            continue;
        }
        return !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y') ? Answer::Yes : Answer::No;
    }
}

void CliHost::showReport(const std::string&, const std::string& text)
{
    FlushLog();
    WipeStatusLine();
    m_out << text;
    m_out.flush();
}

bool CliHost::openPath(const std::string& pathOrAddress)
{
    WriteLine("open: " + pathOrAddress);
    return false;
}

void CliHost::copyToClipboard(const std::string& text)
{
    m_out << text << '\n';
    m_out.flush();
}

std::unique_ptr<SortDialogue> CliHost::openSortDialogue()
{
    return std::make_unique<CliSortDialogue>(m_sortAnswers, *this);
}
