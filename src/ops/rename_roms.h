#pragma once

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"

// Renames each rom file in scope to its catalogue name, keeping its extension in lower case; a
// zipped rom's zip file takes the name. Runs in passes so that a name freed by one rename can be
// taken by another rom in the next pass. Duplicates and unknown roms keep their names.
OperationOutcome RenameRoms(Session& session, Host& host, bool selectedOnly);
