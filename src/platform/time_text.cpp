/*
 * Measures spans on the steady clock, which changes to the system time do not disturb, and formats
 * spans, flags and local dates as text.
 */
#include "platform/time_text.h"

#include <chrono>
#include <ctime>

#include "platform/platform.h"
#include "text/text_format.h"

uint32_t TickCount()
{
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count returns to 0 after about 49.7 days.
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A span longer than one full wrap comes out short by whole wraps.
int64_t ElapsedMs(uint32_t startTick)
{
    // Unsigned subtraction gives the right span across one wrap of the counter.
    const uint32_t elapsed = TickCount() - startTick;
    return elapsed == 0 ? 1 : static_cast<int64_t>(elapsed);
}

// For 3725042 ms the fraction is 42, and 3725 seconds become 62 minutes 5 seconds, then 1 hour 2
// minutes: "1h 2m 5.042s". The precision pads the fraction to three digits.
std::string ElapsedText(int64_t ms)
{
    const long long fraction = ms % 1000;
    long long seconds = ms / 1000;
    long long minutes = seconds / 60;
    seconds %= 60;
    const long long hours = minutes / 60;
    minutes %= 60;
    if (hours > 0) return FormatText("%lldh %lldm %lld.%.3llds", hours, minutes, seconds, fraction);
    if (minutes > 0) return FormatText("%lldm %lld.%.3llds", minutes, seconds, fraction);
    return FormatText("%lld.%.3llds", seconds, fraction);
}

std::string BoolText(bool flag)
{
    return flag ? "True" : "False";
}

std::string LocalDateTimeText()
{
    const std::time_t now = std::time(nullptr);
    const std::tm local = LocalTime(now);
    char text[64];
    std::strftime(text, sizeof text, "%x %X", &local);
    return text;
}

std::string LocalIsoDateText()
{
    const std::tm local = LocalTime(std::time(nullptr));
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}
