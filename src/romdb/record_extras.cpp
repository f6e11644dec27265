/*
 * Writes and reads the extras line of a record, and keeps the extras of a whole database in
 * columns indexed by record position. Parsing yields a RecordExtras, which Set spreads over the
 * columns; the getters turn a column's filler value, or a position past its end, back into "not
 * given". Finish has to follow the last Set, because it settles the MD5 flag and drops the index
 * that keeps game names unique.
 */
#include "romdb/record_extras.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr char kMarker[] = "!+";
// Marks a missing size, so a size of zero remains a real value.
constexpr uint64_t kNoSize = std::numeric_limits<uint64_t>::max();

template <typename Digest>
bool IsZero(const Digest& digest)
{
    return std::all_of(digest.begin(), digest.end(), [](uint8_t byte) { return byte == 0; });
}

// Appends "key=" after the marker or a tab.
void AddKey(std::string& text, bool first, std::string_view key)
{
    if (!first) text += '\t';
    text += key;
    text += '=';
}

// The column, grown to `count` entries of `none` the first time a record has the field.
template <typename T>
T& Cell(std::vector<T>& column, size_t record, size_t count, const T& none)
{
    // The first use sizes the column for all records at once, so later calls with the same count
    // do not reallocate it.
    if (column.empty()) column.assign(std::max(count, record + 1), none);
    if (record >= column.size()) column.resize(record + 1, none);
    return column[record];
}

// Null when the record lies beyond the column, which includes a column no record ever needed; the
// getters rely on this instead of checking for empty columns.
template <typename T>
const T* CellOf(const std::vector<T>& column, size_t record)
{
    return record < column.size() ? &column[record] : nullptr;
}

}  // namespace

std::string RecordExtrasLine(const RecordExtras& extras)
{
    std::string line;
    AppendRecordExtrasLine(line, extras.hashes, extras.game);
    return line;
}

// Fields go out in a fixed order and the first one follows the marker directly: a size of 16 and
// the game Foo give "!+size=16", a tab and "game=Foo".
bool AppendRecordExtrasLine(std::string& text, const RomHashes& hashes, std::string_view game)
{
    if (hashes.Empty() && game.empty()) return false;
    text += kMarker;
    bool first = true;
    if (hashes.size) {
        AddKey(text, first, "size");
        char digits[24];
        // The largest 64-bit number has 20 digits, so the buffer always suffices and the error
        // code need not be looked at.
        const auto end = std::to_chars(digits, digits + sizeof digits, *hashes.size).ptr;
        text.append(digits, end);
        first = false;
    }
    if (hashes.sha1) {
        AddKey(text, first, "sha1");
        AppendHex(text, *hashes.sha1);
        first = false;
    }
    if (hashes.md5) {
        AddKey(text, first, "md5");
        AppendHex(text, *hashes.md5);
        first = false;
    }
    if (!game.empty()) {
        AddKey(text, first, "game");
        text += game;
    }
    return true;
}

bool IsRecordExtrasLine(std::string_view line)
{
    return line.starts_with(kMarker);
}

RecordExtras ParseRecordExtrasLine(std::string_view line)
{
    RecordExtras extras;
    if (!IsRecordExtrasLine(line)) return extras;
    // Two is the length of kMarker without its terminating NUL.
    line.remove_prefix(2);
    while (!line.empty()) {
        const size_t tab = line.find('\t');
        const std::string_view field = line.substr(0, tab);
        // Without a further tab the rest becomes empty, which ends the loop after this field.
        line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        // The split is at the first equals sign, so a game named "A=B" keeps its own. When a key
        // is repeated, the later field replaces the earlier one.
        const size_t equals = field.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = field.substr(0, equals);
        const std::string_view value = field.substr(equals + 1);
        if (key == "size") {
            extras.hashes.size = SizeFromDecimal(value);
        } else if (key == "sha1") {
            extras.hashes.sha1 = Sha1FromHex(value);
        } else if (key == "md5") {
            extras.hashes.md5 = Md5FromHex(value);
        } else if (key == "game") {
            extras.game = value;
        }
    }
    return extras;
}

void RecordExtrasTable::Set(size_t record, size_t count, const RecordExtras& extras)
{
    const RomHashes& hashes = extras.hashes;
    if (hashes.size) Cell(m_sizes, record, count, kNoSize) = *hashes.size;
    if (hashes.sha1) Cell(m_sha1, record, count, Sha1Digest{}) = *hashes.sha1;
    if (hashes.md5) Cell(m_md5, record, count, Md5Digest{}) = *hashes.md5;
    if (!extras.game.empty()) {
        const auto [at, added] =
            m_gameIndex.try_emplace(extras.game, static_cast<uint32_t>(m_games.size()));
        if (added) m_games.push_back(extras.game);
        Cell(m_gameOf, record, count, uint32_t{0}) = at->second + 1;
    }
}

void RecordExtrasTable::Finish()
{
    m_gameIndex.clear();
    // Records past the end of the MD5 column have no MD5, so they need no look; the loop stops at
    // the first record that sets the flag.
    for (size_t record = 0; record < m_md5.size() && !m_md5WithoutSha1; ++record)
        m_md5WithoutSha1 = Md5(record) && !Sha1(record);
}

std::optional<uint64_t> RecordExtrasTable::Size(size_t record) const
{
    const uint64_t* size = CellOf(m_sizes, record);
    if (!size || *size == kNoSize) return std::nullopt;
    return *size;
}

std::optional<Sha1Digest> RecordExtrasTable::Sha1(size_t record) const
{
    const Sha1Digest* digest = CellOf(m_sha1, record);
    if (!digest || IsZero(*digest)) return std::nullopt;
    return *digest;
}

std::optional<Md5Digest> RecordExtrasTable::Md5(size_t record) const
{
    const Md5Digest* digest = CellOf(m_md5, record);
    if (!digest || IsZero(*digest)) return std::nullopt;
    return *digest;
}

// The view points into m_games, so it must not be kept across a later Set, which may move the
// names.
std::string_view RecordExtrasTable::Game(size_t record) const
{
    const uint32_t* game = CellOf(m_gameOf, record);
    if (!game || *game == 0) return {};
    return m_games[*game - 1];
}

RomHashes RecordExtrasTable::Hashes(size_t record) const
{
    return {Size(record), Sha1(record), Md5(record)};
}
