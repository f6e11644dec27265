/*
 * Runs the command line program as a child would see it and checks its words, output streams and
 * exit status. Most tests build a fixture of a program folder with one format plus a small rom
 * folder, pass words through its Run, and compare stdout, stderr and status separately, since rows
 * go to one stream and messages to the other. The help test instead reads the program's own help,
 * takes the commands from it and tries each one, so a newly listed command is covered without a
 * change here. Other tests compare the package version with both programs and the readme.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "support/cli_run.h"
#include "support/database_text.h"
#include "support/package_version.h"
#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/tsv_records.h"

namespace {

// The commands --help lists, each on a line of its own below "commands:".
std::vector<std::string> ListedCommands()
{
    const CliResult help = RunCli({"--help"});
    // The 10 is the length of "commands:" with its line break, so reading starts on the first
    // command's line. The list ends at the first blank line, and only the first word of each line
    // is kept.
    std::istringstream lines(help.out.substr(help.out.find("commands:\n") + 10));
    std::vector<std::string> commands;
    std::string line;
    while (std::getline(lines, line) && !line.empty()) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        commands.push_back(command);
    }
    return commands;
}

// Counts overlapping matches too, because the search goes on one character after the last hit:
// "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The words of a help text's example after "romsift-cli", as the shell splits them, with its
// folders replaced.
std::vector<std::string> ExampleWords(const std::string& example, const std::string& roms,
                                      const std::string& sorted)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    // Starting after the first space drops the program name. A word is only pushed at an unquoted
    // space or line break, so the example's closing line break is what delivers its last word. For
    // instance, scan --format 'Mega Drive' ~/roms gives four words, the third being Mega Drive
    // without its quotes.
    for (const char c : example.substr(example.find(' ') + 1)) {
        if (c == '"' || c == '\'') {
            quoted = !quoted;
        } else if (!quoted && (c == ' ' || c == '\n')) {
            // Empty words are dropped, so runs of spaces make none. A folder is replaced only when
            // it is the whole word; ~/roms/sub would stay as it is.
            if (!word.empty())
                words.push_back(word == "~/roms" ? roms : word == "~/sorted" ? sorted : word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// A program folder with one format and a rom folder with a known rom, an unknown one and a
// subfolder.
struct UsageFixture {
    TempFolder home, roms;

    UsageFixture()
    {
        // The record is made from the same bytes that a.sms gets below, which is what makes that
        // file the known rom. Changing one text without the other turns it into an unknown one.
        home.Write("Test.romdata",
                   DatabaseText("Test", ".sms", RecordOf("alpha rom", ' ', "Alpha")));
        roms.Write("a.sms", "alpha rom");
        roms.Write("sub/u.sms", "unknown rom");
    }

    // Puts --home in front, so the words given start where the command is expected. Tests that
    // need another program folder, or none, call RunCli themselves.
    CliResult Run(std::vector<std::string> words)
    {
        words.insert(words.begin(), {"--home", home.Path()});
        return RunCli(words);
    }
};

}  // namespace

TEST(CliUsage, EveryCommandHasHelpInThreeWaysWithItsOptionsAndAnExample)
{
    const std::vector<std::string> commands = ListedCommands();
    // Without this floor, an empty or cut-off list would let the loop below pass having checked
    // little or nothing.
    ASSERT_GE(commands.size(), 9u);
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const CliResult help = RunCli({"help", command});
        ASSERT_EQ(help.status, 0) << help.err;
        // In the last form -h stands among an option with a value and a folder. It must still win:
        // the same help and status 0, with neither x nor /nowhere reported.
        for (const auto& words : {std::vector<std::string>{command, "--help"},
                                  {command, "-h"},
                                  {command, "--format", "x", "-h", "/nowhere"}}) {
            const CliResult again = RunCli(words);
            EXPECT_EQ(again.status, 0);
            EXPECT_EQ(again.out, help.out);
        }
        const std::string usageStart = "usage: romsift-cli [--home DIR] " + command;
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the text begins with the usage line. The same idiom serves throughout these
        // tests.
        ASSERT_EQ(help.out.rfind(usageStart, 0), 0u) << help.out;
        const std::string usage = help.out.substr(usageStart.size(), help.out.find('\n'));
        // The iterator below keeps pointers into both the text and the expression, so both need to
        // be named variables that outlive the loop.
        const std::regex flag("--[a-z-]+");
        // Each long option found must also start an indented line, alone or after a short form
        // such as "-q, ". The word boundary at the end keeps --sort from being satisfied by a line
        // for --sorted.
        for (auto it = std::sregex_iterator(usage.begin(), usage.end(), flag);
             it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(
                std::regex_search(help.out, std::regex("\n  (-., )? *" + it->str() + "\\b")))
                << it->str() << " has no line of its own:\n"
                << help.out;
        EXPECT_TRUE(std::regex_search(help.out,
                                      std::regex("\nexample:\n  romsift-cli " + command + "[ \n]")))
            << help.out;
        // The example is well-formed: on an empty folder it may find nothing, but it parses.
        const std::string example = help.out.substr(help.out.rfind("romsift-cli "));
        // Only examples with ~/roms as the last word of a line are run, with fresh empty folders
        // in place of the named ones. Status 2 means bad usage, so any other result shows that the
        // words were understood.
        if (example.find("~/roms\n") != std::string::npos) {
            TempFolder roms, sorted;
            const CliResult run = RunCli(ExampleWords(example, roms.Path(), sorted.Path()));
            EXPECT_NE(run.status, 2) << example << run.err;
        }
    }
    const CliResult unknown = RunCli({"help", "frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no command named \"frobnicate\""), std::string::npos);
}

TEST(CliUsage, VersionOfBothProgramsIsThePackages)
{
    const CliResult cli = RunCli({"--version"});
    EXPECT_EQ(cli.status, 0);
    EXPECT_EQ(cli.out, "romsift-cli " + PackageVersion() + "\n");
    const std::string window =
        (std::filesystem::path(RomsiftCliPath()).parent_path() / "romsift").string();
    // The checks of the command line program have already run by now and still count when the
    // window program is absent.
    if (!std::filesystem::exists(window)) GTEST_SKIP() << "built without the window";
    // No display is needed for either: the window never opens.
    TempFolder io;
    for (const char* word : {"--version", "--help"}) {
        // Qt has no platform plugin called none, so starting the graphical application would fail;
        // status 0 shows that the option was answered before that. Both streams go to one file,
        // which the shell empties again for each word.
        const int status = RunShell("QT_QPA_PLATFORM=none " + ShellQuote(window) + " " + word +
                                    " >" + ShellQuote(io.Path() + "out") + " 2>&1");
        EXPECT_EQ(status, 0) << word << ": " << ReadBytes(io.Path() + "out");
        // The line break belongs to the expected version text, so a longer version that merely
        // begins with the right one does not pass.
        EXPECT_EQ(ReadBytes(io.Path() + "out")
                      .rfind(word == std::string("--version") ? "romsift " + PackageVersion() + "\n"
                                                              : "usage: romsift",
                             0),
                  0u)
            << ReadBytes(io.Path() + "out");
    }
}

// The readme is not generated; its heading must follow the version by hand.
TEST(CliUsage, ReadmeHeadingNamesThePackageVersion)
{
    const std::string readme =
        ReadBytes((std::filesystem::path(RomsiftCliPath()).parent_path() / "readme.txt").string());
    // Stopping at either character keeps the carriage return of a Windows line ending out of the
    // heading.
    EXPECT_EQ(readme.substr(0, readme.find_first_of("\r\n")), "Romsift " + PackageVersion());
}

TEST(CliUsage, OptionsTakeTheirValueEitherWayAndUnknownOnesAreErrors)
{
    UsageFixture f;
    const CliResult spaced = f.Run({"scan", "--format", "Test", f.roms.Path()});
    ASSERT_EQ(spaced.status, 0) << spaced.err;
    // The -q also shows that quietness leaves the rows on stdout alone, as the output must equal
    // that of the spaced run.
    const CliResult joined = f.Run({"scan", "--format=Test", "-q", f.roms.Path()});
    EXPECT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(joined.out, spaced.out);
    // Two short options share one dash: n makes it a dry run and q quiets it. The planned rename
    // is still printed as a row, the summary goes to stderr, and a.sms must remain in place.
    const CliResult bundled = f.Run({"rename", "--format=Test", "-nq", f.roms.Path()});
    EXPECT_EQ(bundled.status, 0) << bundled.err;
    EXPECT_EQ(bundled.out, "rename\t" + f.roms.Path() + "a.sms\t" + f.roms.Path() + "Alpha.sms\n");
    EXPECT_EQ(bundled.err.rfind("Dry run: 1 change(s) planned", 0), 0u) << bundled.err;
    EXPECT_TRUE(std::filesystem::exists(f.roms.Path() + "a.sms"));
    // Status 1 rather than 2 is the point: the word was accepted as a folder, and the run failed
    // only because there is no such folder.
    const CliResult dashFolder = f.Run({"scan", "--format=Test", "--", "-folder"});
    EXPECT_EQ(dashFolder.status, 1) << "a folder after --, not an option";
    EXPECT_NE(dashFolder.err.find("-folder"), std::string::npos) << dashFolder.err;

    // In a bundle such as -qz the error names the single letter that is unknown, not the bundle.
    // Run puts --home before --bogus, so that case tests an unknown option ahead of the command.
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"scan", "--format", "Test", "-x", "."}, "unknown option -x"},
        {{"scan", "--format", "Test", "-qz", "."}, "unknown option -z"},
        {{"scan", "--xyz", "--format", "Test", "."}, "unknown option --xyz"},
        {{"scan", "--format"}, "--format needs a value: --format NAME"},
        {{"scan", "--subfolders=yes", "--format", "Test", "."}, "--subfolders takes no value"},
        {{"scan", "--format", "Test", "-q", "-v", "."}, "give --quiet or --verbose, not both"},
        {{"--bogus", "scan"}, "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const CliResult result = f.Run(c.words);
        EXPECT_EQ(result.status, 2) << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        // Bad usage must leave stdout empty, so a script reading rows never takes an error for
        // data.
        EXPECT_EQ(result.out, "") << c.error;
    }
}

TEST(CliUsage, ExitStatusTellsDoneFailedBadUsageAndNo)
{
    UsageFixture f;
    TempFolder empty;
    // 0 is done, 1 failed, 2 bad usage and 3 answered No. The cases share one fixture, which works
    // because none of them gets as far as renaming a file.
    const struct {
        std::vector<std::string> words;
        int status;
        const char* error;
    } cases[] = {
        {{"--home", f.home.Path(), "scan", "--format", "Test", f.roms.Path()}, 0, ""},
        {{"--home", f.home.Path(), "rename", "--format", "Test", "--no", f.roms.Path()}, 3, ""},
        {{"--home", f.home.Path(), "rename", "--format", "Test", f.roms.Path()},
         3,
         "give --yes to answer Yes"},
        {{"--home", f.home.Path(), "rename", "--format", "Test", "--yes", "--select", "*.bin",
          f.roms.Path()},
         1,
         "whole Location, which is an absolute path"},
        {{"--home", f.home.Path(), "properties", "--format", "Test", "--select", "a.bin",
          f.roms.Path()},
         1,
         "no row matches --select \"a.bin\""},
        {{"--home", empty.Path(), "scan", "--format", "Test", f.roms.Path()},
         1,
         "import-dat FILE.dat"},
        {{"--home", f.home.Path() + "none", "formats"}, 2, "is not a folder"},
        {{"--home"}, 2, "--home needs the program folder"},
        {{"--home="}, 2, "--home needs the program folder"},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCli(c.words);
        EXPECT_EQ(result.status, c.status) << c.words[2] << ": " << result.err;
        // A case with an empty error text checks the status alone, since an empty string is found
        // in any text.
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
    const CliResult formats = RunCli({"--home", empty.Path(), "formats"});
    EXPECT_EQ(formats.out, "");
    EXPECT_NE(formats.err.find("datomatic.no-intro.org"), std::string::npos) << formats.err;
}

TEST(CliUsage, SelectMatchesBelowTheFolderGivenOrTheWholeLocation)
{
    UsageFixture f;
    // All three patterns pick the same file. The first is matched below the folder given; the
    // second needs something before /sub, so only the whole location fits it and its star has to
    // span slashes; the third is the absolute path itself.
    for (const std::string& pattern :
         std::vector<std::string>{"sub/*", "*/sub/u.sms", f.roms.Path() + "sub/u.sms"}) {
        const CliResult result = f.Run({"properties", "--format", "Test", "--subfolders", "--tsv",
                                        "--select", pattern, f.roms.Path()});
        EXPECT_EQ(result.status, 0) << pattern << ": " << result.err;
        EXPECT_EQ(result.out.rfind(f.roms.Path() + "sub/u.sms\t", 0), 0u) << pattern;
        // A single line break means a single row, so a.sms was left out.
        EXPECT_EQ(Count(result.out, "\n"), 1u) << pattern << ": " << result.out;
    }
}

