#pragma once

#include <functional>

// Runs the work on a thread of its own that may lower its priority but, like an ordinary
// user's thread, never raise it again: root's right to do so (CAP_SYS_NICE) is dropped for that
// thread and the threads it starts. False when the right could not be dropped.
bool RunWithoutRaisingPriority(const std::function<void()>& work);

// Restores normal priority for the program's work when it goes, whatever the test switched.
struct BackgroundWorkReset {
    BackgroundWorkReset() = default;
    BackgroundWorkReset(const BackgroundWorkReset&) = delete;
    BackgroundWorkReset& operator=(const BackgroundWorkReset&) = delete;
    ~BackgroundWorkReset();
};
