#pragma once

#include <span>
#include <string_view>

#include "app/options.h"

// The submenu of the Options menu that holds a switch's item.
enum class OptionMenu {
    WhileScanning,
    AfterScanning,
    Scanning,
    DuringOperation,
    AfterOperation,
    DeleteFiles,
    Logging
};

// One on/off option: its field of Options (whose initial value is its default), the key the
// settings file keeps it under, its item in the Options menu and, where one exists, the command
// line's flag. The window's menu, the settings file and the scanning commands' flags are made
// from these rows: a new switch is a field of Options and a row here.
struct OptionSwitch {
    bool Options::*member = nullptr;
    std::string_view settingsKey;  // in the settings file's [Options menu], in this order
    OptionMenu menu = OptionMenu::Scanning;
    std::string_view itemName;  // the menu item's object name
    std::string_view caption;   // with the "&" of its Alt letter
    std::string_view hint;
    // For a switch shown as two radio items, "on" first, the item that turns it off; a switch
    // with no such item is a check mark.
    std::string_view offItemName = {};
    std::string_view offCaption = {};
    std::string_view offHint = {};
    // Switches of one group (not 0) are items of which at most one is ticked; of two that the
    // settings file has on, the later row wins.
    int exclusiveGroup = 0;
    // The item can be changed only while this switch is on.
    bool Options::*enabledWhile = nullptr;
    // The flag of every scanning command that sets the switch to cliValue; empty for none.
    std::string_view cliFlag = {};
    std::string_view cliHelp = {};
    bool cliValue = false;
};

std::span<const OptionSwitch> OptionSwitches();
// The row of a field that has one.
const OptionSwitch& SwitchOf(bool Options::*member);
