#pragma once

#include <functional>
#include <string>

// What a report shows: the results window's caption and its text, lines ending with '\n'.
struct ReportText {
    std::string caption;
    std::string text;
};

// Appends a piece as one line; a "\r\n" inside it starts a new line, so a piece ending in
// "\r\n" is followed by an empty line.
void AppendReportLine(std::string& text, const std::string& piece);

class Host;

// Builds a report and shows it in a results window. Any error ends the report: no window
// appears, the progress bar returns to 0 and the error is shown in a box.
void ShowReportOrError(Host& host, const std::function<ReportText()>& build);
