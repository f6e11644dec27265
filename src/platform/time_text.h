#pragma once

#include <cstdint>
#include <string>

// The millisecond tick counter; 32 bits, so it wraps like the system's.
uint32_t TickCount();

// Milliseconds since start; never less than 1, also across a wrap of the counter.
int64_t ElapsedMs(uint32_t startTick);

std::string ElapsedText(int64_t ms);

std::string BoolText(bool flag);

// Local date and time as "short date, space, long time" for the start and close log lines.
std::string LocalDateTimeText();

// Today's local date as "YYYY-MM-DD", as DAT headers write it.
std::string LocalIsoDateText();
