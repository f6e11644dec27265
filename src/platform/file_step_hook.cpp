#include "platform/file_step_hook.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace {

long KillAtFromEnvironment()
{
    const char* text = std::getenv("ROMSIFT_KILL_AT");
    if (!text) return 0;
    char* end = nullptr;
    const long step = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && step > 0 ? step : 0;
}

std::atomic<long> g_stepsTaken{0};

}  // namespace

void BeforeFileStep()
{
    static const long killAt = KillAtFromEnvironment();
    if (killAt == 0) return;
    // Zips are written on worker threads too: the count is shared.
    if (g_stepsTaken.fetch_add(1) + 1 == killAt) std::raise(SIGKILL);
}
