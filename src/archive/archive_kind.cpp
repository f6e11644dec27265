#include "archive/archive_kind.h"

#include <array>
#include <utility>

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

}  // namespace

ArchiveKind ArchiveKindOf(std::string_view path)
{
    // The longer endings come first: "x.tar.gz" is a tar, "x.gz" a gzip file.
    for (const auto& [ending, kind] : kEndings)
        if (EndsWithNoCase(path, ending)) return kind;
    return ArchiveKind::None;
}
