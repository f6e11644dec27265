#include "ui/options_menu.h"

#include <QActionGroup>
#include <algorithm>

#include "base/plain_caption.h"
#include "base/time_text.h"
#include "ui/qt_text.h"

namespace {
// The compression levels of the four items, in item order from None1.
constexpr std::array<int, 4> kCompressionLevels = {1, 3, 6, 9};
}  // namespace

OptionsMenu::OptionsMenu(Options& options, ActivityLog& log, QWidget* parent)
    : QMenu(parent), m_options(options), m_log(log)
{
    setObjectName("OptionsMenu");
    QMenu* scanning = addMenu("&Scanning");
    QMenu* whileScanning = scanning->addMenu("&While scanning");
    AddItem(whileScanning, Item::Update1, "&Update list",
            "When selected, items show on the list as they are added; will slow scanning a little "
            "(about 33%)",
            true);
    AddItem(whileScanning, Item::Highlightaddeditems1, "&Highlight added items",
            "When selected, items will be highlighted as they are added to the list; severely "
            "slows scanning (by about 93%)",
            true);
    QMenu* afterScanning = scanning->addMenu("&After scanning");
    AddItem(afterScanning, Item::Beep1, "&Beep",
            "When selected, the system 'Asterisk' sound play when scanning completes", true);
    AddItem(afterScanning, Item::Showmessagebox1, "Show &message box",
            "When selected, a messagebox will appear when scanning completes", true);
    AddItem(afterScanning, Item::Showresults1, "Show &results",
            "When selected, the Results dialogue will appear when scanning completes", true);
    AddItem(scanning, Item::Diagnoseunknownroms1, "&Diagnose unknown roms",
            "When selected, a rom the database does not know is read again to see whether it is a "
            "known rom with a copier header, a footer or an overdump, which Fix can remove",
            true);
    AddItem(scanning, Item::Usecrccache1, "Use CRC &cache",
            "When selected, the CRC of every file scanned is kept, and a rescan reads only the "
            "files that changed since; a file's path, size, times and inode must all match",
            true);

    QMenu* operations = addMenu("&Operations");
    QMenu* duringOperation = operations->addMenu("&During an operation");
    AddItem(
        duringOperation, Item::Updatelist1, "&Update list",
        "When selected, changes are immediately shown on the list; will slow operations a little",
        true);
    AddItem(duringOperation, Item::Highlightcurrentitems1, "&Highlight current items",
            "When selected, items will be highlighted as they are operated on; severely slows "
            "operations",
            true);
    QMenu* afterOperation = operations->addMenu("&After an operation");
    afterOperation->menuAction()->setStatusTip(
        "An operation is when you rename, delete, fix, sort or zip your roms");
    AddItem(afterOperation, Item::Beep2, "&Beep",
            "When selected, the system 'Asterisk' sound will play when an operation completes",
            true);
    AddItem(afterOperation, Item::Showmessagebox2, "Show &message box",
            "When selected, a messagebox will appear when an operation completes", true);
    QMenu* deleteFiles = operations->addMenu("De&lete files");
    AddItem(deleteFiles, Item::Permanently1, "&Permanently",
            "When selected, duplicate roms will be permanently deleted when you use the 'Delete "
            "duplicates' button",
            true);
    AddItem(deleteFiles, Item::Totherecyclebin1, "To the &recycle bin",
            "When selected, duplicate roms will be deleted to the recycle bin when you use the "
            "'Delete duplicates' button",
            true);
    QMenu* compression = operations->addMenu("&Zip compression");
    AddItem(compression, Item::None1, "&Super fast",
            "Very low compression; minimal CPU usage (compression level 1/9)", true);
    AddItem(compression, Item::Fast1, "&Fast",
            "Low compression; fast speed (compression level 3/9)", true);
    AddItem(compression, Item::Normal1, "&Normal",
            "Good compression; reasonable speed (compression level 6/9)", true);
    AddItem(compression, Item::Maximum1, "&Maximum",
            "Maximum compression; slowest (compression level 9/9)", true);

    QMenu* appearance = addMenu("&Appearance");
    AddItem(appearance, Item::Font1, "&Font...", "Change the font used in the program", false);
    AddItem(appearance, Item::Toolbarcaptions1, "&Toolbar captions",
            "When selected, the toolbar sections will have captions", true);
    AddItem(appearance, Item::Buttoncaptions1, "&Button captions",
            "When selected, the toolbar buttons will have captions and be larger", true);
    AddItem(appearance, Item::Liststylebuttons1, "&List style buttons", "", true);

    QMenu* logging = addMenu("Activity &logging");
    AddItem(logging, Item::Logall1, "&Log program's actions",
            "When selected, the program's actions will be logged to a file", true);
    AddItem(logging, Item::Appendlog1, "&Append log",
            "When selected, the log file will be appended instead of overwritten when the program "
            "is closed",
            true);
    AddItem(this, Item::Importdatfile1, "&Import DAT file...",
            "Make a new format from a DAT file (Logiqx XML or clrmamepro), as the groups that "
            "catalogue roms publish them",
            false);
    AddItem(this, Item::Checkforupdate1, "Check for &update",
            "Check online for any updates to the program or data files", false);

    RadioGroup({Item::Beep1, Item::Showmessagebox1}, true);
    RadioGroup({Item::Beep2, Item::Showmessagebox2}, true);
    RadioGroup({Item::Permanently1, Item::Totherecyclebin1}, false);
    RadioGroup({Item::None1, Item::Fast1, Item::Normal1, Item::Maximum1}, false);

    for (Item item : {Item::Update1, Item::Highlightaddeditems1, Item::Beep1, Item::Showmessagebox1,
                      Item::Showresults1, Item::Diagnoseunknownroms1, Item::Usecrccache1,
                      Item::Updatelist1, Item::Highlightcurrentitems1, Item::Beep2,
                      Item::Showmessagebox2, Item::Logall1, Item::Appendlog1})
        connect(Action(item), &QAction::triggered, this,
                [this, item] { OptionClick(Action(item)); });
    for (Item item : {Item::Permanently1, Item::Totherecyclebin1})
        connect(Action(item), &QAction::triggered, this,
                [this, item] { DeleteFilesClick(Action(item)); });
    for (Item item : {Item::None1, Item::Fast1, Item::Normal1, Item::Maximum1})
        connect(Action(item), &QAction::triggered, this,
                [this, item] { CompressionClick(Action(item)); });
    for (Item item : {Item::Toolbarcaptions1, Item::Buttoncaptions1, Item::Liststylebuttons1})
        connect(Action(item), &QAction::triggered, this, &OptionsMenu::AppearanceClick);
    connect(Action(Item::Font1), &QAction::triggered, this, &OptionsMenu::fontRequested);
    connect(Action(Item::Importdatfile1), &QAction::triggered, this,
            &OptionsMenu::importDatRequested);

    SetOptions(m_options);
    SetAppearance({});
}