TEST(CliUsage, QuietKeepsOneSummaryLineAndVerboseAddsTheFolders)
{
    UsageFixture f;
    const auto run = [&f](const char* verbosity) {
        std::vector<std::string> words = {"scan", "--format", "Test", "--subfolders"};
        // An empty verbosity is not passed on, as it would reach the program as an argument of its
        // own.
        if (*verbosity) words.push_back(verbosity);
        words.insert(words.end(), {f.roms.Path(), f.roms.Path() + "sub"});
        return f.Run(words);
    };
    const CliResult normal = run("");
    EXPECT_EQ(Count(normal.err, "Scan complete in "), 4u) << normal.err;
    EXPECT_EQ(Count(normal.err, " - scanning "), 0u) << normal.err;
    const CliResult verbose = run("-v");
    EXPECT_EQ(Count(verbose.err, " - scanning \""), 3u) << verbose.err;
    const CliResult quiet = run("--quiet");
    EXPECT_EQ(quiet.err.rfind("Scan complete in ", 0), 0u) << quiet.err;
    EXPECT_NE(quiet.err.find("(2 total).\n"), std::string::npos) << quiet.err;
    // One line break, together with the prefix checked above, proves that the summary is the whole
    // of stderr.
    EXPECT_EQ(Count(quiet.err, "\n"), 1u) << quiet.err;
    EXPECT_EQ(quiet.out, normal.out);
    EXPECT_EQ(verbose.out, normal.out);
}

TEST(CliUsage, NamesWithTabsAndLineBreaksRoundTripThroughScanOutput)
{
    UsageFixture f;
    // The name holds a tab, a line break and a backslash, and the content equals that of a.sms,
    // which is why the row below says Duplicate.
    const std::string odd = f.roms.Write("tab\there\nand\\there.sms", "alpha rom");
    const CliResult result =
        f.Run({"scan", "--format", "Test", "--header", "--sort", "filename", f.roms.Path()});
    ASSERT_EQ(result.status, 0) << result.err;
    // A header and two rows. A line break written raw from the name would make four; sub/u.sms is
    // absent because --subfolders is not given.
    EXPECT_EQ(Count(result.out, "\n"), 3u) << result.out;
    const auto records = TsvRecords(result.out);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0],
              (std::vector<std::string>{"Name", "Location", "Filename", "CRC", "Type", "Icon"}));
    // Sorting by filename puts a.sms first, so the odd name is the last record. Location and
    // filename must come back exactly once the reader has undone the escapes.
    EXPECT_EQ(records[2],
              (std::vector<std::string>{"Alpha", odd, std::filesystem::path(odd).filename(),
                                        CrcOf("alpha rom"), "Duplicate", "10"}));
}
