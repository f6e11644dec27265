#pragma once

#include "app/session.h"
#include "host/change_plan.h"
#include "ops/operation_run.h"

// The changes the operation would make to the files, worked out by a dry run of it on a copy of
// the session's rows, with its questions answered Yes and nothing shown: the disk, the session
// (rows, selection, log, status) and the window stay as they are.
ChangePlan PlanOf(const Session& session, OperationFunction operation, bool selectedOnly);
