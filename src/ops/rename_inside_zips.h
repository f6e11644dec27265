#pragma once

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"

// Gives the rom inside each zipped rom in scope the row's catalogue name: the wanted entry's
// stored name becomes Name + the entry's own extension, without a folder. The zip keeps its
// name. Unknown roms are counted but never renamed; a zip that cannot be edited safely is left
// as it was, with a log line saying why.
OperationOutcome RenameInsideZips(Session& session, Host& host, bool selectedOnly);
