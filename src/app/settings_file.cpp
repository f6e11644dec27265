#include "app/settings_file.h"

// Texts are single-byte, so no wide-character conversion (and no ICU) is wanted; Debian's
// header keeps the template bodies behind SI_IMPLEMENTATION, and this is the only user.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <string_view>
#include <utility>

#include "app/option_switches.h"
#include "platform/replacement_file.h"
#include "platform/text_lines.h"
#include "romdb/format_info.h"
#include "text/menu_caption.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"

namespace {

constexpr char kSettings[] = "Settings";
constexpr char kOptionsMenu[] = "Options menu";
constexpr char kToolbars[] = "Toolbars";
constexpr char kFavouriteFolders[] = "Favourite folders";
constexpr char kIcons[] = "Icons";
constexpr char kLinks[] = "Links";

// Longer texts are cut, as the profile-string service of old did with its buffer.
constexpr size_t kMaxTextLength = 1023;
// The favourites are read as one list of key names, each closed by a NUL, the list by another.
constexpr size_t kFavouriteKeyBytes = 8192;
constexpr int kSecretNumber = 583105617;

std::string ColumnWidthKey(RomColumn column)
{
    return std::string(ColumnCaption(column)) + " column width";
}

struct AppearanceKey {
    const char* key;
    bool SavedSettings::*member;
};

constexpr auto kAppearanceKeys = std::to_array<AppearanceKey>({
    {"Show button captions", &SavedSettings::showButtonCaptions},
    {"Show toolbar captions", &SavedSettings::showToolbarCaptions},
    {"List style toolbar buttons", &SavedSettings::listStyleToolbarButtons},
});

constexpr auto kDefaultIconRows = std::to_array<std::pair<const char*, int>>({
    {"Master System", 0}, {"Game Gear", 1},           {"SG-1000", 2},
    {"SC-3000", 2},       {"ColecoVision", 3},        {"Mega Drive", 4},
    {"NES", 5},           {"Famicom Disk System", 6}, {"SNES", 7},
    {"Game Boy", 8},      {"Game Boy Color", 9},      {"Game Boy Advance", 10},
    {"Nintendo 64", 11},  {"Virtual Boy", 12},        {"PC Engine", 13},
    {"Lynx", 14},         {"Atari 7800", 15},         {"Atari 2600", 16},
    {"32X", 17},          {"Neo Geo Pocket", 18},     {"Neo Geo Pocket Color", 19},
    {"WonderSwan", 20},   {"WonderSwan Color", 21},   {"Pico", 22},
});

std::string ToolbarKey(int band, const char* what)
{
    return "Toolbar " + std::to_string(band) + " " + what;
}

// Decimal, or hexadecimal after 0x (up to 32 bits, taken as a signed number); the whole text
// must be the number.
std::optional<int> ParseWholeNumber(std::string_view text)
{
    const char* end = text.data() + text.size();
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint32_t value = 0;
        const auto [stop, error] = std::from_chars(text.data() + 2, end, value, 16);
        if (error != std::errc() || stop != end) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

class IniReader final {
public:
    explicit IniReader(const CSimpleIniA& ini) : m_ini(ini) {}

    std::string Text(const char* section, const std::string& key, const std::string& fallback) const
    {
        const char* value = m_ini.GetValue(section, key.c_str());
        return value ? std::string(value).substr(0, kMaxTextLength) : fallback;
    }

    int Number(const char* section, const std::string& key, int fallback) const
    {
        const char* value = m_ini.GetValue(section, key.c_str());
        if (!value) return fallback;
        return ParseWholeNumber(value).value_or(fallback);
    }

    bool Boolean(const char* section, const std::string& key, bool fallback) const
    {
        return Number(section, key, fallback ? 1 : 0) != 0;
    }

    // Key names in file order.
    std::vector<std::string> Keys(const char* section) const
    {
        CSimpleIniA::TNamesDepend keys;
        m_ini.GetAllKeys(section, keys);
        keys.sort(CSimpleIniA::Entry::LoadOrder());
        std::vector<std::string> names;
        for (const auto& key : keys) names.emplace_back(key.pItem);
        return names;
    }

private:
    const CSimpleIniA& m_ini;
};

class IniWriter final {
public:
    explicit IniWriter(CSimpleIniA& ini) : m_ini(ini) {}

    void Text(const char* section, const std::string& key, const std::string& value)
    {
        m_ini.SetValue(section, key.c_str(), value.c_str());
    }
    void Number(const char* section, const std::string& key, int value)
    {
        Text(section, key, std::to_string(value));
    }
    void Boolean(const char* section, const std::string& key, bool value)
    {
        Text(section, key, value ? "1" : "0");
    }

private:
    CSimpleIniA& m_ini;
};

// Keys are compared without regard to case; a value is written without spaces around its "="
// and quoted only when it begins or ends with a space, which reading strips again.
void SetUpIni(CSimpleIniA& ini)
{
    ini.SetSpaces(false);
    ini.SetQuotes(true);
}

// A missing or unreadable file reads as an empty one.
void LoadForReading(CSimpleIniA& ini, const std::string& path)
{
    SetUpIni(ini);
    if (const auto content = ReadWholeFile(path)) ini.LoadData(*content);
}

std::vector<std::string> ReadFavourites(const IniReader& reader)
{
    std::vector<std::string> favourites;
    size_t used = 1;  // the NUL that closes the list
    for (const auto& key : reader.Keys(kFavouriteFolders)) {
        // A key that no longer fits is left out whole rather than read as a cut-off path.
        used += key.size() + 1;
        if (used > kFavouriteKeyBytes) break;
        favourites.push_back(SingleAmpersands(key));
    }
    return favourites;
}

bool IsCommentOrBlank(std::string_view line)
{
    const size_t start = line.find_first_not_of(" \t");
    return start == std::string_view::npos || line[start] == ';' || line[start] == '#';
}

// The ini parser attaches a comment to the key or section after it, so comments after the last
// key would be lost on saving; they are carried over by hand. (A file of nothing but comments
// keeps its first paragraph as the parser's file comment.)
std::string TrailingComments(const std::string& content)
{
    const auto lines = SplitTextLines(content);
    auto first = lines.end();
    while (first != lines.begin() && IsCommentOrBlank(*std::prev(first))) --first;
    if (first == lines.begin()) return {};
    while (first != lines.end() && first->find_first_not_of(" \t") == std::string::npos) ++first;
    auto last = lines.end();
    while (last != first && std::prev(last)->find_first_not_of(" \t") == std::string::npos) --last;
    std::string block;
    for (auto line = first; line != last; ++line) block += *line + "\n";
    return block;
}

void KeepTrailingComments(std::string& saved, const std::string& original)
{
    const std::string block = TrailingComments(original);
    if (block.empty() || saved.ends_with(block)) return;
    saved += "\n" + block;
}

// A favourite is written under the key it was read from: a key written by hand with a single
// "&" (which reads as itself) must not gain a doubled twin, which would read as a second copy of
// the favourite at the next start. A favourite new to the file gets the doubled form.
void WriteFavourites(CSimpleIniA& ini, const std::vector<std::string>& favourites)
{
    std::multimap<std::string, std::string> keysInFile;  // favourite read -> key, in file order
    for (const auto& key : IniReader(ini).Keys(kFavouriteFolders))
        keysInFile.emplace(SingleAmpersands(key), key);
    IniWriter write(ini);
    for (const auto& favourite : favourites) {
        const auto found = keysInFile.lower_bound(favourite);
        if (found == keysInFile.end() || found->first != favourite) {
            write.Text(kFavouriteFolders, DoubleAmpersands(favourite), "");
            continue;
        }
        write.Text(kFavouriteFolders, found->second, "");
        keysInFile.erase(found);
    }
}

// Radio items of one group: reading the later key of a pair unticks the earlier one.
// Of the switches of one group that the file has on, the later one wins.
void KeepOneOfEachGroup(Options& options)
{
    const std::span<const OptionSwitch> switches = OptionSwitches();
    for (auto later = switches.begin(); later != switches.end(); ++later) {
        if (!later->exclusiveGroup || !(options.*later->member)) continue;
        for (auto earlier = switches.begin(); earlier != later; ++earlier)
            if (earlier->exclusiveGroup == later->exclusiveGroup) options.*earlier->member = false;
    }
}

}  // namespace

SavedSettings ReadSettings(const std::string& path, const std::string& defaultDirectory)
{
    CSimpleIniA ini;
    LoadForReading(ini, path);
    const IniReader read(ini);

    SavedSettings s;
    s.left = read.Number(kSettings, "Left", s.left);
    s.top = read.Number(kSettings, "Top", s.top);
    s.width = read.Number(kSettings, "Width", s.width);
    s.height = read.Number(kSettings, "Height", s.height);
    s.maximised = read.Boolean(kSettings, "Maximised", s.maximised);
    s.minimised = read.Boolean(kSettings, "Minimised", s.minimised);
    s.verticalSplitPosition =
        read.Number(kSettings, "Vertical split position", s.verticalSplitPosition);
    s.format = read.Text(kSettings, "Format", s.format);
    s.directory = read.Text(kSettings, "Directory", defaultDirectory);
    s.options.includeSubfolders =
        read.Boolean(kSettings, "Include subdirectories", s.options.includeSubfolders);
    s.secretNumberKnown = read.Number(kSettings, "Secret number", 0) == kSecretNumber;

    s.favourites = ReadFavourites(read);

    for (const OptionSwitch& option : OptionSwitches())
        s.options.*option.member =
            read.Boolean(kOptionsMenu, std::string(option.settingsKey), s.options.*option.member);
    for (const auto& [key, member] : kAppearanceKeys)
        s.*member = read.Boolean(kOptionsMenu, key, s.*member);
    KeepOneOfEachGroup(s.options);

    for (RomColumn column : kRomColumns) {
        int& width = s.columnWidths[static_cast<size_t>(ColumnIndex(column))];
        width = read.Number(kSettings, ColumnWidthKey(column), width);
    }

    s.fontName = read.Text(kSettings, "Font name", s.fontName);
    s.fontSize = read.Number(kSettings, "Font size", s.fontSize);
    s.fontStyle = read.Number(kSettings, "Font style", s.fontStyle);

    for (int band = 0; band < kToolbarBandCount; ++band) {
        ToolbarBand& b = s.toolbars[static_cast<size_t>(band)];
        b.width = read.Number(kToolbars, ToolbarKey(band, "width"), b.width);
        b.index = read.Number(kToolbars, ToolbarKey(band, "index"), b.index);
        b.lineBreak = read.Boolean(kToolbars, ToolbarKey(band, "break"), b.lineBreak);
    }

    s.options.zipCompression = read.Number(kSettings, "Zip compression", s.options.zipCompression);

    s.websiteAddress = read.Text(kLinks, "Website", s.websiteAddress);
    s.communityAddress = read.Text(kLinks, "Community site", s.communityAddress);
    s.updatePageAddress = read.Text(kLinks, "Update page", s.updatePageAddress);
    return s;
}

void WriteSettings(const std::string& path, const SavedSettings& s)
{
    const std::string failure = FormatText("Unable to write to %s", path);

    CSimpleIniA ini;
    SetUpIni(ini);
    const auto original = ReadWholeFile(path);
    if (original) {
        ini.LoadData(*original);
    } else if (std::error_code error; std::filesystem::exists(path, error)) {
        // Rewriting a file we could not read would lose what it holds.
        throw RomsiftError(failure);
    }

    IniWriter write(ini);
    write.Boolean(kSettings, "Maximised", s.maximised);
    write.Boolean(kSettings, "Minimised", s.minimised);
    write.Number(kSettings, "Top", s.top);
    write.Number(kSettings, "Left", s.left);
    write.Number(kSettings, "Width", s.width);
    write.Number(kSettings, "Height", s.height);
    write.Number(kSettings, "Vertical split position", s.verticalSplitPosition);
    write.Text(kSettings, "Format", s.format);
    write.Text(kSettings, "Directory", s.directory);
    write.Boolean(kSettings, "Include subdirectories", s.options.includeSubfolders);
    for (RomColumn column : kRomColumns)
        write.Number(kSettings, ColumnWidthKey(column),
                     s.columnWidths[static_cast<size_t>(ColumnIndex(column))]);

    WriteFavourites(ini, s.favourites);

    for (const OptionSwitch& option : OptionSwitches())
        write.Boolean(kOptionsMenu, std::string(option.settingsKey), s.options.*option.member);

    write.Text(kSettings, "Font name", s.fontName);
    write.Number(kSettings, "Font size", s.fontSize);
    write.Number(kSettings, "Font style", s.fontStyle);

    for (const auto& [key, member] : kAppearanceKeys) write.Boolean(kOptionsMenu, key, s.*member);

    write.Number(kSettings, "Zip compression", s.options.zipCompression);

    std::array<int, kToolbarBandCount> bandOrder{};
    std::iota(bandOrder.begin(), bandOrder.end(), 0);
    std::stable_sort(bandOrder.begin(), bandOrder.end(), [&s](int a, int b) {
        return s.toolbars[static_cast<size_t>(a)].index < s.toolbars[static_cast<size_t>(b)].index;
    });
    for (const int band : bandOrder) {
        const ToolbarBand& b = s.toolbars[static_cast<size_t>(band)];
        write.Number(kToolbars, ToolbarKey(band, "width"), b.width);
        write.Number(kToolbars, ToolbarKey(band, "index"), b.index);
        write.Boolean(kToolbars, ToolbarKey(band, "break"), b.lineBreak);
    }

    std::string text;
    if (ini.Save(text) < 0) throw RomsiftError(failure);
    if (original) KeepTrailingComments(text, *original);
    try {
        // A full disk or a crash while writing must not cost the settings the file held.
        ReplaceFileContent(path, text);
    } catch (const RomsiftError&) {
        throw RomsiftError(failure);
    }
}

int IconRow(const std::string& path, const std::string& databaseFileName)
{
    CSimpleIniA ini;
    LoadForReading(ini, path);

    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& key : IniReader(ini).Keys(kIcons)) {
        const std::string value = ini.GetValue(kIcons, key.c_str(), "");
        if (!value.empty()) rows.emplace_back(key, value);
    }
    if (rows.empty())
        for (const auto& [key, row] : kDefaultIconRows) rows.emplace_back(key, std::to_string(row));

    const std::string wanted = FormatIconKey(databaseFileName);
    const auto found = std::find_if(rows.begin(), rows.end(), [&wanted](const auto& row) {
        return EqualNoCase(row.first, wanted);
    });
    if (found == rows.end()) return 0;
    const int row = ParseWholeNumber(found->second).value_or(0);
    return row < 0 ? 0 : row;
}