QAction* OptionsMenu::AddItem(QMenu* menu, Item item, const QString& caption, const QString& hint,
                              bool checkable)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString("OptionsMenu.%1").arg(static_cast<int>(item)));
    action->setStatusTip(hint);
    action->setCheckable(checkable);
    m_actions[static_cast<size_t>(item)] = action;
    return action;
}

QActionGroup* OptionsMenu::RadioGroup(std::initializer_list<Item> items, bool optional)
{
    auto* group = new QActionGroup(this);
    // Optional groups: clicking the ticked item unticks it, leaving the group with none ticked.
    group->setExclusionPolicy(optional ? QActionGroup::ExclusionPolicy::ExclusiveOptional
                                       : QActionGroup::ExclusionPolicy::Exclusive);
    for (Item item : items) group->addAction(Action(item));
    return group;
}

void OptionsMenu::SetOptions(const Options& options)
{
    m_options = options;
    Action(Item::Update1)->setChecked(options.updateWhileScanning);
    Action(Item::Highlightaddeditems1)->setChecked(options.highlightAddedItems);
    // Saved radio pairs are read in order, so of two ticked keys the later one wins.
    Action(Item::Beep1)->setChecked(options.beepOnScan);
    Action(Item::Showmessagebox1)->setChecked(options.messageBoxOnScan);
    Action(Item::Showresults1)->setChecked(options.showResultsOnScan);
    Action(Item::Diagnoseunknownroms1)->setChecked(options.diagnoseUnknownRoms);
    Action(Item::Usecrccache1)->setChecked(options.useCrcCache);
    Action(Item::Updatelist1)->setChecked(options.updateDuringOperations);
    Action(Item::Highlightcurrentitems1)->setChecked(options.highlightCurrentItems);
    Action(Item::Beep2)->setChecked(options.beepAfterOperations);
    Action(Item::Showmessagebox2)->setChecked(options.messageBoxAfterOperations);
    Action(options.deletePermanently ? Item::Permanently1 : Item::Totherecyclebin1)
        ->setChecked(true);
    for (size_t i = 0; i < kCompressionLevels.size(); ++i) {
        QAction* level =
            Action(static_cast<Item>(static_cast<int>(Item::None1) + static_cast<int>(i)));
        if (kCompressionLevels[i] == options.zipCompression) {
            level->setChecked(true);
        } else if (level->isChecked()) {
            // A level with no item of its own (say 5) leaves every item unticked.
            level->actionGroup()->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
            level->setChecked(false);
            level->actionGroup()->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        }
    }
    Action(Item::Logall1)->setChecked(options.logActivities);
    Action(Item::Appendlog1)->setChecked(options.appendLog);
    CopyToOptions();
    UpdateEnabledItems();
}

