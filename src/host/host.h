#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/change_plan.h"
#include "host/sort_dialogue.h"

// What the engine asks of whoever shows it to the user: the window, the command line or a test.
// Every long piece of work gets a Host& and speaks to the user only through it.
class Host {
public:
    enum class Icon { Information, Warning, Error, Question };
    // The default button, which Enter presses, is Yes for YesNo and No for YesNoDefaultNo.
    enum class Buttons { Ok, YesNo, YesNoDefaultNo };
    enum class Answer { Ok, Yes, No };

    virtual ~Host() = default;

    // Lets pending window messages run (Stop, Esc, repainting); throttled by the window.
    virtual void pumpEvents() = 0;
    // Status panel 0 directly, without changing the standing status text.
    virtual void statusText(const std::string& text) = 0;
    // Status panel 0 and the standing status text.
    virtual void showStatus(const std::string& text) = 0;
    virtual void progressRange(int max) = 0;
    virtual void progressPos(int pos) = 0;
    virtual Answer messageBox(const std::string& text, const std::string& caption, Icon icon,
                              Buttons buttons) = 0;
    // The question before work that changes files: as messageBox asks it, and with a way to see
    // the changes first. `plan` works them out (a dry run of the same work) only when the user
    // asks to see them; the question can then be answered from there.
    virtual Answer confirmChanges(const std::string& text, const std::string& caption, Icon icon,
                                  Buttons buttons, const std::function<ChangePlan()>& plan) = 0;
    virtual void setBusy(bool idle, bool scanning) = 0;
    // Selects and scrolls to a row while work runs; row -1 means none.
    virtual void followRow(int row, bool operation, bool keepSelection) = 0;
    virtual void playAsterisk() = 0;
    // Refreshes the operation buttons from the rows now listed.
    virtual void updateOperationButtons() = 0;
    // Shows a report in a results window, modally; lines end with '\n'.
    virtual void showReport(const std::string& caption, const std::string& text) = 0;

    // Shell services.
    // Opens a file, folder or web address as the desktop does; false when nothing could open it.
    virtual bool openPath(const std::string& pathOrAddress) = 0;
    virtual void copyToClipboard(const std::string& text) = 0;
    // The sort dialogue, placed over the main window and opened at the folder selected there;
    // it lives until the pointer is released.
    virtual std::unique_ptr<SortDialogue> openSortDialogue() = 0;
};
