#include "scan/identify_files.h"

#include <memory>

#include "app/reorder_rows.h"
#include "app/session.h"
#include "app/session_crc_cache.h"
#include "host/host.h"
#include "platform/platform.h"
#include "romdb/rom_database.h"
#include "romdb/rom_type.h"
#include "scan/file_crc32.h"
#include "scan/files_not_read.h"
#include "scan/rom_identity.h"
#include "scan/unknown_rom_diagnosis.h"
#include "text/path_text.h"
#include "zip/crc32.h"

namespace {

// Two paths lead to one file, and the row names the one found first. When that is a symbolic link
// and this path is not, the row takes this path: no operation then moves, renames or deletes the
// link in place of its rom.
void ListRealPathInstead(Session& session, const std::string& path, const std::string& crc,
                         const std::optional<FileIdentity>& known)
{
    if (IsSymbolicLink(path)) return;
    const auto file = IdentityOfFile(path, known);
    if (!file) return;
    ListedRoms& list = session.romList;
    for (int i = 0; i < list.Count(); ++i) {
        const RomRowView row = list.Row(i);
        if (row.crc != crc) continue;
        const std::string location(row.location);
        if (!IsSymbolicLink(location) || IdentityOfFile(location) != file) continue;
        RomRow real = row.ToRow();
        real.location = path;
        real.filename = std::string(FileNamePart(path));
        list.Replace(i, std::move(real));
        return;
    }
}

// Lists the file, whose path has the hash given.
void AddRow(Session& session, std::string_view name, const std::string& path, size_t pathHash,
            const std::optional<FileIdentity>& identity, const std::string& crc,
            std::string_view type, int icon, const RomHashes& hashes)
{
    session.romList.Add(RomRowView{name, path, FileNamePart(path), crc, type, icon}, pathHash,
                        identity, hashes);
}

// The files of one run that are read a second time to be diagnosed share a buffer, taken when
// the first one is.
class DiagnosisBuffer final {
public:
    CrcBuffer& Get()
    {
        if (!m_buffer) m_buffer = std::make_unique<CrcBuffer>();
        return *m_buffer;
    }

private:
    std::unique_ptr<CrcBuffer> m_buffer;
};

// Why a rom of an unknown CRC is unknown: found before for its CRC or, when the option asks,
// found now by reading the rom again, and then kept for its CRC. Null when no repair explains it.
const RepairDiagnosis* Diagnosis(Session& session, const std::string& path, const std::string& crc,
                                 const RomDatabase& database, DiagnosisBuffer& buffer)
{
    if (const RepairDiagnosis* found = session.romList.DiagnosisOf(crc)) return found;
    if (!session.options.diagnoseUnknownRoms) return nullptr;
    auto diagnosis =
        DiagnoseUnknownRom(path, session.currentFormat.extensionText, database, buffer.Get());
    if (!diagnosis) return nullptr;
    return &session.romList.KeepDiagnosis(crc, std::move(*diagnosis));
}

// Adds the file's row as its CRC, size and digests decide, the row taking the path; a file whose
// CRC could not be taken gets none. A file in a layout whose own CRC is no record is the rom
// inside it when that is one: the row then has the plain rom's CRC, size and digests, so that it
// is a duplicate of (or has as its duplicates) the rom's other copies, whatever their layout.
void IdentifyFile(Session& session, const std::string& path, std::string crc, RomHashes hashes,
                  const LayoutCrc& layout, const std::optional<FileIdentity>& identity,
                  const RomDatabase& database, DiagnosisBuffer& buffer)
{
    std::optional<VerifiedFacts> facts;
    int index = RecordOfFile(session, database, crc, hashes, &facts);
    const RomLayout* inLayout = nullptr;
    if (index < 0 && layout.layout) {
        std::string plainCrc = CrcText(layout.plainCrc);
        std::optional<VerifiedFacts> plainFacts;
        const int plain = RecordOfFile(session, database, plainCrc, layout.plain, &plainFacts);
        // A plain rom whose CRC and size match a record but whose digest does not is that
        // record's mismatch, as a plain file would be.
        if (plain >= 0 || (plainFacts && !plainFacts->mismatch.empty())) {
            index = plain;
            crc = std::move(plainCrc);
            hashes = layout.plain;
            facts = std::move(plainFacts);
            inLayout = layout.layout;
        }
    }
    static const std::string kUnknownName = "Unknown rom";
    const size_t pathHash = LocationIndex::HashOf(path);
    ListedRoms& list = session.romList;
    if (list.HoldsCrc(crc)) {
        // Listed already, under this path or, through a link or a mount, under another.
        if (list.ListsPath(path, pathHash)) return;
        if (list.ListsFile(path, identity)) {
            ListRealPathInstead(session, path, crc, identity);
            return;
        }
    }
    if (facts) list.KeepVerifiedFacts(path, std::move(*facts));
    if (list.HoldsCrc(crc) && SameAsListedHolder(session, crc, hashes, buffer.Get())) {
        const RepairDiagnosis* diagnosed = list.DiagnosisOf(crc);
        const std::string& name = index >= 0  ? database.nameTable[static_cast<size_t>(index)]
                                  : diagnosed ? diagnosed->name
                                              : kUnknownName;
        AddRow(session, name, path, pathHash, identity, crc, TypeNameOfKind(kKindDuplicate),
               kKindDuplicate, hashes);
    } else if (index >= 0) {
        const size_t at = static_cast<size_t>(index);
        const RomTypeInfo type = inLayout ? TypeInLayout(database.typeTable[at], *inLayout)
                                          : TypeOfEntry(database.typeTable[at]);
        AddRow(session, database.nameTable[at], path, pathHash, identity, crc, type.typeName,
               type.icon, hashes);
    } else if (crc != kNoCrc) {
        const VerifiedFacts* verified = list.VerifiedFactsOf(path);
        if (verified && !verified->mismatch.empty()) {
            AddRow(session, kUnknownName, path, pathHash, identity, crc,
                   TypeNameOfKind(kKindUnknown), kKindUnknown, hashes);
        } else if (const RepairDiagnosis* diagnosis =
                       Diagnosis(session, path, crc, database, buffer)) {
            const RomTypeInfo type = diagnosis->Type();
            AddRow(session, diagnosis->name, path, pathHash, identity, crc, type.typeName,
                   type.icon, hashes);
        } else
            AddRow(session, kUnknownName, path, pathHash, identity, crc,
                   TypeNameOfKind(kKindUnknown), kKindUnknown, hashes);
    }
}

}  // namespace

