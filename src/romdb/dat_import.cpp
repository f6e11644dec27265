#include "romdb/dat_import.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "romdb/clrmamepro_dat.h"
#include "romdb/headered_pairs.h"
#include "romdb/logiqx_dat.h"
#include "romdb/mame_list.h"
#include "romdb/record_extras.h"
#include "romdb/smdb_dat.h"
#include "romdb/xml_arena.h"
#include "romdb/xml_dat_document.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"

namespace {

bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

bool IsXml(std::string_view content)
{
    size_t at = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < content.size() && (content[at] == ' ' || content[at] == '\t' ||
                                   content[at] == '\r' || content[at] == '\n'))
        ++at;
    // A UTF-16 byte order mark: pugixml reads that encoding too.
    if (content.compare(0, 2, "\xFF\xFE") == 0 || content.compare(0, 2, "\xFE\xFF") == 0)
        return true;
    return at < content.size() && content[at] == '<';
}

std::string_view WithoutExtension(std::string_view name)
{
    const size_t dot = name.rfind('.');
    const size_t slash = name.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot))
        return name;
    return name.substr(0, dot);
}

std::string ExtensionOf(std::string_view name)
{
    return LowerText(name.substr(WithoutExtension(name).size()));
}

// A name for a line of the database: without a tab (which would start the fix data or the next
// extras field) or a line break (which would start a new record).
std::string LineSafe(std::string_view text)
{
    std::string name(text);
    std::replace_if(name.begin(), name.end(), IsControl, ' ');
    return name;
}

// The catalogue name a rom's record gets: the rom's name without its extension, or as the DAT's
// form names it.
std::string RecordName(const DatFile& dat, const DatRom& rom)
{
    const bool hasGame = rom.game < dat.games.size();
    if (rom.naming == DatRom::Naming::Rom || !hasGame) return LineSafe(WithoutExtension(rom.name));
    const std::string& game = dat.games[rom.game];
    return LineSafe(rom.naming == DatRom::Naming::Game ? game : game + " - " + rom.name);
}

// A record to write: its rom and its catalogue name.
struct NamedRecord {
    const DatRom* rom;
    std::string name;
};

// A record's identity, its CRC (the digest's bytes for a rom known by a digest alone) and name,
// as views into the DAT and the records.
struct RecordKey {
    std::string_view crc;
    std::string_view name;
    bool operator==(const RecordKey&) const = default;
};

struct RecordKeyHash {
    size_t operator()(const RecordKey& key) const
    {
        const std::hash<std::string_view> hash;
        return hash(key.crc) * 31 ^ hash(key.name);
    }
};

std::string_view IdentityOf(const DatRom& rom)
{
    if (rom.crc != kHashOnlyCrc) return rom.crc;
    const auto bytes = [](const auto& digest) {
        return std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size());
    };
    return rom.hashes.sha1 ? bytes(*rom.hashes.sha1) : bytes(*rom.hashes.md5);
}

// The records of the DAT's roms in DAT order, a record that several roms give once, and none for
// the headered or byte-swapped form of a rom. Each name is made once, and no key is copied: a
// large DAT has hundreds of thousands of roms.
std::vector<NamedRecord> NamedRecords(const DatFile& dat,
                                      const std::vector<HeaderedPairRole>& roles)
{
    std::vector<NamedRecord> records;
    // No record moves once added, so that the keys' views of their names hold.
    records.reserve(dat.roms.size());
    std::unordered_set<RecordKey, RecordKeyHash> keys;
    keys.reserve(dat.roms.size());
    for (size_t i = 0; i < dat.roms.size(); ++i) {
        const DatRom& rom = dat.roms[i];
        if (!HasOwnRecord(roles[i])) continue;
        std::string name = RecordName(dat, rom);
        const std::string_view identity = IdentityOf(rom);
        if (keys.contains({identity, name})) continue;
        records.push_back({&rom, std::move(name)});
        keys.insert({identity, records.back().name});
    }
    return records;
}

