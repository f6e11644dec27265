#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "host/sort_dialogue.h"

class FolderTreeView;
class Host;
class QLabel;
class QLineEdit;
class QPushButton;

// "Sort roms": asks for the destination folder of one kind of rom at a time, picked in its
// folder tree or typed, with Create for a folder that is not there yet and Automatic for the
// ready-made layout. One dialogue serves every question; it is hidden between them. "Show
// changes..." shows the sort's plan with the selected folder for this kind and every kind after
// it; the plan's Yes takes it so, and the questions after this one are not shown, its No goes
// back to the question. Automatic's question can show the plan of the Automatic layout.
class SortDialogueForm final : public QDialog, public SortDialogue {
    Q_OBJECT

public:
    // Placed centred over the main window, its tree opened at the start folder (the main
    // window's selected folder) when there is one. Questions of its own go through the host.
    SortDialogueForm(QWidget* mainWindow, Host& host, const std::string& startFolder);

    Answer Ask(int kind, const std::string& label, const PlanFor& plan) override;

    FolderTreeView* FolderTree1() const { return m_tree; }
    QWidget* Panel1() const { return m_panel; }
    QLabel* Label2() const { return m_kindLabel; }
    QLineEdit* Edit1() const { return m_edit; }
    QPushButton* Button1() const { return m_ok; }
    QPushButton* Button2() const { return m_cancel; }
    QPushButton* Button3() const { return m_create; }
    QPushButton* Button4() const { return m_automatic; }
    QPushButton* ShowChangesButton() const { return m_showChanges; }

    void Edit1Change();
    void FolderTree1Change();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void ShowChangesClick();

private:
    // The path the edit field names: a name that does not begin with "/" lies in the tree's
    // selected folder ("~" is the home folder). Empty when there is no selected folder for it.
    std::string TypedPath() const;
    // Before Create and OK: the edit field takes the full path it names, so that what they do
    // no longer depends on the tree's selection. False, after a box, when it names none.
    bool TakeTypedPath();
    // Opens the tree at the folder the edit field names; whether it was the selected one already.
    bool SelectTypedFolder();

    Host& m_host;
    FolderTreeView* m_tree;
    QWidget* m_panel;
    QLabel* m_kindLabel;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_create;
    QPushButton* m_automatic;
    QPushButton* m_showChanges;
    // The question being asked can show the plan through it; null between questions.
    const PlanFor* m_plan = nullptr;
    // The answer taken from the plan for every question still to come.
    std::optional<Answer> m_answerForTheRest;
};
