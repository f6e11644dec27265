#pragma once

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"

// Whether Fix has work in the row: a rom of a fixable kind, in a plain file or inside a zip (other
// archives are rewritten only by zipping them).
bool FixableRow(const RomRowView& row);

// Repairs the fixable roms in scope as their database lines say, takes their rows off the list
// and identifies the repaired files again, so they come back with the kind of their new CRC.
OperationOutcome FixRoms(Session& session, Host& host, bool selectedOnly);
