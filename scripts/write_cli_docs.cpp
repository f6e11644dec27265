// Writes romsift-cli's man page and bash completion from its command table, so that both follow
// the commands as they change. Run by the build:
//   romsift_write_cli_docs MAN_TEMPLATE MAN_PAGE COMPLETION
// The template is the man page with %SYNOPSIS% and %COMMANDS% where the table's parts go.

#include <cctype>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_command.h"

namespace {

// Text as troff prints it: backslashes and dashes escaped, a leading dot or quote kept as text.
std::string Roff(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Troff may set a bare dash as a hyphen, which can't be copied or searched for as an
        // option's dash. "--home" becomes "\-\-home".
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // At the start of a line either character would make troff read a request; \& has no width and
    // only moves it from first place.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

bool IsPlaceholderChar(char c)
{
    // Dots, "=" and "_" count, so that "FOLDER..." and "KIND=DIR" each stay one run. The cast is
    // needed because isupper is undefined for a negative char.
    return std::isupper(static_cast<unsigned char>(c)) || c == '_' || c == '=' || c == '.';
}

// A usage text in bold with its placeholders (NAME, FOLDER..., KIND=DIR) in italics.
std::string UsageRoff(std::string_view usage)
{
    std::string out = "\\fB";
    size_t i = 0;
    while (i < usage.size()) {
        // A capital after a letter or digit belongs to the word before it and stays bold.
        const bool startsWord = i == 0 || !std::isalnum(static_cast<unsigned char>(usage[i - 1]));
        if (startsWord && std::isupper(static_cast<unsigned char>(usage[i]))) {
            size_t end = i;
            while (end < usage.size() && IsPlaceholderChar(usage[end])) ++end;
            // Returns to bold after the placeholder: "--home DIR" gives \fB\-\-home \fIDIR\fB, and
            // the end of the method adds \fR so that later text is plain.
            out += "\\fI" + Roff(usage.substr(i, end - i)) + "\\fB";
            i = end;
        } else {
            // Roff sees one character at a time here, so a dot outside a placeholder gets its \&
            // wherever it stands, which doesn't show in print.
            out += Roff(usage.substr(i, 1));
            ++i;
        }
    }
    return out + "\\fR";
}

std::string Synopsis()
{
    std::string out;
    for (const CliCommand& command : CliCommands())
        out += ".br\n\\fBromsift\\-cli\\fR [\\fB\\-\\-home\\fR \\fIDIR\\fR] " +
               UsageRoff(command.UsageLine()) + "\n";
    return out;
}

// Each command as its --help shows it: usage, what it does, a paragraph per option and operand,
// and its example.
std::string Commands()
{
    std::string out;
    for (const CliCommand& command : CliCommands()) {
        // The .RS opened here is closed by the second of the two .RE after the example. Each part
        // ends in a newline, as troff knows a request only at the start of a line.
        out += ".PP\n" + UsageRoff(command.UsageLine()) + "\n.RS\n" + Roff(command.summary) + "\n";
        for (const CliFlagGroup* group : command.flagGroups)
            for (const CliFlag& flag : group->flags)
                out += ".TP\n" + UsageRoff(CliFlagText(flag)) + "\n" + Roff(flag.help) + "\n";
        if (!command.operands.empty())
            out += ".TP\n" + UsageRoff(command.operands) + "\n" + Roff(command.operandsHelp) + "\n";
        // Inline bold and unfilled, so that the example's quotes and spaces stay as typed.
        out += ".PP\nExample:\n.RS\n.nf\n\\fBromsift\\-cli " + Roff(command.example) +
               "\\fR\n.fi\n.RE\n.RE\n";
    }
    return out;
}

// Replaces the first mark only. Without a mark the text comes back unchanged and no error is
// reported.
std::string Replaced(std::string text, const std::string& mark, const std::string& with)
{
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), with);
    return text;
}

// What the operand words of a command are: folders, files, nothing to complete, or the words
// of a choice ("clear|info").
std::string OperandKind(const CliCommand& command)
{
    // The result is put unquoted after "operands=" in the script, so a choice brings its own
    // quotes: "clear|info" becomes "clear info" in quotes. The choice is tested before the FOLDER
    // prefix, and whatever is left counts as files.
    if (command.operands.empty()) return "none";
    if (command.operands.find('|') != std::string::npos) {
        std::string words = command.operands;
        for (char& c : words)
            if (c == '|') c = ' ';
        return "\"" + words + "\"";
    }
    return command.operands.starts_with("FOLDER") ? "dirs" : "files";
}

std::string Join(const std::set<std::string>& words, const char* between)
{
    // The set gives its words sorted and without duplicates, so the same table writes the same
    // text.
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : between) + word;
    return out;
}

