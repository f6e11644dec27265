#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "romdb/rom_hashes.h"

// The CRC column of a record whose rom the DAT gives no CRC but a SHA-1 or an MD5: it is found
// by hashing files. A loader that knows only record lines reads it as a CRC no file has.
inline constexpr char kHashOnlyCrc[] = "--------";

// What a database record carries beyond its record line: the rom's size and hashes, and the game
// it belongs to when that game has several roms. It is written as a comment line right after
// the record line, "!+" and tab-separated key=value fields (size, sha1, md5, game), which a
// loader that knows only record lines skips as any comment; a key this program does not know is
// passed over, so that more can be added.
struct RecordExtras {
    RomHashes hashes;
    std::string game;  // empty: the rom is a game of its own

    bool Empty() const { return hashes.Empty() && game.empty(); }
};

// The comment line for the extras (without its line end), or empty when there are none.
std::string RecordExtrasLine(const RecordExtras& extras);
// The same, appended to a text; false, and nothing appended, when there are none.
bool AppendRecordExtrasLine(std::string& text, const RomHashes& hashes, std::string_view game);

// Whether a line is an extras line, and the extras it holds: fields that are not "key=value",
// unknown keys and values that do not parse are passed over.
bool IsRecordExtrasLine(std::string_view line);
RecordExtras ParseRecordExtrasLine(std::string_view line);

// The extras of a database's records by position, as compact columns: a column is kept only once
// some record has that field, so that a database without extras costs nothing, and a game's name
// is kept once for all its records.
class RecordExtrasTable final {
public:
    // Gives record `record` of `count` its extras; records are given in any order, each once.
    void Set(size_t record, size_t count, const RecordExtras& extras);
    // Called once every record is given; forgets the look-up of game names.
    void Finish();

    std::optional<uint64_t> Size(size_t record) const;
    std::optional<Sha1Digest> Sha1(size_t record) const;
    std::optional<Md5Digest> Md5(size_t record) const;
    // The game of several roms the record belongs to, or empty.
    std::string_view Game(size_t record) const;
    RomHashes Hashes(size_t record) const;
    // Whether some record carries an MD5 and no SHA-1 (whose files are then checked by MD5).
    bool AnyMd5WithoutSha1() const { return m_md5WithoutSha1; }
    bool Empty() const
    {
        return m_sizes.empty() && m_sha1.empty() && m_md5.empty() && m_games.empty();
    }

private:
    std::vector<uint64_t> m_sizes;  // kNoSize where a record has none
    // All zero where a record has none (no digest read is all zero).
    std::vector<Sha1Digest> m_sha1;
    std::vector<Md5Digest> m_md5;
    std::vector<uint32_t> m_gameOf;    // 0 for none, else the game's index in m_games plus one
    std::vector<std::string> m_games;  // each name once
    std::unordered_map<std::string, uint32_t> m_gameIndex;
    bool m_md5WithoutSha1 = false;
};
