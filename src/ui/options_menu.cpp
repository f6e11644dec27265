/*
 * Builds the Options menu and keeps three things in step: the ticks on its items, the Options
 * values and the activity log's on/off state. Switch items come from the OptionSwitches() table,
 * one row per bool member, while compression, appearance and the remaining commands are fixed
 * items found by their Item number. A click on a switch copies the ticks into the options,
 * refreshes which items are enabled and logs the change. SetOptions goes the other way, from
 * values to ticks. Font, DAT import, About and appearance clicks leave as signals for others to
 * act on.
 */
#include "ui/options_menu.h"

#include <QActionGroup>
#include <algorithm>

#include "platform/time_text.h"
#include "ui/plain_caption.h"
#include "ui/qt_text.h"

namespace {
// The compression levels of the four items, in item order from None1.
constexpr std::array<int, 4> kCompressionLevels = {1, 3, 6, 9};
}  // namespace

OptionsMenu::OptionsMenu(Options& options, ActivityLog& log, QWidget* parent)
    : QMenu(parent),
      m_options(options),
      m_log(log),
      m_switchItems(OptionSwitches().size()),
      m_switchOffItems(OptionSwitches().size())
{
    setObjectName("OptionsMenu");
    // The submenus first, in their order; the switches' items then go into theirs.
    QMenu* scanning = addMenu("&Scanning");
    // AddSwitches looks up each row's submenu here, so a menu that a row names must be entered
    // before that call. Zip compression and Appearance stay out because their items are added
    // directly below.
    std::map<OptionMenu, QMenu*> menus;
    menus[OptionMenu::WhileScanning] = scanning->addMenu("&While scanning");
    menus[OptionMenu::AfterScanning] = scanning->addMenu("&After scanning");
    menus[OptionMenu::Scanning] = scanning;
    QMenu* operations = addMenu("&Operations");
    menus[OptionMenu::DuringOperation] = operations->addMenu("&During an operation");
    QMenu* afterOperation = operations->addMenu("&After an operation");
    // A submenu shows in its parent as its menuAction, so the tip has to be set on that action.
    afterOperation->menuAction()->setStatusTip(
        "An operation is when you rename, delete, fix, sort or zip your roms");
    menus[OptionMenu::AfterOperation] = afterOperation;
    menus[OptionMenu::DeleteFiles] = operations->addMenu("De&lete files");
    QMenu* compression = operations->addMenu("&Zip compression");
    QMenu* appearance = addMenu("&Appearance");
    menus[OptionMenu::Logging] = addMenu("Activity &logging");
    AddSwitches(menus);

    AddItem(compression, Item::None1, "&Super fast",
            "Very low compression; minimal CPU usage (compression level 1/9)", true);
    AddItem(compression, Item::Fast1, "&Fast",
            "Low compression; fast speed (compression level 3/9)", true);
    AddItem(compression, Item::Normal1, "&Normal",
            "Good compression; reasonable speed (compression level 6/9)", true);
    AddItem(compression, Item::Maximum1, "&Maximum",
            "Maximum compression; slowest (compression level 9/9)", true);

    AddItem(appearance, Item::Font1, "&Font...", "Change the font used in the program", false);
    AddItem(appearance, Item::Toolbarcaptions1, "&Toolbar captions",
            "When selected, the toolbar sections will have captions", true);
    AddItem(appearance, Item::Buttoncaptions1, "&Button captions",
            "When selected, the toolbar buttons will have captions and be larger", true);
    AddItem(appearance, Item::Liststylebuttons1, "&List style buttons", "", true);

    AddItem(this, Item::Importdatfile1, "&Import DAT file...",
            "Make a new format from a DAT file (Logiqx XML or clrmamepro), as the groups that "
            "catalogue roms publish them",
            false);
    AddItem(this, Item::Checkforupdate1, "Check for &update",
            "Check online for any updates to the program or data files", false);
    AddItem(this, Item::Aboutromsift1, "A&bout Romsift",
            "Show the program's version, the dates of its databases and the files it uses", false);

    RadioGroup({Item::None1, Item::Fast1, Item::Normal1, Item::Maximum1});
    // The handlers hang on triggered, which a click emits and setChecked does not. SetOptions and
    // SetAppearance can therefore move ticks without logging a change or emitting
    // appearanceChanged.
    for (Item item : {Item::None1, Item::Fast1, Item::Normal1, Item::Maximum1})
        connect(Action(item), &QAction::triggered, this,
                [this, item] { CompressionClick(Action(item)); });
    for (Item item : {Item::Toolbarcaptions1, Item::Buttoncaptions1, Item::Liststylebuttons1})
        connect(Action(item), &QAction::triggered, this, &OptionsMenu::AppearanceClick);
    connect(Action(Item::Font1), &QAction::triggered, this, &OptionsMenu::fontRequested);
    connect(Action(Item::Importdatfile1), &QAction::triggered, this,
            &OptionsMenu::importDatRequested);
    connect(Action(Item::Aboutromsift1), &QAction::triggered, this, &OptionsMenu::aboutRequested);

    // Must come after every AddItem and AddSwitches call: both setters reach items through
    // m_actions and m_switchItems, and UpdateEnabledItems reads the Buttoncaptions1 item too.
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
    // The Item value doubles as the index into m_actions, which Action and CompressionClick rely
    // on.
    m_actions[static_cast<size_t>(item)] = action;
    return action;
}

