#pragma once

#include <utility>

// The one gate of the window's commands. While a scan or an operation runs it lets events through
// (for Stop, the progress and the repaints), so a command can still arrive by a key, a click on a
// heading, a double click or a drop; every command that starts work or changes the list or the
// session is connected through Guarded, which lets it go while the window is busy, whatever the
// state of its control. Only the window's busy state opens and closes it.
class CommandGate final {
public:
    bool Open() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }

    // The command, run only while the gate is open; Arguments are those the signal passes on.
    template <class... Arguments, class Command>
    auto Guarded(Command command) const
    {
        return [this, command = std::move(command)](Arguments... arguments) {
            if (m_open) command(arguments...);
        };
    }

private:
    bool m_open = true;
};