// The game each record belongs to, where its game has several records; none otherwise.
std::vector<const std::string*> GamesOfRecords(const DatFile& dat,
                                               const std::vector<NamedRecord>& records)
{
    std::vector<int> recordsOfGame(dat.games.size());
    for (const NamedRecord& record : records)
        if (record.rom->game < dat.games.size()) ++recordsOfGame[record.rom->game];
    std::vector<const std::string*> games(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const uint32_t game = records[i].rom->game;
        if (game < dat.games.size() && recordsOfGame[game] > 1) games[i] = &dat.games[game];
    }
    return games;
}

// The extensions of the roms, each once, in the order the roms first use them. An extension that
// the DAT gives, nine times in ten or more, to the headerless forms of headered pairs is the
// DAT's own name for headerless content (the NES DAT's ".unh"), which no user's file carries:
// their files carry the headered form's extension, which the pairs give too.
std::string ExtensionText(const DatFile& dat, const std::vector<HeaderedPairRole>& roles)
{
    struct Use {
        std::string extension;
        size_t roms = 0;
        size_t headerless = 0;
    };
    std::vector<Use> uses;
    for (size_t i = 0; i < dat.roms.size(); ++i) {
        std::string extension = ExtensionOf(dat.roms[i].name);
        if (extension.size() < 2 || extension.find_first_of(" ,\"") != std::string::npos ||
            std::any_of(extension.begin(), extension.end(), IsControl))
            continue;
        auto use = std::find_if(uses.begin(), uses.end(),
                                [&extension](const Use& u) { return u.extension == extension; });
        if (use == uses.end()) {
            uses.push_back({std::move(extension)});
            use = uses.end() - 1;
        }
        ++use->roms;
        if (roles[i] == HeaderedPairRole::Headerless) ++use->headerless;
    }
    std::string text;
    for (const Use& use : uses)
        if (use.headerless * 10 < use.roms * 9) text += use.extension;
    return text;
}

// An XML DAT, by its root element: Logiqx, or one of MAME's lists.
DatFile ParseXmlDat(std::string_view content)
{
    XmlArena arena;
    pugi::xml_document document;
    const pugi::xml_node root = LoadXmlDatDocument(content, document);
    if (IsElement(root, "datafile")) return ReadLogiqxDatafile(content, root);
    if (IsMameListRoot(root)) return ReadMameList(content, root);
    FailAtOffset(content, root.offset_debug(),
                 FormatText("the document is a <%s>, not a Logiqx <datafile>, a MAME "
                            "<softwarelist> or a MAME <mame> list",
                            root.name()));
}

}  // namespace

DatFile ParseDat(std::string_view content)
{
    if (IsXml(content)) return ParseXmlDat(content);
    if (IsSmdb(content)) return ParseSmdb(content);
    return ParseClrmameproDat(content);
}

namespace {

std::vector<const DatRom*> DistinctRecords(const DatFile& dat,
                                           const std::vector<HeaderedPairRole>& roles)
{
    std::vector<const DatRom*> distinct;
    for (const NamedRecord& record : NamedRecords(dat, roles)) distinct.push_back(record.rom);
    return distinct;
}

}  // namespace

std::vector<const DatRom*> DistinctRecords(const DatFile& dat)
{
    return DistinctRecords(dat, HeaderedPairRoles(dat));
}

char TypeCodeFromFlags(std::string_view name)
{
    if (name.find("[BIOS]") != std::string_view::npos) return 'I';
    if (name.find("(Demo") != std::string_view::npos ||
        name.find("(Aftermarket)") != std::string_view::npos ||
        name.find("(Homebrew)") != std::string_view::npos)
        return 'D';
    if (name.find("(Hack)") != std::string_view::npos) return 'H';
    return ' ';
}

