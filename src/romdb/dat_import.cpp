#include "romdb/dat_import.h"

#include <algorithm>
#include <cctype>

#include "base/romsift_error.h"
#include "base/text_case.h"
#include "base/text_format.h"
#include "romdb/format_info.h"

namespace {

struct Token {
    enum Kind { Open, Close, Word, Quoted, End } kind;
    std::string text;
    int line;
};

class DatTokenizer final {
public:
    explicit DatTokenizer(const std::string& content) : m_text(content) {}

    Token Next()
    {
        SkipSpace();
        if (m_at >= m_text.size()) return {Token::End, {}, m_line};
        const char c = m_text[m_at];
        if (c == '(') return ++m_at, Token{Token::Open, "(", m_line};
        if (c == ')') return ++m_at, Token{Token::Close, ")", m_line};
        if (c == '"') return Quoted();
        const size_t start = m_at;
        while (m_at < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[m_at])) &&
               m_text[m_at] != '(' && m_text[m_at] != ')' && m_text[m_at] != '"')
            ++m_at;
        return {Token::Word, m_text.substr(start, m_at - start), m_line};
    }

private:
    void SkipSpace()
    {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) {
            if (m_text[m_at] == '\n') ++m_line;
            ++m_at;
        }
    }

    Token Quoted()
    {
        const int line = m_line;
        const size_t close = m_text.find('"', m_at + 1);
        const size_t newline = m_text.find('\n', m_at + 1);
        if (close == std::string::npos || (newline != std::string::npos && newline < close))
            throw RomsiftError(FormatText("line %d: unterminated quoted text", line));
        std::string text = m_text.substr(m_at + 1, close - m_at - 1);
        m_at = close + 1;
        return {Token::Quoted, std::move(text), line};
    }

    const std::string& m_text;
    size_t m_at = 0;
    int m_line = 1;
};

[[noreturn]] void Fail(const Token& token, const char* what)
{
    throw RomsiftError(FormatText("line %d: %s", token.line, what));
}

bool IsCrc(const std::string& text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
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
        tokens, [](const std::string&, const Token&) {}, SkipBlock);
}

DatRom ReadRom(const Token& start, DatTokenizer& tokens)
{
    DatRom rom;
    ReadBlock(
        tokens,
        [&rom](const std::string& key, const Token& value) {
            if (key == "name") rom.name = value.text;
            if (key == "crc") {
                if (!IsCrc(value.text)) Fail(value, "crc is not eight hexadecimal digits");
                rom.crc = UpperText(value.text);
            }
        },
        SkipBlock);
    if (rom.name.empty()) Fail(start, "rom without a name");
    if (rom.crc.empty()) Fail(start, "rom without a crc");
    return rom;
}

std::string WithoutExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    const size_t slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return name;
    return name.substr(0, dot);
}

std::string ExtensionOf(const std::string& name)
{
    const std::string stem = WithoutExtension(name);
    return stem.size() < name.size() ? LowerText(name.substr(stem.size())) : std::string();
}

}  // namespace

DatFile ParseDat(const std::string& content)
{
    DatFile dat;
    DatTokenizer tokens(content);
    bool any = false;
    for (;;) {
        const Token head = tokens.Next();
        if (head.kind == Token::End) break;
        if (head.kind != Token::Word) Fail(head, "expected a block name");
        const Token open = tokens.Next();
        if (open.kind != Token::Open) Fail(open, "expected \"(\"");
        any = true;
        auto onRom = [&dat](const Token& key, DatTokenizer& inner) {
            if (key.text == "rom") {
                dat.roms.push_back(ReadRom(key, inner));
            } else {
                SkipBlock(key, inner);
            }
        };
        if (head.text == "clrmamepro") {
            ReadBlock(
                tokens,
                [&dat](const std::string& key, const Token& value) {
                    if (key == "name") dat.name = value.text;
                },
                SkipBlock);
        } else {
            ReadBlock(
                tokens, [](const std::string&, const Token&) {}, onRom);
        }
    }
    if (!any) throw RomsiftError("line 1: no clrmamepro data");
    return dat;
}

char TypeCodeFromFlags(const std::string& name)
{
    if (name.find("[BIOS]") != std::string::npos) return 'I';
    if (name.find("(Demo") != std::string::npos ||
        name.find("(Aftermarket)") != std::string::npos ||
        name.find("(Homebrew)") != std::string::npos)
        return 'D';
    if (name.find("(Hack)") != std::string::npos) return 'H';
    return ' ';
}

std::string MakeRomdataText(const DatFile& dat, const std::string& displayName)
{
    std::string extensionText;
    for (const auto& rom : dat.roms) {
        const std::string extension = ExtensionOf(rom.name);
        if (extension.size() < 2 || extension.find_first_of(" ,\"") != std::string::npos) continue;
        if (!HasExtension(extensionText, extension)) extensionText += extension;
    }
    std::string text = "!" + displayName + "\r\n!" + extensionText + "\r\n";
    for (const auto& rom : dat.roms) {
        const std::string name = WithoutExtension(rom.name);
        text += rom.crc + ' ' + TypeCodeFromFlags(name) + ' ' + name + "\r\n";
    }
    return text;
}
