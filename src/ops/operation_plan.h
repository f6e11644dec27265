#pragma once

#include <functional>
#include <memory>

#include "app/session.h"
#include "host/change_plan.h"
#include "ops/operation_run.h"

// The changes the operation would make to the files, worked out by a dry run of it on a copy of
// the session's rows, with its questions answered Yes and nothing shown: the disk, the session
// (rows, selection, log, status) and the window stay as they are. The sort's questions are asked
// of the dialogue `sortDialogue` makes, which answers as the user has or would.
using SortDialogueMaker = std::function<std::unique_ptr<SortDialogue>()>;
ChangePlan PlanOf(const Session& session, OperationFunction operation, bool selectedOnly,
                  const SortDialogueMaker& sortDialogue = {});
