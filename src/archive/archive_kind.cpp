#include "archive/archive_kind.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/path_text.h"
#include "text/text_case.h"

namespace {

constexpr std::array<std::pair<std::string_view, ArchiveKind>, 14> kEndings = {{
    {".7z", ArchiveKind::SevenZip},
    {".rar", ArchiveKind::Rar},
    {".tar", ArchiveKind::Tar},
    {".tar.gz", ArchiveKind::Tar},
    {".tgz", ArchiveKind::Tar},
    {".tar.bz2", ArchiveKind::Tar},
    {".tbz2", ArchiveKind::Tar},
    {".tbz", ArchiveKind::Tar},
    {".tar.xz", ArchiveKind::Tar},
    {".txz", ArchiveKind::Tar},
    {".tar.zst", ArchiveKind::Tar},
    {".tzst", ArchiveKind::Tar},
    {".gz", ArchiveKind::Gzip},
    {"zip", ArchiveKind::Zip},
}};

constexpr size_t kLongestEnding = 8;
static_assert(std::all_of(kEndings.begin(), kEndings.end(), [](const auto& ending) {
    return ending.first.size() <= kLongestEnding;
}));

// The longer endings come first: "x.tar.gz" is a tar, "x.gz" a gzip file. The path's end is
// lowered once, not for each ending: a scan asks this of every file more than once.
const std::pair<std::string_view, ArchiveKind>* EndingOf(std::string_view path)
{
    char lowered[kLongestEnding];
    const size_t length = std::min(path.size(), kLongestEnding);
    for (size_t i = 0; i < length; ++i) lowered[i] = LowerChar(path[path.size() - length + i]);
    const std::string_view end(lowered, length);
    for (const auto& ending : kEndings)
        if (end.ends_with(ending.first)) return &ending;
    return nullptr;
}

}  // namespace

ArchiveKind ArchiveKindOf(std::string_view path)
{
    const auto* ending = EndingOf(path);
    return ending ? ending->second : ArchiveKind::None;
}

std::string ArchiveEnding(std::string_view path)
{
    const auto* ending = EndingOf(path);
    if (!ending || ending->second == ArchiveKind::Zip ||
        FileNamePart(path).size() <= ending->first.size())
        return ExtensionOf(path);
    const std::string_view stem = path.substr(0, path.size() - ending->first.size());
    const std::string_view kept = path.substr(stem.size());
    // A gzip file of one rom keeps the rom's extension too ("Game.sms.gz"): without a name in
    // its header, its rom is named after it.
    if (ending->second == ArchiveKind::Gzip) return ExtensionOf(stem) + std::string(kept);
    return std::string(kept);
}
