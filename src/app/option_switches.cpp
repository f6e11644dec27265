/*
 * Holds the table of on/off options and the two ways to read it: OptionSwitches gives the rows in
 * order, for code that goes through them all, and SwitchOf finds the row of one field of Options.
 * Each row names its field by a pointer to member, so a caller applies it to whichever Options
 * object it has and reads or sets the value there. The table is constant and lives as long as the
 * program, so the span and the references handed out stay valid and need no lock.
 */
#include "app/option_switches.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// Group numbers for exclusiveGroup. They differ from each other so that the signal chosen for the
// end of a scan does not untick the one chosen for the end of an operation, and neither is 0,
// which means no group.
constexpr int kScanEndSignal = 1;
constexpr int kOperationEndSignal = 2;

// The order of the rows matters: it is the order of the settings file, and it settles a clash
// within a group. With both "Beep on scan completion" and "Message box on scan completion" on, the
// message box wins because its row is later. "Show results" has no group, so it can be on beside
// either of them. A settingsKey must keep its exact text, spelling included, or values saved under
// it are no longer found. Captions may repeat between menus, as "&Beep" does, but each itemName is
// distinct.
constexpr auto kSwitches = std::to_array<OptionSwitch>({
    {.member = &Options::updateWhileScanning,
     .settingsKey = "Update while scanning",
     .menu = OptionMenu::WhileScanning,
     .itemName = "Update1",
     .caption = "&Update list",
     .hint = "When selected, items show on the list as they are added; will slow scanning a "
             "little (about 33%)"},
    {.member = &Options::highlightAddedItems,
     .settingsKey = "Highlight added items",
     .menu = OptionMenu::WhileScanning,
     .itemName = "Highlightaddeditems1",
     .caption = "&Highlight added items",
     .hint = "When selected, items will be highlighted as they are added to the list; severely "
             "slows scanning (by about 93%)",
     // Highlighting follows rows only while they are shown.
     .enabledWhile = &Options::updateWhileScanning},
    {.member = &Options::updateDuringOperations,
     .settingsKey = "Update during operations",
     .menu = OptionMenu::DuringOperation,
     .itemName = "Updatelist1",
     .caption = "&Update list",
     .hint = "When selected, changes are immediately shown on the list; will slow operations a "
             "little"},
    {.member = &Options::highlightCurrentItems,
     .settingsKey = "Highlight during operations",
     .menu = OptionMenu::DuringOperation,
     .itemName = "Highlightcurrentitems1",
     .caption = "&Highlight current items",
     .hint = "When selected, items will be highlighted as they are operated on; severely slows "
             "operations",
     .enabledWhile = &Options::updateDuringOperations},
    {.member = &Options::beepOnScan,
     .settingsKey = "Beep on scan completion",
     .menu = OptionMenu::AfterScanning,
     .itemName = "Beep1",
     .caption = "&Beep",
     .hint = "When selected, the system 'Asterisk' sound play when scanning completes",
     .exclusiveGroup = kScanEndSignal},
    {.member = &Options::messageBoxOnScan,
     .settingsKey = "Message box on scan completion",
     .menu = OptionMenu::AfterScanning,
     .itemName = "Showmessagebox1",
     .caption = "Show &message box",
     .hint = "When selected, a messagebox will appear when scanning completes",
     .exclusiveGroup = kScanEndSignal},
    {.member = &Options::showResultsOnScan,
     .settingsKey = "Show results on scan completion",
     .menu = OptionMenu::AfterScanning,
     .itemName = "Showresults1",
     .caption = "Show &results",
     .hint = "When selected, the Results dialogue will appear when scanning completes"},
    {.member = &Options::beepAfterOperations,
     .settingsKey = "Beep after operations",
     .menu = OptionMenu::AfterOperation,
     .itemName = "Beep2",
     .caption = "&Beep",
     .hint = "When selected, the system 'Asterisk' sound will play when an operation completes",
     .exclusiveGroup = kOperationEndSignal},
    {.member = &Options::messageBoxAfterOperations,
     .settingsKey = "Message box after operations",
     .menu = OptionMenu::AfterOperation,
     .itemName = "Showmessagebox2",
     .caption = "Show &message box",
     .hint = "When selected, a messagebox will appear when an operation completes",
     .exclusiveGroup = kOperationEndSignal},
    {.member = &Options::deletePermanently,
     .settingsKey = "Delete files permanently",
     .menu = OptionMenu::DeleteFiles,
     .itemName = "Permanently1",
     .caption = "&Permanently",
     .hint = "When selected, duplicate roms will be permanently deleted when you use the 'Delete "
             "duplicates' button",
     .offItemName = "Totherecyclebin1",
     // The desktop's trash is what the platform has for the recycle bin, and it says Trash.
     .offCaption = "To the &trash",
     .offHint = "When selected, duplicate roms will be deleted to the trash when you use the "
                "'Delete duplicates' button"},
    {.member = &Options::logActivities,
     .settingsKey = "Log activites",
     .menu = OptionMenu::Logging,
     .itemName = "Logall1",
     .caption = "&Log program's actions",
     .hint = "When selected, the program's actions will be logged to a file"},
    {.member = &Options::appendLog,
     .settingsKey = "Append log",
     .menu = OptionMenu::Logging,
     .itemName = "Appendlog1",
     .caption = "&Append log",
     .hint = "When selected, the log file will be appended instead of overwritten when the "
             "program is closed"},
    {.member = &Options::diagnoseUnknownRoms,
     .settingsKey = "Diagnose unknown roms",
     .menu = OptionMenu::Scanning,
     .itemName = "Diagnoseunknownroms1",
     .caption = "&Diagnose unknown roms",
     .hint = "When selected, a rom the database does not know is read again to see whether it is "
             "a known rom with a copier header, a footer or an overdump, which Fix can remove",
     .cliFlag = "--no-diagnosis",
     .cliHelp = "list a rom no record matches as unknown without reading it again to tell why",
     .cliValue = false},
    {.member = &Options::scanAnyExtension,
     .settingsKey = "Scan files of any extension",
     .menu = OptionMenu::Scanning,
     .itemName = "Scananyextension1",
     .caption = "Scan files of &any extension",
     .hint = "When selected, a scan reads every file, whatever its extension, for folders whose "
             "file names cannot be trusted; slower where a folder holds other files",
     .cliFlag = "--any-extension",
     .cliHelp = "read every file of the folders, whatever its extension",
     .cliValue = true},
    {.member = &Options::useCrcCache,
     .settingsKey = "Use CRC cache",
     .menu = OptionMenu::Scanning,
     .itemName = "Usecrccache1",
     .caption = "Use CRC &cache",
     .hint = "When selected, the CRC of every file scanned is kept, and a rescan reads only the "
             "files that changed since; a file's path, size, times and inode must all match",
     .cliFlag = "--no-cache",
     .cliHelp = "read every file, neither using nor filling the CRC cache",
     .cliValue = false},
    {.member = &Options::verifyWithSha1,
     .settingsKey = "Verify with SHA-1",
     .menu = OptionMenu::Scanning,
     .itemName = "Verifywithsha11",
     .caption = "&Verify with SHA-1",
     .hint = "When selected, a rom whose CRC and size match a record is hashed too, and is "
             "unknown when its SHA-1 (or MD5, where the database has no SHA-1) differs",
     .cliFlag = "--verify",
     .cliHelp = "hash each rom whose CRC and size match a record, and take it for unknown when "
                "its SHA-1 (else MD5) differs",
     .cliValue = true},
    {.member = &Options::recompressArchivesToZip,
     .settingsKey = "Recompress archives to zip",
     .menu = OptionMenu::DuringOperation,
     .itemName = "Recompressarchives1",
     .caption = "&Recompress archives to zip",
     .hint = "When selected, Zip also takes a rom kept alone in a 7z, RAR, tar or gzip archive and "
             "writes it as a zip, which replaces the archive once it is checked"},
});

}  // namespace

// The size comes from the array, which to_array counts from the rows, so a row added to the table
// reaches those who go through this span without a change here.
std::span<const OptionSwitch> OptionSwitches()
{
    return kSwitches;
}

// Takes the field itself, as in SwitchOf(&Options::useCrcCache), so a misspelt field fails to
// compile. A bool field alone is not enough, though: includeSubfolders and waitForOtherRuns have
// no row here, and asking for them throws. zipCompression is an int and cannot be passed at all.
const OptionSwitch& SwitchOf(bool Options::*member)
{
    // A plain search from the front is enough for a table this short. Each field has one row; were
    // a field given two, the first would be returned and the second never reached from here.
    const auto found =
        std::find_if(kSwitches.begin(), kSwitches.end(),
                     [member](const OptionSwitch& row) { return row.member == member; });
    // This must come before the dereference, since end() points at no row. A field without a row
    // is a mistake in the calling code and not something a user's settings can cause, so it throws
    // and does not return an empty row.
    if (found == kSwitches.end()) throw std::invalid_argument("no switch of that option");
    return *found;
}
