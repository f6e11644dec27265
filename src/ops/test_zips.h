#pragma once

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"

// Decompresses and checks every entry of every zip in scope, writing nothing; each problem is
// reported as the zip component meets it, naming the zip, and each zip with one counts as a
// failure, its row among the outcome's problem rows.
OperationOutcome TestZips(Session& session, Host& host, bool selectedOnly);
