#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/options.h"
#include "romlist/rom_column.h"

// Bits of the saved "Font style".
inline constexpr int kFontStyleBold = 1;
inline constexpr int kFontStyleItalic = 2;

// Band numbers of the tool bar strip, in the order the bands are created.
enum class ToolbarBandId { Format, Options, Scan, Results, Operations, Count };
inline constexpr int kToolbarBandCount = static_cast<int>(ToolbarBandId::Count);

struct ToolbarBand {
    int width = 0;
    int index = 0;  // position among the bands, 0 first
    bool lineBreak = false;

    bool operator==(const ToolbarBand&) const = default;
};

// Everything the settings file keeps between runs, with the values a missing file gives.
// The window applies it to its controls at start-up and fills it from them at close.
struct SavedSettings {
    // Client area of the normal (not maximised, not minimised) window.
    int left = 100;
    int top = 100;
    int width = 565;
    int height = 330;
    bool maximised = false;
    bool minimised = false;
    int verticalSplitPosition = 200;  // width of the folder pane

    std::string format;     // display name of the chosen format
    std::string directory;  // the folder opened at start; read with the caller's default

    // "Secret number" is only ever read; the file never receives it.
    bool secretNumberKnown = false;

    // By ColumnIndex.
    std::array<int, kRomColumnCount> columnWidths{200, 20, 200, 0, 100};

    std::string fontName = "Verdana";
    int fontSize = 8;
    int fontStyle = 0;  // kFontStyleBold | kFontStyleItalic

    // The switches of the Options menu and of the Include button, and the zip compression.
    Options options;

    bool showButtonCaptions = true;
    bool showToolbarCaptions = false;
    bool listStyleToolbarButtons = false;

    // By band number; index says where each band stands.
    std::array<ToolbarBand, kToolbarBandCount> toolbars{
        {{0, 0, false}, {0, 1, false}, {0, 2, false}, {0, 3, false}, {0, 4, false}}};

    // Folder paths as the user sees them (single "&").
    std::vector<std::string> favourites;

    // Where the results window's two links lead, and the update check's page; only ever read,
    // and no link shows and no check runs without one.
    std::string websiteAddress;
    std::string communityAddress;
    std::string updatePageAddress;

    bool operator==(const SavedSettings&) const = default;
};
