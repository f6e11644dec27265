#pragma once

#include <QString>
#include <string>
#include <vector>

#include "ui/results_window.h"

class QWidget;

// The main window's text windows other than the reports, each a ResultsWindow over it.

// The activity log, each line whole.
void ShowLogWindow(QWidget* mainWindow, const WebLinks& links,
                   const std::vector<std::string>& lines);
// The readme, without blocking the main window; the one open already comes to the front. False
// when the file cannot be read.
bool ShowReadmeWindow(QWidget* mainWindow, const WebLinks& links, const QString& path);
// The Options menu's "About Romsift".
void ShowAboutWindow(QWidget* mainWindow, const WebLinks& links, const std::string& text);
