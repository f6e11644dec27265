#pragma once

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"

// Takes the selected rows off the list without touching a file. A duplicate whose first copy
// left becomes the first copy, with the kind the database gives its CRC.
OperationOutcome RemoveFromList(Session& session, Host& host);
