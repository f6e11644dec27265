#pragma once

#include "romdb/format_info.h"

class Host;
struct Session;

// Makes the format current: the list is cleared as by the Clear command and the choice
// logged. Choosing the current format again does nothing and returns false; the window loads
// the format's icons and caption when it returns true.
bool ChooseFormat(Session& session, Host& host, const FormatInfo& format);
