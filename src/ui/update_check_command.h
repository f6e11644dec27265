#pragma once

#include <string>

class MainWindow;

// Gives the options menu's "Check for update" item its work: it opens the update page with the
// data files' dates. Without an update page in the settings the item stays disabled, and its
// hint says where the address goes.
void ConnectUpdateCheck(MainWindow& window, const std::string& pageAddress);
