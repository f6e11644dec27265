/*
 * Gathers what is known of each selected row into a RomProperties and prints these as a text
 * report. The facts come from the row itself, from what the scan stored in the rom list, from the
 * file on disk and from the database, which is read twice: once as raw lines for the notes, once
 * as parsed records for the digests. SelectedRomProperties does the gathering and the host calls,
 * PropertiesReport the wording. ShowProperties asks about a large selection before any of this
 * work starts.
 */
#include "reports/rom_properties.h"

#include <unordered_map>

#include "app/session.h"
#include "archive/archive_listing.h"
#include "host/host.h"
#include "platform/text_lines.h"
#include "romdb/record_match.h"
#include "romdb/rom_database.h"
#include "romdb/rom_type.h"
#include "scan/file_crc32.h"
#include "scan/unknown_rom_diagnosis.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"
#include "zip/crc32.h"
#include "zip/zip_view.h"

namespace {

// The limit itself passes: 50 selected rows go ahead at once, 51 bring up the question. The
// question's text names the number too, so the two must change together.
constexpr int kAskAbove = 50;

// Each raw line of the database file, comments and header included, keyed by its first eight
// characters (upper-cased, as CRC texts are compared without regard to case): the text after
// the first tab from column 12 on, or empty. The first line of a key wins.
std::unordered_map<std::string, std::string> LoadNotes(const std::string& databasePath)
{
    const auto content = ReadWholeFile(databasePath);
    if (!content) throw RomsiftError(FormatText("Cannot open file %s", databasePath));
    std::unordered_map<std::string, std::string> notes;
    for (const std::string& line : SplitTextLines(*content)) {
        // Position 11 is column 12. A tab before it does not count, and a line of 11 characters or
        // fewer has no note. With the tab at position 11 the note starts at position 12.
        const size_t tab = line.size() > 11 ? line.find('\t', 11) : std::string::npos;
        // A line shorter than eight characters becomes a shorter key instead of an error. emplace
        // leaves an existing key alone, which is what makes the first line win.
        notes.emplace(UpperText(line.substr(0, 8)),
                      tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    return notes;
}

// Null means that the kind shows no notes. SelectedRomProperties checks this before it looks a
// note up, so a RomProperties with notes has a kind with a label, and PropertiesReport can join
// the two without a test.
const char* NotesLabel(int kind)
{
    switch (kind) {
        case kKindGoodDump:
        case kKindUnfixableBadDump:
            return "Notes:\t\t";
        case kKindHomebrew:
            return "Author/notes:\t";
        case kKindHack:
            return "Hack of:\t";
        case kKindTranslation:
            return "Translation by:\t";
        default:
            return nullptr;
    }
}

// The file's own digests where they were taken, else those of the record it was found to be, by
// its CRC and the size of the rom it lists.
void AddDigests(RomProperties& rom, const VerifiedFacts* facts, const RomDatabase& database,
                const RomRow& row, std::optional<uint64_t> romSize)
{
    RomHashes hashes;
    if (facts) {
        hashes = facts->hashes;
        // A mismatch takes precedence over the verified flag. Facts with neither leave the text
        // empty, and the report then has no such line.
        rom.verification = !facts->mismatch.empty() ? facts->mismatch
                           : facts->verified        ? "the digest matches the database's"
                                                    : "";
    } else if (row.icon != kKindUnknown && row.icon != kKindDuplicate) {
        // The size is passed along with the CRC so that a record is chosen by both. A negative
        // result means no record; the digests then stay empty, no digest line is printed and the
        // flag set below has no visible effect.
        if (const int record = FindRecordOfSize(database, row.crc, romSize); record >= 0)
            hashes = database.extras.Hashes(static_cast<size_t>(record));
        rom.digestsOfRecord = true;
    }
    if (hashes.sha1) rom.sha1 = HexText(*hashes.sha1);
    if (hashes.md5) rom.md5 = HexText(*hashes.md5);
}

// What Properties says of a plain file listed by the CRC of the plain rom inside it (`own` the
// file's own CRC, `found` its layout); empty for any other.
std::string LayoutText(const RomRow& row, const std::string& own, const LayoutCrc& found)
{
    // All three conditions matter: the file must have a known layout, must not be listed by its
    // own CRC, and the CRC of its plain part must be the one in the row. If the file has changed
    // since the scan, the last test fails and no layout is claimed.
    if (!found.layout || own == row.crc || CrcText(found.plainCrc) != row.crc) return {};
    const RomLayout& layout = *found.layout;
    return std::string(layout.description) +
           (layout.kept ? ", kept" : ", which Fix turns into the plain rom") +
           "; the file's own CRC32 is " + own;
}

// Counted afresh on each call, as input to both the question and the progress range.
int SelectedCount(const Session& session)
{
    int count = 0;
    for (const RomRowView row : session.romList.Rows()) count += row.selected ? 1 : 0;
    return count;
}

}  // namespace

std::vector<RomProperties> SelectedRomProperties(const Session& session, Host& host)
{
    host.statusText("Getting information on files...");
    const auto notes = LoadNotes(session.CurrentDatabasePath());
    const RomDatabase database = LoadRomDatabase(session.CurrentDatabasePath());
    host.progressRange(SelectedCount(session));
    const std::string& extensions = session.currentFormat.extensionText;
    std::vector<RomProperties> properties;
    for (const RomRowView listed : session.romList.Rows()) {
        if (!listed.selected) continue;
        // The row is copied out of the view because the helpers below take a whole RomRow.
        const RomRow row = listed.ToRow();
        const RepairDiagnosis* diagnosed = session.romList.DiagnosisOf(row.crc);
        // The values are matched to the fields by position, in the order RomProperties declares
        // them. Many neighbours are strings, so moving a field in the struct without moving its
        // value here would still compile and show facts under the wrong label.
        RomProperties rom{row.location,
                          {},
                          ListedRomSizeText(row.location, extensions),
                          row.crc,
                          row.type,
                          row.name,
                          {},
                          row.icon,
                          IsArchiveRow(row),
                          diagnosed ? diagnosed->Description() : std::string(),
                          {},
                          {},
                          {},
                          false,
                          {}};
        std::optional<uint64_t> romSize = SizeFromDecimal(rom.size);
        if (rom.zipped) {
            rom.contains = ArchivedRomName(row.location, extensions);
        } else {
            LayoutCrc found;
            // A plain file is read again here, which is where the time goes in a large selection,
            // and where an unreadable file ends the report.
            const std::string own = FileCrc32(row.location, nullptr, nullptr, &found);
            rom.layout = LayoutText(row, own, found);
            // The record describes the plain rom, so the lookup needs that rom's size. A file of
            // 1,040 bytes holding a plain rom of 1,024 is looked up with 1,024, while the report
            // still shows 1,040 as the size of the file.
            if (!rom.layout.empty()) romSize = found.plain.size;
        }
        // A diagnosis already found is kept; the reason for a missing one is sought for unknown
        // roms alone.
        if (rom.diagnosis.empty() && row.icon == kKindUnknown) {
            const std::string gap = DiagnosisGap(row.location, extensions);
            if (!gap.empty()) rom.diagnosis = "not checked: " + gap;
        }
        AddDigests(rom, session.romList.VerifiedFactsOf(row.location), database, row, romSize);
        if (NotesLabel(row.icon)) {
            // The keys were upper-cased by LoadNotes, so the CRC must be too or a lower-case one
            // would find nothing.
            const auto found = notes.find(UpperText(row.crc));
            if (found != notes.end()) rom.notes = found->second;
        }
        properties.push_back(std::move(rom));
        // The row is already in the vector, so its size is the number of rows done and reaches the
        // progress range with the last one.
        host.progressPos(static_cast<int>(properties.size()));
    }
    host.progressPos(0);
    host.statusText("");
    return properties;
}

ReportText PropertiesReport(const Session& session, Host& host)
{
    std::string text;
    auto line = [&text](const std::string& piece) { AppendReportLine(text, piece); };
    for (const RomProperties& rom : SelectedRomProperties(session, host)) {
        line("Filename:\t" + rom.location);
        if (rom.zipped) line("Contains:\t" + rom.contains);
        line("Size of file:\t" + rom.size + " bytes");
        line("CRC32:\t\t" + rom.crc);
        // The mark tells the reader that these digests were not computed from the file. It goes on
        // both digest lines, as both come from the same source.
        const char* whose = rom.digestsOfRecord ? " (the database's)" : "";
        if (!rom.sha1.empty()) line("SHA-1:\t\t" + rom.sha1 + whose);
        if (!rom.md5.empty()) line("MD5:\t\t" + rom.md5 + whose);
        if (!rom.verification.empty()) line("Verified:\t" + rom.verification);
        line("Type:\t\t" + rom.type);
        line("Name:\t\t" + rom.name);
        if (!rom.layout.empty()) line("Layout:\t\t" + rom.layout);
        if (!rom.diagnosis.empty()) line("Diagnosis:\t" + rom.diagnosis);
        if (!rom.notes.empty()) line(NotesLabel(rom.kind) + rom.notes);
        line("\r\n------------------------------------\r\n");
    }
    return {"Rom properties", text};
}

bool ConfirmManyProperties(const Session& session, Host& host)
{
    // With few rows selected the left side settles it and no box appears. An answer other than Yes
    // counts as a refusal.
    return SelectedCount(session) <= kAskAbove ||
           host.messageBox(
               "You have selected more than 50 roms to view the properties of.\rThis may "
               "take a long time to process and, if you have selected\ra very large "
               "number of roms, may crash the program.\r\rAre you sure you want to proceed?",
               "Warning", Host::Icon::Warning, Host::Buttons::YesNo) == Host::Answer::Yes;
}

void ShowProperties(const Session& session, Host& host)
{
    // The question comes first, so a refusal leaves the status text and progress bar untouched.
    if (!ConfirmManyProperties(session, host)) return;
    ShowReportOrError(host, [&] { return PropertiesReport(session, host); });
}
