#pragma once

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"

// Packs every unzipped rom in scope that is not a duplicate into a zip of its own beside it,
// removes the rom once the zip is whole and checked, and points its row at the zip. Two roms are
// compressed at once; rows, log and host calls stay on the calling thread.
OperationOutcome ZipRoms(Session& session, Host& host, bool selectedOnly);