void OptionsMenu::SetAppearance(const Appearance& appearance)
{
    Action(Item::Toolbarcaptions1)->setChecked(appearance.toolbarCaptions);
    Action(Item::Buttoncaptions1)->setChecked(appearance.buttonCaptions);
    Action(Item::Liststylebuttons1)->setChecked(appearance.listStyleButtons);
    UpdateEnabledItems();
}

OptionsMenu::Appearance OptionsMenu::CurrentAppearance() const
{
    return {Action(Item::Toolbarcaptions1)->isChecked(), Action(Item::Buttoncaptions1)->isChecked(),
            Action(Item::Liststylebuttons1)->isChecked()};
}

void OptionsMenu::CopyToOptions()
{
    m_options.updateWhileScanning = Action(Item::Update1)->isChecked();
    m_options.highlightAddedItems = Action(Item::Highlightaddeditems1)->isChecked();
    m_options.beepOnScan = Action(Item::Beep1)->isChecked();
    m_options.messageBoxOnScan = Action(Item::Showmessagebox1)->isChecked();
    m_options.showResultsOnScan = Action(Item::Showresults1)->isChecked();
    m_options.diagnoseUnknownRoms = Action(Item::Diagnoseunknownroms1)->isChecked();
    m_options.useCrcCache = Action(Item::Usecrccache1)->isChecked();
    m_options.updateDuringOperations = Action(Item::Updatelist1)->isChecked();
    m_options.highlightCurrentItems = Action(Item::Highlightcurrentitems1)->isChecked();
    m_options.beepAfterOperations = Action(Item::Beep2)->isChecked();
    m_options.messageBoxAfterOperations = Action(Item::Showmessagebox2)->isChecked();
    m_options.deletePermanently = Action(Item::Permanently1)->isChecked();
    m_options.logActivities = Action(Item::Logall1)->isChecked();
    m_options.appendLog = Action(Item::Appendlog1)->isChecked();
    m_log.SetLogging(m_options.logActivities);
}

void OptionsMenu::UpdateEnabledItems()
{
    // Highlighting follows rows only while they are shown, so it waits on "Update list".
    Action(Item::Highlightaddeditems1)->setEnabled(Action(Item::Update1)->isChecked());
    Action(Item::Highlightcurrentitems1)->setEnabled(Action(Item::Updatelist1)->isChecked());
    Action(Item::Liststylebuttons1)->setEnabled(Action(Item::Buttoncaptions1)->isChecked());
}

void OptionsMenu::OptionClick(QAction* item)
{
    CopyToOptions();
    UpdateEnabledItems();
    if (item == Action(Item::Logall1)) emit loggingChanged(item->isChecked());
    LogChange(item, item->isChecked());
}

void OptionsMenu::DeleteFilesClick(QAction* item)
{
    CopyToOptions();
    LogChange(item, true);
}

void OptionsMenu::LogChange(QAction* item, bool state)
{
    auto* submenu = qobject_cast<QMenu*>(item->parent());
    m_log.LogLineFmt("Options menu: %s > %s set to %s",
                     PlainCaption(FromQt(submenu ? submenu->title() : QString())),
                     PlainCaption(FromQt(item->text())), BoolText(state));
}

void OptionsMenu::CompressionClick(QAction* item)
{
    const int index =
        static_cast<int>(std::find(m_actions.begin(), m_actions.end(), item) - m_actions.begin()) -
        static_cast<int>(Item::None1);
    m_options.zipCompression = kCompressionLevels[static_cast<size_t>(index)];
    m_log.LogLineFmt("Options menu: Zip compression set to %s (%d)",
                     PlainCaption(FromQt(item->text())), m_options.zipCompression);
}

void OptionsMenu::AppearanceClick()
{
    UpdateEnabledItems();
    emit appearanceChanged();
}
