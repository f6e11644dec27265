#pragma once

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"

// Extracts every file of every zip in scope into the zip's own folder, without the zip's folders
// and never over an existing file, deletes each zip whose files all came out whole, takes the
// zips' rows off the list and identifies the extracted roms (and the zips that stay) again.
OperationOutcome UnzipRoms(Session& session, Host& host, bool selectedOnly);