std::string MakeRomdataText(const DatFile& dat, const std::string& displayName)
{
    const std::vector<HeaderedPairRole> roles = HeaderedPairRoles(dat);
    std::string text = "!" + displayName + "\r\n!" + ExtensionText(dat, roles) + "\r\n";
    const std::vector<NamedRecord> records = NamedRecords(dat, roles);
    const std::vector<const std::string*> games = GamesOfRecords(dat, records);
    size_t size = text.size();
    // An extras line with a size, SHA-1 and MD5 takes some 110 bytes, and its game's name.
    for (const NamedRecord& record : records)
        size += record.rom->crc.size() + record.name.size() + 6 +
                (record.rom->hashes.Empty() ? 0 : 112);
    text.reserve(size);
    for (size_t i = 0; i < records.size(); ++i) {
        const DatRom& rom = *records[i].rom;
        const std::string& name = records[i].name;
        text += rom.crc;
        text += ' ';
        text += TypeCodeFromFlags(name);
        text += ' ';
        text += name;
        text += "\r\n";
        if (AppendRecordExtrasLine(text, rom.hashes, games[i] ? LineSafe(*games[i]) : ""))
            text += "\r\n";
    }
    return text;
}

std::string DisplayNameProblem(const std::string& displayName)
{
    if (displayName.empty()) return "The format needs a name.";
    if (displayName.find('"') != std::string::npos)
        return "A format's name cannot hold a double quote.";
    if (std::any_of(displayName.begin(), displayName.end(), IsControl))
        return "A format's name cannot hold a tab or a line break.";
    return {};
}

std::string DatabaseFileName(const std::string& displayName)
{
    std::string base = displayName;
    std::replace_if(
        base.begin(), base.end(),
        [](char c) {
            return IsControl(c) ||
                   std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        },
        '_');
    return base + ".romdata";
}

namespace {

// How the records are known: by CRC-32 (and how many of those can be verified by a size and a
// digest), or by a digest alone.
std::string IdentitiesLine(const std::vector<const DatRom*>& records)
{
    int byCrc = 0, verifiable = 0, bySha1 = 0, byMd5 = 0;
    for (const DatRom* rom : records) {
        if (rom->crc != kHashOnlyCrc) {
            ++byCrc;
            if (rom->hashes.size && (rom->hashes.sha1 || rom->hashes.md5)) ++verifiable;
        } else {
            ++(rom->hashes.sha1 ? bySha1 : byMd5);
        }
    }
    return FormatText(
        "Identified by CRC-32: %d (%d with a size and a SHA-1 or MD5 to verify); by SHA-1: %d; "
        "by MD5: %d.",
        byCrc, verifiable, bySha1, byMd5);
}

}  // namespace

std::vector<std::string> ImportReport(const DatFile& dat, const std::string& databaseFileName)
{
    const std::vector<HeaderedPairRole> roles = HeaderedPairRoles(dat);
    const std::vector<const DatRom*> distinct = DistinctRecords(dat, roles);
    const int records = static_cast<int>(distinct.size());
    const auto headered =
        static_cast<int>(std::count(roles.begin(), roles.end(), HeaderedPairRole::Headered));
    const auto reordered =
        static_cast<int>(std::count(roles.begin(), roles.end(), HeaderedPairRole::Reordered));
    std::vector<std::string> lines = {
        FormatText("%d record(s) written to %s.", records, databaseFileName)};
    lines.push_back(IdentitiesLine(distinct));
    if (headered > 0)
        lines.push_back(FormatText(
            "%d headered rom(s) merged into the record of the same rom without its header.",
            headered));
    if (reordered > 0)
        lines.push_back(
            FormatText("%d byte-swapped rom(s) merged into the record of the same rom "
                       "in big-endian order.",
                       reordered));
    if (const int merged = static_cast<int>(dat.roms.size()) - headered - reordered - records;
        merged > 0)
        lines.push_back(
            FormatText("%d repeated record(s) (the same CRC-32 and name) merged.", merged));
    if (dat.PassedOver() == 0) return lines;
    std::vector<std::string> reasons;
    if (dat.notDumped)
        reasons.push_back(FormatText("%d marked as not dumped (nodump)", dat.notDumped));
    if (dat.withoutCrc) reasons.push_back(FormatText("%d without a CRC", dat.withoutCrc));
    std::string passedOver = FormatText("%d rom(s) passed over: ", dat.PassedOver()) + reasons[0];
    if (reasons.size() > 1) passedOver += ", " + reasons[1];
    lines.push_back(passedOver + ".");
    return lines;
}
