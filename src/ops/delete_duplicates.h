#pragma once

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"

// Deletes the files of the duplicate rows in scope, to the trash or permanently as the options
// say, in one call of the host, and takes the rows of the files that are gone off the list.
OperationOutcome DeleteDuplicates(Session& session, Host& host, bool selectedOnly);
