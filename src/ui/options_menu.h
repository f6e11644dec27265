#pragma once

#include <QMenu>
#include <array>

#include "app/options.h"
#include "base/activity_log.h"

class QActionGroup;

// The Options drop-down: its check marks are the program's live options. Every change the user
// makes is copied into the session's Options (and the log's switch) and logged.
class OptionsMenu final : public QMenu {
    Q_OBJECT

public:
    enum class Item {
        Update1,
        Highlightaddeditems1,
        Beep1,
        Showmessagebox1,
        Showresults1,
        Diagnoseunknownroms1,
        Usecrccache1,
        Updatelist1,
        Highlightcurrentitems1,
        Beep2,
        Showmessagebox2,
        Permanently1,
        Totherecyclebin1,
        None1,
        Fast1,
        Normal1,
        Maximum1,
        Font1,
        Toolbarcaptions1,
        Buttoncaptions1,
        Liststylebuttons1,
        Logall1,
        Appendlog1,
        Importdatfile1,
        Checkforupdate1,
        Count
    };

    struct Appearance {
        bool toolbarCaptions = false;
        bool buttonCaptions = true;
        bool listStyleButtons = false;
    };

    OptionsMenu(Options& options, ActivityLog& log, QWidget* parent);

    QAction* Action(Item item) const { return m_actions[static_cast<size_t>(item)]; }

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

private:
    QAction* AddItem(QMenu* menu, Item item, const QString& caption, const QString& hint,
                     bool checkable);
    QActionGroup* RadioGroup(std::initializer_list<Item> items, bool optional);
    void OptionClick(QAction* item);
    void DeleteFilesClick(QAction* item);
    void CompressionClick(QAction* item);
    void LogChange(QAction* item, bool state);
    void AppearanceClick();
    void CopyToOptions();
    void UpdateEnabledItems();

    Options& m_options;
    ActivityLog& m_log;
    std::array<QAction*, static_cast<size_t>(Item::Count)> m_actions{};
};
