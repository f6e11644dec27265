#pragma once

#include <string>

#include "app/saved_settings.h"

// The settings file beside the program.
inline constexpr char kSettingsFileName[] = "Romsift.ini";

// A missing file, key or unreadable value gives the default. defaultDirectory is the folder
// opened when none is saved (the program's own path).
SavedSettings ReadSettings(const std::string& path, const std::string& defaultDirectory);

// Overwrites the keys that exist where they stand, appends new keys to their sections and
// removes nothing. The file is replaced whole (ReplacementFile), so a write that fails leaves it
// as it was. Throws RomsiftError("Unable to write to %s") when the file cannot be written.
void WriteSettings(const std::string& path, const SavedSettings& settings);

// The icon row of a format from the "Icons" section, by its database file name; the built-in
// table applies only when the section holds no pair at all, and an unknown or bad value gives 0.
int IconRow(const std::string& path, const std::string& databaseFileName);
