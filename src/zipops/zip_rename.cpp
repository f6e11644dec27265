/*
 * Gives zip entries a new name by working out every byte range that must change and streaming the
 * zip, with those ranges replaced, into a temporary copy. ZipRename reads the layout and settles
 * which entries are meant; ZipEdit turns them into a sorted list of splices, including the stored
 * offsets and sizes that a longer or shorter name shifts. RewriteThroughCopy then copies the
 * untouched bytes between the splices, and CheckCopy must accept the result before it is
 * committed. A ZipLayoutProblem thrown along the way ends as a refusal.
 */
#include "zipops/zip_rename.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/replacement_file.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "zipops/zip_layout.h"
#include "zipops/zip_name_encoding.h"

namespace {

// The name length field of a zip header is two bytes wide, so 65535 is the most it can hold.
constexpr uint64_t kMaxNameLength = 0xFFFF;
// In a four-byte zip field this value means that the real one is in a zip64 record, so it cannot
// stand for itself.
constexpr uint64_t kSaturated32 = 0xFFFFFFFF;

// Low byte first: 0x0123 with width 2 gives the bytes 23 01. Higher bits that do not fit are
// dropped silently, so the range has to be checked before.
std::string LittleEndian(uint64_t value, int width)
{
    std::string bytes(static_cast<size_t>(width), '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

// `length` bytes of the zip at `at` are replaced by `bytes`.
struct Splice {
    uint64_t at = 0;
    uint64_t length = 0;
    std::string bytes;
};

// The changes to one zip, in file order.
class ZipEdit final {
public:
    ZipEdit(const ZipLayout& layout, const std::vector<size_t>& renamed, const std::string& newName)
    {
        const std::string newLength = LittleEndian(newName.size(), 2);
        const auto setFlags = [&](uint64_t at, uint16_t flags) {
            const uint16_t wanted = FlagsForName(flags, newName);
            if (wanted != flags) m_splices.push_back({at, 2, LittleEndian(wanted, 2)});
        };
        for (const size_t i : renamed) {
            const ZipEntryLayout& entry = layout.entries[i];
            setFlags(entry.localHeader + 6, entry.localFlags);
            setFlags(entry.centralHeader + 8, entry.centralFlags);
            // A local header has 30 fixed bytes with the name length at 26, a central one has 46
            // with the length at 28; the name follows the fixed part.
            m_splices.push_back({entry.localHeader + 26, 2, newLength});
            m_splices.push_back({entry.localHeader + 30, entry.localNameLength, newName});
            m_splices.push_back({entry.centralHeader + 28, 2, newLength});
            m_splices.push_back({entry.centralHeader + 46, entry.name.size(), newName});
        }
        Sort();
        // Every stored position and size follows the bytes that moved before it. Only names
        // change length, so the growth is known before these are added.
        std::vector<Splice> numbers;
        const auto set = [&](const ZipNumberField& field, uint64_t value) {
            if (field.width == 4 && value >= kSaturated32)
                throw ZipLayoutProblem("it would grow past the size its headers can describe");
            if (value != field.value)
                numbers.push_back({field.at, static_cast<uint64_t>(field.width),
                                   LittleEndian(value, field.width)});
        };
        // If the entry at 0 gets a name 3 bytes longer, a header at 100 is stored as 103. A
        // negative growth wraps in the unsigned sum and still gives the right lower position.
        for (const ZipEntryLayout& entry : layout.entries)
            set(entry.localHeaderField, entry.localHeader + Growth(entry.localHeader));
        for (const ZipNumberField& field : layout.directoryPositions)
            set(field, field.value + Growth(field.value));
        // Longer local names move both ends alike, so the difference is what the directory's own
        // names add: 3 before its start and 6 before its end make 3.
        const int64_t directoryGrowth = Growth(layout.directoryEnd) - Growth(layout.directoryStart);
        for (const ZipNumberField& field : layout.directorySizes)
            set(field, field.value + directoryGrowth);
        m_splices.insert(m_splices.end(), numbers.begin(), numbers.end());
        Sort();
    }

    const std::vector<Splice>& Splices() const { return m_splices; }

    // How much the bytes before the position grow (or shrink).
    int64_t Growth(uint64_t position) const
    {
        int64_t growth = 0;
        // A splice that starts at the position itself does not move it, hence the strict
        // comparison.
        for (const Splice& splice : m_splices)
            if (splice.at < position)
                growth +=
                    static_cast<int64_t>(splice.bytes.size()) - static_cast<int64_t>(splice.length);
        return growth;
    }

private:
    void Sort()
    {
        std::sort(m_splices.begin(), m_splices.end(),
                  [](const Splice& a, const Splice& b) { return a.at < b.at; });
    }

    std::vector<Splice> m_splices;
};

// The copy must read back as the same zip with the new names before it may replace the zip.
void CheckCopy(const std::string& copyPath, const ZipLayout& before,
               const std::vector<size_t>& renamed, const std::string& newName)
{
    ReadOnlyFile copy;
    ThrowIfFailed(copy.Open(copyPath));
    const ZipLayout after = ReadZipLayout(copy);
    bool same = after.entries.size() == before.entries.size();
    for (size_t i = 0; same && i < after.entries.size(); ++i) {
        const ZipEntryLayout& a = after.entries[i];
        const ZipEntryLayout& b = before.entries[i];
        const bool isRenamed = std::find(renamed.begin(), renamed.end(), i) != renamed.end();
        const auto flags = [&](uint16_t was) {
            return isRenamed ? FlagsForName(was, newName) : was;
        };
        // The last comparison takes the name out of the entry's span: 139 bytes with a 5-byte name
        // and 142 with an 8-byte one both leave 134.
        same =
            a.name == (isRenamed ? newName : b.name) && a.localFlags == flags(b.localFlags) &&
            a.centralFlags == flags(b.centralFlags) && a.crc == b.crc &&
            a.compressedSize == b.compressedSize && a.uncompressedSize == b.uncompressedSize &&
            a.end - a.localHeader - a.localNameLength == b.end - b.localHeader - b.localNameLength;
    }
    if (!same) throw ZipLayoutProblem("its rewritten copy did not read back the same");
}

void RewriteThroughCopy(ReadOnlyFile& source, const std::string& zipPath, const ZipLayout& layout,
                        const ZipEdit& edit, const std::vector<size_t>& renamed,
                        const std::string& newName)
{
    ReplacementFile copy(zipPath);
    uint64_t from = 0;
    for (const Splice& splice : edit.Splices()) {
        // The subtraction is unsigned, so the splices must be in file order and must not overlap.
        copy.AppendFrom(source, from, splice.at - from);
        copy.Write(splice.bytes.data(), splice.bytes.size());
        // Skips the replaced bytes in the source; the new ones are already written.
        from = splice.at + splice.length;
    }
    copy.AppendFrom(source, from, layout.fileSize - from);
    CheckCopy(copy.TempPath(), layout, renamed, newName);
    copy.Commit();
}

ZipRenameResult Refused(const std::string& reason)
{
    return {ZipRenameResult::Status::Refused, reason, 0};
}

}  // namespace

ZipRenameResult ZipRename(const std::string& oldName, const std::string& newName,
                          const std::string& zipPath)
{
    ReadOnlyFile source;
    ThrowIfFailed(source.Open(zipPath));
    try {
        const ZipLayout layout = ReadZipLayout(source);
        std::vector<size_t> renamed;
        for (size_t i = 0; i < layout.entries.size(); ++i)
            if (EqualNoCase(layout.entries[i].name, oldName)) renamed.push_back(i);
        if (renamed.empty()) return {};
        if (newName.size() > kMaxNameLength) return Refused("the new name is too long for a zip");
        // An entry that matches the old name is no clash, so changing only the case, a.sms to
        // A.sms, is allowed.
        const auto holdsNewName = [&](const ZipEntryLayout& entry) {
            return EqualNoCase(entry.name, newName) && !EqualNoCase(entry.name, oldName);
        };
        if (renamed.size() > 1 ||
            std::any_of(layout.entries.begin(), layout.entries.end(), holdsNewName))
            return Refused("two of its entries would be named \"" + newName + "\"");

        const ZipEdit edit(layout, renamed, newName);
        // A zip that may not be changed (read-only media, an immutable file) fails here, before
        // any copying.
        WriteOnlyFile zip;
        ThrowIfFailed(zip.OpenExisting(zipPath));
        RewriteThroughCopy(source, zipPath, layout, edit, renamed, newName);
        return {ZipRenameResult::Status::Renamed, {}, static_cast<int>(renamed.size())};
    } catch (const ZipLayoutProblem& problem) {
        return Refused(problem.what());
    }
}
