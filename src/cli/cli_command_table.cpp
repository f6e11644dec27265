/*
 * Builds the table of subcommands that parsing, usage lines and help work from. Flag groups are
 * constants that several commands share by pointer, so a change to one group reaches every command
 * that lists it. MakeCommands writes out the fixed commands and has OperationCommand derive one
 * more from each entry of Operations(), adding the flags and example words kOperationFlags holds
 * for it. A group's check states the rule among its own flags and throws CliUsageError when the
 * words break it. CliCommands builds the table on its first call and hands out that same table
 * from then on.
 */
#include <map>
#include <set>

#include "app/option_switches.h"
#include "cli/cli_command.h"
#include "cli/cli_commands.h"
#include "ops/operation.h"

namespace {

// Has looks among both switches and flags with a value, so one flag of each sort can be compared,
// as "--dat" with "--all". Giving neither passes; a group that needs one of the two must compare
// the Has results itself.
void NotBoth(const CliArgs& args, const std::string& one, const std::string& other)
{
    if (args.Has(one) && args.Has(other))
        throw CliUsageError{"give " + one + " or " + other + ", not both"};
}

const CliFlagGroup kFormatFlag = {
    "--format NAME",
    {{"--format", "NAME", "the format: its display name or database file name (see formats)"}}};
// How the folders are scanned: with their subfolders, and whether an unknown rom is read again
// to tell why it is unknown.
// The options' flags come from their rows.
std::string ScanUsage()
{
    // Rows with an empty cliFlag have no flag on the command line. ScanFlags must skip the same
    // rows, or the usage line and the accepted flags would differ.
    std::string usage = "[--subfolders]";
    for (const OptionSwitch& option : OptionSwitches())
        if (!option.cliFlag.empty()) usage += " [" + std::string(option.cliFlag) + "]";
    return usage;
}
// A group's usage is a string_view, so the built text needs an owner that lives as long as the
// program. It must stay above kScanFlags: constants of one file are initialized in the order they
// are written, and ScanFlags reads this one.
const std::string kScanUsage = ScanUsage();
// Gives the flags in the same order as ScanUsage, with "--subfolders" first. Each CliFlag keeps
// views of its row's text, not copies, so the rows' text must outlive the group.
CliFlagGroup ScanFlags()
{
    CliFlagGroup group{kScanUsage, {{"--subfolders", "", "scan the folders' subfolders too"}}};
    for (const OptionSwitch& option : OptionSwitches())
        if (!option.cliFlag.empty()) group.flags.push_back({option.cliFlag, "", option.cliHelp});
    return group;
}
const CliFlagGroup kScanFlags = ScanFlags();
const CliFlagGroup kSortFlag = {
    "[--sort COLUMN[:desc]]",
    {{"--sort", "COLUMN[:desc]",
      "order the list by name, location, filename, crc or type; :desc reverses"}}};
const CliFlagGroup kHeaderFlag = {"[--header]",
                                  {{"--header", "", "print a line of column names first"}}};
const CliFlagGroup kSecretFlag = {
    "[--secret]", {{"--secret", "", "list missing roms of every kind, each marked"}}};
const CliFlagGroup kFixdatFlag = {
    "[--fixdat FILE]",
    {{"--fixdat", "FILE",
      "also write what is missing as a Logiqx DAT (a fixdat) to FILE, which it replaces"}}};
const CliFlagGroup kTsvFlag = {
    "[--tsv]", {{"--tsv", "", "print tab-separated records, one a line, the kind a column"}}};
const CliFlagGroup kImportFlags = {
    "[--name NAME] [--out FILE] [--dat ENTRY|--all]",
    {{"--name", "NAME", "the format's display name (default: the DAT's name)"},
     {"--out", "FILE",
      "write here, not NAME.romdata in the imports folder of paths (which it replaces)"},
     {"--dat", "ENTRY", "of a zip holding several DATs, the one to import (its name in the zip)"},
     {"--all", "",
      "import every DAT of the zip, each as a format of its own named after the DAT, into the "
      "imports folder"}},
    [](const CliArgs& args) {
        // Only "--all" is at odds with the others, since it names each format after its DAT and
        // writes to the imports folder. "--dat", "--name" and "--out" may be combined freely. The
        // first clash found decides the message: "--all --dat X --name Y" is told about "--dat"
        // and "--all".
        NotBoth(args, "--dat", "--all");
        NotBoth(args, "--all", "--name");
        NotBoth(args, "--all", "--out");
    }};
// Switches are stored by their long names, so the check sees the short forms too: "-qv" is refused
// just as "--quiet --verbose" is. With neither flag the check passes.
const CliFlagGroup kVerbosityFlags = {
    "[-q|-v]",
    {{"--quiet", "", "on standard error, only the summary line and how many files were not read",
      'q'},
     {"--verbose", "", "on standard error, also the scan's line per folder and per file not read",
      'v'}},
    [](const CliArgs& args) { NotBoth(args, "--quiet", "--verbose"); }};
// The rows to work on, as the list's menu would, and the answer to the question.
const CliFlag kSelectFlag = {
    "--select", "GLOB",
    "only the rows whose path matches: relative to FOLDER, or whole with a leading / or *"};
// Giving neither "--yes" nor "--no" is allowed and leaves the question to be settled at run time.
// The properties command lists this group as well, so a change here alters its flags too.
const CliFlagGroup kSelectFlags = {"[--select GLOB] [--yes|--no]",
                                   {kSelectFlag,
                                    {"--yes", "", "answer Yes to the question"},
                                    {"--no", "", "answer No to the question"}},
                                   [](const CliArgs& args) { NotBoth(args, "--yes", "--no"); }};
// An operation that asks nothing has no No to give; --yes is still taken, as scripts give it to
// every operation.
const CliFlagGroup kSelectUnaskedFlags = {
    "[--select GLOB] [--yes]",
    {kSelectFlag, {"--yes", "", "taken as by every operation; this one asks no question"}}};
// Matched against an operation's cliName letter for letter. An operation that isn't listed gets
// kSelectFlags and so offers "--no"; a name that matches no operation has no effect.
const std::set<std::string_view> kUnaskedOperations = {"sort", "remove"};
const CliFlagGroup kDryRunFlag = {
    "[-n|--dry-run]",
    {{"--dry-run", "", "change nothing; print the plan: action, path, new path", 'n'}}};
// What an operation does while another Romsift run changes files on the same disk.
const CliFlagGroup kWaitFlag = {
    "[--no-wait]",
    {{"--no-wait", "",
      "while another Romsift run is changing files on the same disk, fail at once rather than "
      "wait for it to finish"}}};
// Deleting has no default: the user says where the files go.
const CliFlagGroup kDeleteModeFlags = {
    "(--permanently|--to-trash)",
    {{"--permanently", "", "delete the files for good"},
     {"--to-trash", "", "move the files to the desktop's trash"}},
    [](const CliArgs& args) {
        // The two results are equal when both flags are given or when neither is, so one test
        // demands exactly one of them. With only "--to-trash" it compares false with true and
        // passes.
        if (args.Has("--permanently") == args.Has("--to-trash"))
            throw CliUsageError{"give --permanently or --to-trash"};
    }};

// Where the sort puts the roms: the Automatic layout under one folder, or a folder per kind.
const CliFlagGroup kSortDestinationFlags = {
    "(--to DIR|--kind-dir KIND=DIR...)",
    {{"--to", "DIR", "lay out the Automatic sub-folders under DIR for every kind"},
     {"--kind-dir", "KIND=DIR",
      "put the roms of one kind (good-dump, hack, duplicate...) in DIR; once per kind"}},
    [](const CliArgs& args) {
        // Exactly one of the two ways, as for the delete flags. Has doesn't count repeats, so
        // "--kind-dir" given five times still passes. The KIND=DIR text itself is not looked at
        // here.
        if (args.Has("--to") == args.Has("--kind-dir"))
            throw CliUsageError{"give --to DIR or --kind-dir KIND=DIR"};
    }};

// Zip roms' compression, one of the levels the options menu offers, and whether it recompresses
// the roms of other archives.
const CliFlagGroup kZipFlags = {
    "[--level 1|3|6|9] [--recompress]",
    {{"--level", "LEVEL", "compression: 1 super fast (the default), 3 fast, 6 normal, 9 maximum"},
     {"--recompress", "", "zip also the roms kept alone in 7z, RAR, tar and gzip archives"}},
    [](const CliArgs& args) {
        // The "1" only lets a missing flag pass the test; it is not stored in args, so the code
        // that runs the command has to supply the default itself. The comparison is on text: "6"
        // passes, while "06" and an empty value are refused. When the flag is repeated, Value
        // gives the last one, and only that is tested.
        const std::string level = args.Has("--level") ? args.Value("--level") : "1";
        if (level != "1" && level != "3" && level != "6" && level != "9")
            throw CliUsageError{"--level takes 1, 3, 6 or 9"};
    }};

const char kFolders[] = "folders to scan, one after another into one list";
// Ends with a space so that the next words of an example can be appended directly.
const char kExampleFormat[] = "--format \"Master System\" --subfolders ";

// Operations that take flags of their own, beside those every operation takes, and the words
// of them that the command's example uses.
struct OwnFlags {
    const CliFlagGroup* group;
    std::string_view example;
};
// Keyed by cliName, like kUnaskedOperations. An operation without an entry gets the shared groups
// only.
const std::map<std::string_view, OwnFlags> kOperationFlags = {
    {"delete-duplicates", {&kDeleteModeFlags, "--to-trash"}},
    {"sort", {&kSortDestinationFlags, "--to ~/sorted"}},
    {"zip", {&kZipFlags, "--level 6"}},
};

// The long hint the window shows for the operation, without its shortcut, as a sentence.
std::string OperationSummary(const Operation& operation)
{
    // The menu item's hint is the fallback; the part of the button's hint after the first '|' wins
    // when there is a bar. A button hint "Zip|Zip the roms (shortcut Z)" first gives "Zip the roms
    // (shortcut Z)", then loses the bracket and the space before it, and ends as "Zip the roms."
    std::string_view hint = operation.menuItem.hint;
    if (const size_t bar = operation.button.hint.find('|'); bar != std::string_view::npos)
        hint = operation.button.hint.substr(bar + 1);
    // Without "(shortcut" the find gives npos and substr keeps the whole hint. Trailing spaces go
    // before the full stop is tested, or "roms. " would end in a second stop. The empty tests keep
    // back() from being called on an empty string.
    std::string summary(hint.substr(0, hint.find("(shortcut")));
    while (!summary.empty() && summary.back() == ' ') summary.pop_back();
    if (!summary.empty() && summary.back() != '.') summary += '.';
    return summary;
}

CliCommand OperationCommand(const Operation& operation)
{
    // The lambda keeps a reference to the operation, not a copy, so the operation must live as
    // long as the command table. The example is left empty here because it depends on the
    // operation's own flags, found below.
    CliCommand command{std::string(operation.cliName),
                       {&kFormatFlag, &kScanFlags},
                       "FOLDER...",
                       [&operation](const CliContext& context, const CliArgs& args) {
                           return RunOperationCommand(context, args, operation);
                       },
                       OperationSummary(operation) + " The folders are scanned first.",
                       kFolders,
                       {}};
    // Carries its own trailing space, so an operation without own flags adds nothing to the
    // example, not even a double space.
    std::string ownFlags;
    if (const auto own = kOperationFlags.find(operation.cliName); own != kOperationFlags.end()) {
        // Groups stand in usage order, so an operation's own flags come after the scan flags and
        // before the selection.
        command.flagGroups.push_back(own->second.group);
        ownFlags = std::string(own->second.example) + ' ';
    }
    const bool asks = !kUnaskedOperations.contains(operation.cliName);
    command.flagGroups.insert(
        command.flagGroups.end(),
        {asks ? &kSelectFlags : &kSelectUnaskedFlags, &kWaitFlag, &kDryRunFlag, &kVerbosityFlags});
    // For "zip" this gives: zip --format "Master System" --subfolders --level 6 --dry-run ~/roms.
    // The examples of operations all carry "--dry-run", so trying one as printed changes no files.
    command.example = command.name + ' ' + kExampleFormat + ownFlags + "--dry-run ~/roms";
    return command;
}

std::vector<CliCommand> MakeCommands()
{
    // The order of the rows is the order --help lists them. Fields are filled by position: name,
    // groups, operands, function, summary, operands' help, example. The groups are pointers, so
    // they must point to constants that outlive the table, never to locals.
    std::vector<CliCommand> commands = {
        {"formats",
         {},
         "",
         RunFormatsCommand,
         "List the formats of the database folders: display name, extensions, database file.",
         "",
         "formats"},
        {"crc",
         {},
         "FILE...",
         RunCrcCommand,
         "Print the CRC-32 of each file, in order.",
         "the files; one that cannot be read gets * and its reason on standard error",
         "crc game.sms other.sms"},
        {"zipinfo",
         {&kFormatFlag},
         "ZIP...",
         RunZipInfoCommand,
         "Print the CRC-32, size and stored name of the rom each zip holds for the format.",
         "the zips",
         "zipinfo --format \"Master System\" game.zip"},
        {"import-dat",
         {&kImportFlags},
         "DAT",
         RunImportDatCommand,
         "Make a format's database from a DAT file (Logiqx XML, clrmamepro text, SMDB, a MAME "
         "software or machine list, or a zip of DATs).",
         "the DAT file, or a zip holding DATs",
         "import-dat \"Sega - Game Gear.dat\" --name \"Game Gear\""},
        {"scan",
         {&kFormatFlag, &kScanFlags, &kSortFlag, &kHeaderFlag, &kVerbosityFlags},
         "FOLDER...",
         RunScanCommand,
         "Scan the folders and print the rom list: Name, Location, Filename, CRC, Type, icon.",
         kFolders,
         std::string("scan ") + kExampleFormat + "~/roms"},
    };
    // Puts the operations between "scan" and "results", in catalogue order. Their cliName must
    // differ from the names written out here, or two rows would share one name.
    for (const Operation& operation : Operations()) commands.push_back(OperationCommand(operation));
    commands.push_back({"results",
                        {&kFormatFlag, &kScanFlags, &kTsvFlag, &kVerbosityFlags},
                        "FOLDER...",
                        RunResultsCommand,
                        "Scan the folders, then print how many roms of each kind were found.",
                        kFolders,
                        std::string("results ") + kExampleFormat + "~/roms"});
    commands.push_back(
        {"wydh",
         {&kFormatFlag, &kScanFlags, &kSecretFlag, &kFixdatFlag, &kTsvFlag, &kVerbosityFlags},
         "FOLDER...",
         RunWantedListCommand,
         "Scan the folders, then list the database's roms that were not found.",
         kFolders,
         std::string("wydh ") + kExampleFormat + "--tsv ~/roms"});
    commands.push_back(
        {"properties",
         {&kFormatFlag, &kScanFlags, &kSelectFlags, &kTsvFlag, &kVerbosityFlags},
         "FOLDER...",
         RunPropertiesCommand,
         "Scan the folders, then print the properties of every row (or of the --select rows).",
         kFolders,
         std::string("properties ") + kExampleFormat + "--select '*Sonic*' ~/roms"});
    commands.push_back({"update-url",
                        {},
                        "",
                        RunUpdateUrlCommand,
                        "Print the address of the update page, with each database's date.",
                        "",
                        "update-url"});
    commands.push_back({"paths",
                        {},
                        "",
                        RunPathsCommand,
                        "Print where the program reads and writes its files: what, tab, folder.",
                        "",
                        "paths"});
    commands.push_back({"cache",
                        {},
                        "clear|info",
                        RunCacheCommand,
                        "Print the CRC cache's path, entries and size (info), or empty it (clear).",
                        "info or clear",
                        "cache info"});
    return commands;
}

}  // namespace

const std::vector<CliCommand>& CliCommands()
{
    // Built on the first call rather than at start-up, when kOperationFlags and kUnaskedOperations
    // might not be constructed yet. For the same reason it must not be called from another file's
    // static initializer.
    static const std::vector<CliCommand> commands = MakeCommands();
    return commands;
}