int IdentifyFiles(Session& session, Host& host, std::vector<std::string> paths,
                  const RomDatabase& database, std::optional<CachedFolder> looked)
{
    session.stopRequested = false;
    if (paths.empty()) return 0;
    int unreadableZips = 0;
    const ListedRoms& list = session.romList;
    host.progressRange(static_cast<int>(paths.size()) - 1);
    bool stopped = false;
    {
        // Whether the run ends normally, by a stop or by an error, the view learns of every
        // row added, the progress bar returns to 0 and the cache keeps what was read.
        struct Finish {
            Session& session;
            Host& host;
            CrcCache* cache;
            ~Finish()
            {
                if (cache) {
                    cache->Flush();
                    LogCrcCacheReports(session);
                }
                session.romList.PublishPending();
                host.progressPos(0);
            }
        } finish{session, host, SessionCrcCache(session)};
        CrcPrefetch crcs(paths, session.currentFormat.extensionText, CrcPrefetch::Zips::ByEntry,
                         finish.cache, std::move(looked), DigestsToTake(session, database));
        DiagnosisBuffer diagnosisBuffer;
        for (size_t i = 0; i < paths.size(); ++i) {
            host.pumpEvents();
            if (session.stopRequested) {
                stopped = true;
                break;
            }
            host.progressPos(static_cast<int>(i));
            std::optional<FileIdentity> identity;
            std::string zipProblem;
            RomHashes hashes;
            LayoutCrc layout;
            std::string crc = crcs.Take(i, nullptr, &identity, &zipProblem, &hashes, &layout);
            if (!zipProblem.empty()) {
                LogNotRead(session.log, paths[i], zipProblem);
                ++unreadableZips;
            }
            IdentifyFile(session, paths[i], std::move(crc), hashes, layout, identity, database,
                         diagnosisBuffer);
            if (!list.Empty()) host.followRow(list.Count() - 1, false, false);
        }
    }
    if (!stopped && session.sortColumn) ReorderRows(session);
    return unreadableZips;
}
