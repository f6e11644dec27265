#pragma once

#include <QMenu>
#include <array>
#include <map>
#include <vector>

#include "app/option_switches.h"
#include "app/options.h"
#include "platform/activity_log.h"

class QActionGroup;

// The Options drop-down: its check marks are the program's live options. Every change the user
// makes is copied into the session's Options (and the log's switch) and logged.
class OptionsMenu final : public QMenu {
    Q_OBJECT

public:
    // The items that are not the switches of Options (OptionSwitches() makes those).
    enum class Item {
        None1,
        Fast1,
        Normal1,
        Maximum1,
        Font1,
        Toolbarcaptions1,
        Buttoncaptions1,
        Liststylebuttons1,
        Importdatfile1,
        Checkforupdate1,
        Aboutromsift1,
        Count
    };

    struct Appearance {
        bool toolbarCaptions = false;
        bool buttonCaptions = true;
        bool listStyleButtons = false;
    };

    OptionsMenu(Options& options, ActivityLog& log, QWidget* parent);

    QAction* Action(Item item) const { return m_actions[static_cast<size_t>(item)]; }
    // A switch's item; for a switch shown as two radio items, the one that turns it on, and
    // SwitchOff the other.
    QAction* Switch(bool Options::*member) const;
    QAction* SwitchOff(bool Options::*member) const;

    // Start-up: check marks from the saved options, without logging; the log's switch follows.
    void SetOptions(const Options& options);
    void SetAppearance(const Appearance& appearance);
    Appearance CurrentAppearance() const;

signals:
    // "Log program's actions" changed (the Show-log button follows it).
    void loggingChanged(bool on);
    void appearanceChanged();
    void fontRequested();
    void importDatRequested();
    void aboutRequested();

private:
    QAction* AddItem(QMenu* menu, Item item, const QString& caption, const QString& hint,
                     bool checkable);
    void AddSwitches(const std::map<OptionMenu, QMenu*>& menus);
    void RadioGroup(std::initializer_list<Item> items);
    void SwitchClick(QAction* item);
    void CompressionClick(QAction* item);
    void LogChange(QAction* item, bool state);
    void AppearanceClick();
    void CopyToOptions();
    void UpdateEnabledItems();

    Options& m_options;
    ActivityLog& m_log;
    std::array<QAction*, static_cast<size_t>(Item::Count)> m_actions{};
    // Indexed like OptionSwitches(); an off item is null for a check mark.
    std::vector<QAction*> m_switchItems;
    std::vector<QAction*> m_switchOffItems;
};
