#pragma once

#include <cstdint>
#include <string>

#include "platform/activity_log.h"

// The repairs a database line asks for, on a plain file. Each logs its own sub-step line and
// throws RomsiftError with the file layer's text when the disk refuses; the rom is then left as
// it was before the step. The fix data comes from a database file and may not fit the file at
// hand: a step that would leave no rom, or write past its end, returns false instead, before its
// line, leaving the file byte for byte as it was.

// Drops the first `count` bytes, which must be fewer than the file has. The rest is written to
// "~temp.tmp" beside the rom, made durable, and only then put in the rom's place by one rename,
// so a full disk or a failing write never leaves the rom missing or cut short.
bool RemoveFromStart(ActivityLog& log, const std::string& path, uint64_t count);

// Drops the 64-byte footer of a file that has more than 64 bytes, in place.
bool RemoveFooter(ActivityLog& log, const std::string& path);

// Cuts the file at `size` bytes, in place; `size` must be at least 1 and at most the file's size.
bool TrimFile(ActivityLog& log, const std::string& path, uint64_t size);

// Writes the bytes of a patch list ("7FF0=3C&7FF1=00": hexadecimal offset, two hexadecimal
// digits of value) in list order, in place; every offset must lie inside the file. A bad number
// throws before anything is written.
bool PatchFile(ActivityLog& log, const std::string& path, const std::string& patchText);

// Numbers of the fix data, read as the database writes them; a text that is no number throws.
uint64_t DecimalNumber(const std::string& text);
uint64_t HexNumber(const std::string& text);