std::string Completion()
{
    // The value sets are gathered over all commands, as the script looks at the word before the
    // cursor without regard to the command. A name in two of them is completed as a folder first,
    // then as a file, by the order of the script's cases.
    std::set<std::string> names, folderFlags, fileFlags, otherValueFlags;
    std::string cases;
    for (const CliCommand& command : CliCommands()) {
        names.insert(command.name);
        std::set<std::string> flags = {"--help", "-h"};
        for (const CliFlagGroup* group : command.flagGroups)
            for (const CliFlag& flag : group->flags) {
                const std::string name(flag.name);
                flags.insert(name);
                if (flag.shortName) flags.insert(std::string("-") + flag.shortName);
                // The value's placeholder decides what may follow the option. One without a value
                // goes in no set, so the word after it completes as an operand; --format is kept
                // out of the last set because the script has a case of its own for it.
                if (flag.value == "DIR")
                    folderFlags.insert(name);
                else if (flag.value == "FILE")
                    fileFlags.insert(name);
                else if (!flag.value.empty() && name != "--format")
                    otherValueFlags.insert(name);
            }
        cases += "        " + command.name + ") flags=\"" + Join(flags, " ") +
                 "\" operands=" + OperandKind(command) + " ;;\n";
    }
    const std::string commandWords = Join(names, " ");
    // The script steps over --home and its folder to find the command, and keeps them to pass on
    // when it asks the program for its formats. Those names are read line by line and quoted with
    // %q, so one with spaces is completed as one word.
    std::string script =
        "# bash completion for romsift-cli, written from its command table by "
        "romsift_write_cli_docs\n"
        "\n"
        "_romsift_cli()\n"
        "{\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local i=1 command= home=()\n"
        "    while ((i < COMP_CWORD)); do\n"
        "        case ${COMP_WORDS[i]} in\n"
        "        --home) home=(--home \"${COMP_WORDS[i+1]}\") && ((i += 2)) ;;\n"
        "        *) command=${COMP_WORDS[i]} && break ;;\n"
        "        esac\n"
        "    done\n"
        "    COMPREPLY=()\n"
        "    if [[ -z $command ]]; then\n"
        "        if [[ $prev == --home ]]; then\n"
        "            compopt -o filenames\n"
        "            COMPREPLY=($(compgen -d -- \"$cur\"))\n"
        "        else\n"
        "            COMPREPLY=($(compgen -W \"" +
        commandWords +
        " help --home --help --version\" -- \"$cur\"))\n"
        "        fi\n"
        "        return 0\n"
        "    fi\n"
        "    local flags operands\n"
        "    case $command in\n" +
        cases + "        help) [[ $prev == help ]] && COMPREPLY=($(compgen -W \"" + commandWords +
        "\" -- \"$cur\"))\n"
        "            return 0 ;;\n"
        "        *) return 0 ;;\n"
        "    esac\n"
        "    case $prev in\n"
        "    --format)\n"
        "        local name\n"
        "        while IFS= read -r name; do\n"
        "            [[ $name == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$name\")\")\n"
        "        done < <(\"${COMP_WORDS[0]}\" \"${home[@]}\" formats 2>/dev/null | cut -f1)\n"
        "        return 0 ;;\n";
    // With an empty set the case would have no pattern before its ")", which bash rejects as a
    // syntax error; the two below are guarded for the same reason.
    if (!folderFlags.empty())
        script += "    " + Join(folderFlags, "|") +
                  ")\n        compopt -o filenames\n"
                  "        COMPREPLY=($(compgen -d -- \"$cur\"))\n        return 0 ;;\n";
    if (!fileFlags.empty())
        script += "    " + Join(fileFlags, "|") +
                  ")\n        compopt -o filenames\n"
                  "        COMPREPLY=($(compgen -f -- \"$cur\"))\n        return 0 ;;\n";
    // Returns with COMPREPLY still empty, so nothing is offered for a value that is neither a
    // folder nor a file.
    if (!otherValueFlags.empty()) script += "    " + Join(otherValueFlags, "|") + ") return 0 ;;\n";
    script +=
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$flags\" -- \"$cur\"))\n"
        "    elif [[ $operands == dirs ]]; then\n"
        "        compopt -o filenames\n"
        "        COMPREPLY=($(compgen -d -- \"$cur\"))\n"
        "    elif [[ $operands == files ]]; then\n"
        "        compopt -o filenames\n"
        "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "    elif [[ $operands != none ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$operands\" -- \"$cur\"))\n"
        "    fi\n"
        "}\n"
        "complete -F _romsift_cli romsift-cli\n";
    return script;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, because buffered text may fail to reach the disk only when it is
    // flushed.
    out.close();
    if (!out) std::cerr << "romsift_write_cli_docs: cannot write " << path << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: romsift_write_cli_docs MAN_TEMPLATE MAN_PAGE COMPLETION\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream manTemplate;
    manTemplate << in.rdbuf();
    // A file that could not be opened has already set this state, and the copy above then took
    // nothing from it.
    if (!in) {
        std::cerr << "romsift_write_cli_docs: cannot read " << argv[1] << '\n';
        return 1;
    }
    // The marks include their newline because the inserted parts end in one of their own. A mark
    // must therefore be the last thing on its line, with a plain newline after it.
    const std::string page = Replaced(Replaced(manTemplate.str(), "%SYNOPSIS%\n", Synopsis()),
                                      "%COMMANDS%\n", Commands());
    return WriteFile(argv[2], page) && WriteFile(argv[3], Completion()) ? 0 : 1;
}