void OptionsMenu::AddSwitches(const std::map<OptionMenu, QMenu*>& menus)
{
    const std::span<const OptionSwitch> switches = OptionSwitches();
    std::map<int, QActionGroup*> groups;
    for (size_t i = 0; i < switches.size(); ++i) {
        const OptionSwitch& option = switches[i];
        // at() throws if the row's menu was not put in the map by the constructor.
        QMenu* menu = menus.at(option.menu);
        const auto add = [this, menu](std::string_view name, std::string_view caption,
                                      std::string_view hint) {
            // The action becomes a child of its menu, and LogChange reads the submenu's title
            // through that parent.
            QAction* item = menu->addAction(ToQt(caption));
            item->setObjectName(ToQt(name));
            item->setStatusTip(ToQt(hint));
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, item] { SwitchClick(item); });
            return item;
        };
        m_switchItems[i] = add(option.itemName, option.caption, option.hint);
        // A row with an off item is shown as two items, exactly one ticked after SetOptions. A
        // QAction belongs to one group at most, so a row can have an off item or an
        // exclusiveGroup, but not both.
        if (!option.offItemName.empty()) {
            m_switchOffItems[i] = add(option.offItemName, option.offCaption, option.offHint);
            auto* pair = new QActionGroup(this);
            pair->addAction(m_switchItems[i]);
            pair->addAction(m_switchOffItems[i]);
        }
        if (option.exclusiveGroup) {
            // Zero means no group. The first row with a given number finds a null pointer here and
            // creates the group; later rows with that number join it.
            QActionGroup*& group = groups[option.exclusiveGroup];
            if (!group) {
                group = new QActionGroup(this);
                // Clicking the ticked item unticks it, leaving the group with none ticked.
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(m_switchItems[i]);
        }
    }
}

QAction* OptionsMenu::Switch(bool Options::*member) const
{
    // The row's position in the table is its index in m_switchItems, so SwitchOf must return a
    // reference into the OptionSwitches() table itself, not to a copy.
    return m_switchItems[static_cast<size_t>(&SwitchOf(member) - OptionSwitches().data())];
}

QAction* OptionsMenu::SwitchOff(bool Options::*member) const
{
    // The result is null for a switch that has no off item.
    return m_switchOffItems[static_cast<size_t>(&SwitchOf(member) - OptionSwitches().data())];
}

void OptionsMenu::RadioGroup(std::initializer_list<Item> items)
{
    // A new group is exclusive by default, so clicking the ticked item leaves it ticked.
    auto* group = new QActionGroup(this);
    for (Item item : items) group->addAction(Action(item));
}

void OptionsMenu::SetOptions(const Options& options)
{
    // Takes over the fields without a switch as well, such as zipCompression. The constructor
    // passes m_options itself, so the loops below must finish reading before CopyToOptions writes
    // to it.
    m_options = options;
    // In row order, so of two switches of a group that are on, the later one stays ticked.
    const std::span<const OptionSwitch> switches = OptionSwitches();
    for (size_t i = 0; i < switches.size(); ++i) {
        const bool on = options.*switches[i].member;
        // Ticking the off item unticks its partner through their group; just unticking the on item
        // would leave neither ticked.
        if (m_switchOffItems[i] && !on)
            m_switchOffItems[i]->setChecked(true);
        else
            m_switchItems[i]->setChecked(on);
    }
    // Relies on None1 to Maximum1 being consecutive and in the order of kCompressionLevels. For
    // level 6, i is 2 and the item is None1 + 2, which is Normal1.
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
    // Writes back what the ticks settled on: if two switches of one group came in as true, the
    // earlier is now unticked and its option becomes false. Only switches are copied, so a
    // zipCompression of 5 is kept although no item shows it.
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
    // The list style tick is reported even while its item is disabled, so callers have to weigh it
    // together with buttonCaptions.
    return {Action(Item::Toolbarcaptions1)->isChecked(), Action(Item::Buttoncaptions1)->isChecked(),
            Action(Item::Liststylebuttons1)->isChecked()};
}

void OptionsMenu::CopyToOptions()
{
    // Copies every switch, not just the clicked one, because a click can also untick another item
    // of its group. Off items are not read, as the on item's tick already carries the value.
    const std::span<const OptionSwitch> switches = OptionSwitches();
    for (size_t i = 0; i < switches.size(); ++i)
        m_options.*switches[i].member = m_switchItems[i]->isChecked();
    m_log.SetLogging(m_options.logActivities);
}

void OptionsMenu::UpdateEnabledItems()
{
    const std::span<const OptionSwitch> switches = OptionSwitches();
    // A disabled item keeps its tick, so its option keeps its value. The test is on the other
    // switch's tick, not on whether that switch is enabled itself.
    for (size_t i = 0; i < switches.size(); ++i)
        if (switches[i].enabledWhile)
            m_switchItems[i]->setEnabled(Switch(switches[i].enabledWhile)->isChecked());
    Action(Item::Liststylebuttons1)->setEnabled(Action(Item::Buttoncaptions1)->isChecked());
}

void OptionsMenu::SwitchClick(QAction* item)
{
    // Comes first so that the log has the new logging state before LogChange writes, and listeners
    // to loggingChanged find the options up to date.
    CopyToOptions();
    UpdateEnabledItems();
    if (item == Switch(&Options::logActivities)) emit loggingChanged(item->isChecked());
    LogChange(item, item->isChecked());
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
    // The position in m_actions is the Item value, so subtracting None1 gives the index of the
    // level: Maximum1 gives 3, hence level 9. The item must be one of the four compression items,
    // or the index falls outside the array.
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
