/*
 * Assembles report text line by line and runs a report's builder so that a failure ends in an
 * error box.
 */
#include "reports/report_text.h"

#include "host/host.h"
#include "text/romsift_error.h"

void AppendReportLine(std::string& text, const std::string& piece)
{
    // Only the '\r' of a pair is dropped: "a\r\nb" becomes "a\nb\n", while a lone '\r' stays.
    for (size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == '\r' && i + 1 < piece.size() && piece[i + 1] == '\n') continue;
        text += piece[i];
    }
    text += '\n';
}

void ShowReportOrError(Host& host, const std::function<ReportText()>& build)
{
    ReportText report;
    try {
        report = build();
    } catch (...) {
        host.progressPos(0);
        host.messageBox(CurrentErrorText(), "Error!", Host::Icon::Error, Host::Buttons::Ok);
        return;
    }
    host.showReport(report.caption, report.text);
}
