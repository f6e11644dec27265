#pragma once

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"

// Repairs the fixable roms in scope as their database lines say, takes their rows off the list
// and identifies the repaired files again, so they come back with the kind of their new CRC.
OperationOutcome FixRoms(Session& session, Host& host, bool selectedOnly);
