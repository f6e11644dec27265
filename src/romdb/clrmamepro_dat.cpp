#include "romdb/clrmamepro_dat.h"

#include <string>
#include <vector>

#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"

namespace {

// The blanks of the C locale, without a call per character: a DAT has tens of millions.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Real DATs nest blocks two or three deep; each level is a call of ReadBlock, so a file of
// nothing but opening brackets must end as a fault before it ends the stack.
constexpr int kMaxDepth = 64;

struct Token {
    enum Kind { Open, Close, Word, Quoted, End } kind;
    std::string_view text;  // in the content
    int line;
};

class DatTokenizer final {
public:
    explicit DatTokenizer(std::string_view content) : m_text(content) {}

    Token Next()
    {
        SkipSpace();
        if (m_at >= m_text.size()) return {Token::End, {}, m_line};
        const char c = m_text[m_at];
        if (c == '(') {
            if (++m_depth > kMaxDepth)
                throw RomsiftError(FormatText("line %d: blocks nested too deeply", m_line));
            return ++m_at, Token{Token::Open, "(", m_line};
        }
        if (c == ')') return --m_depth, ++m_at, Token{Token::Close, ")", m_line};
        if (c == '"') return Quoted();
        const size_t start = m_at;
        while (m_at < m_text.size() && !IsBlank(m_text[m_at]) && m_text[m_at] != '(' &&
               m_text[m_at] != ')' && m_text[m_at] != '"')
            ++m_at;
        return {Token::Word, m_text.substr(start, m_at - start), m_line};
    }

private:
    void SkipSpace()
    {
        while (m_at < m_text.size() && IsBlank(m_text[m_at])) {
            if (m_text[m_at] == '\n') ++m_line;
            ++m_at;
        }
    }

    Token Quoted()
    {
        const int line = m_line;
        const size_t close = m_text.find('"', m_at + 1);
        const size_t newline = m_text.find('\n', m_at + 1);
        if (close == std::string_view::npos ||
            (newline != std::string_view::npos && newline < close))
            throw RomsiftError(FormatText("line %d: unterminated quoted text", line));
        const std::string_view text = m_text.substr(m_at + 1, close - m_at - 1);
        m_at = close + 1;
        return {Token::Quoted, text, line};
    }

    std::string_view m_text;
    size_t m_at = 0;
    int m_line = 1;
    int m_depth = 0;  // blocks open
};

[[noreturn]] void Fail(const Token& token, const char* what)
{
    throw RomsiftError(FormatText("line %d: %s", token.line, what));
}

// Reads "( key value key value ... )" after the opening bracket; nested blocks go to onBlock.
template <typename OnPair, typename OnBlock>
void ReadBlock(DatTokenizer& tokens, OnPair onPair, OnBlock onBlock)
{
    for (;;) {
        const Token key = tokens.Next();
        if (key.kind == Token::Close) return;
        if (key.kind == Token::End) Fail(key, "missing \")\"");
        if (key.kind != Token::Word) Fail(key, "expected a key");
        const Token value = tokens.Next();
        if (value.kind == Token::Open) {
            onBlock(key, tokens);
        } else if (value.kind == Token::Word || value.kind == Token::Quoted) {
            onPair(key.text, value);
        } else {
            Fail(value, "expected a value");
        }
    }
}

void SkipBlock(const Token&, DatTokenizer& tokens)
{
    ReadBlock(
        tokens, [](std::string_view, const Token&) {}, SkipBlock);
}

// A rom of the game being read: what the DAT gives of it, and where it stands.
struct GameRom {
    DatRom rom;
    bool notDumped = false;
    int line = 0;
};

GameRom ReadRom(const Token& start, DatTokenizer& tokens)
{
    GameRom read;
    read.line = start.line;
    DatRom& rom = read.rom;
    ReadBlock(
        tokens,
        [&read, &rom](std::string_view key, const Token& value) {
            if (key == "name") {
                rom.name = value.text;
            } else if (key == "crc") {
                if (!IsDatCrc(value.text)) Fail(value, "crc is not eight hexadecimal digits");
                rom.crc = UpperText(value.text);
            } else if ((key == "status" || key == "flags") && value.text == "nodump") {
                // Exporters write the mark either way.
                read.notDumped = true;
            } else {
                ReadRomHashField(key, value.text, rom.hashes);
            }
        },
        SkipBlock);
    return read;
}

// Reads a game's block: its roms go to the DAT, or are counted as passed over. A rom without a
// name (the form some groups write, the game named by its name or its comment) is named after its
// game; the game's name may follow its roms.
// `roms` is the caller's, kept from game to game.
void ReadGame(DatTokenizer& tokens, DatFile& dat, std::vector<GameRom>& roms)
{
    std::string gameName;
    std::string comment;
    roms.clear();
    ReadBlock(
        tokens,
        [&gameName, &comment](std::string_view key, const Token& value) {
            if (key == "name") gameName = value.text;
            if (key == "comment" && comment.empty()) comment = value.text;
        },
        [&roms](const Token& key, DatTokenizer& inner) {
            if (key.text == "rom") {
                roms.push_back(ReadRom(key, inner));
            } else {
                SkipBlock(key, inner);
            }
        });
    const std::string& title = gameName.empty() ? comment : gameName;
    const size_t first = dat.roms.size();
    for (GameRom& read : roms) {
        if (read.rom.name.empty()) {
            if (title.empty())
                throw RomsiftError(FormatText("line %d: rom without a name", read.line));
            read.rom.naming = DatRom::Naming::Game;
        }
        if (read.notDumped) {
            ++dat.notDumped;
        } else if (read.rom.crc.empty()) {
            KeepRomWithoutCrc(dat, std::move(read.rom));
        } else {
            dat.roms.push_back(std::move(read.rom));
        }
    }
    dat.AddGame(title, first);
}

}  // namespace

DatFile ParseClrmameproDat(std::string_view content)
{
    DatFile dat;
    // A rom takes a line of well over a hundred bytes: room for all without moving them.
    dat.roms.reserve(content.size() / 128);
    DatTokenizer tokens(content);
    bool any = false;
    std::vector<GameRom> gameRoms;
    for (;;) {
        const Token head = tokens.Next();
        if (head.kind == Token::End) break;
        if (head.kind != Token::Word) Fail(head, "expected a block name");
        const Token open = tokens.Next();
        if (open.kind != Token::Open) Fail(open, "expected \"(\"");
        any = true;
        if (head.text == "clrmamepro") {
            ReadBlock(
                tokens,
                [&dat](std::string_view key, const Token& value) {
                    if (key == "name") dat.name = value.text;
                },
                SkipBlock);
        } else {
            ReadGame(tokens, dat, gameRoms);
        }
    }
    if (!any) throw RomsiftError("line 1: no clrmamepro data");
    return dat;
}
