#pragma once

#include "app/session.h"
#include "host/host.h"
#include "ops/operation_run.h"

// Moves each rom file in scope into the folder chosen for its kind. The sort dialogue asks for a
// folder per kind present, in a fixed order, or lays out the Automatic sub-folders under one
// folder for all kinds at once; a cancel at any question moves nothing. A move never replaces a
// file: the name takes underscores before its extension until it is free. Rows follow their
// files; a file that cannot be moved keeps its row as it was.
OperationOutcome SortRoms(Session& session, Host& host, bool selectedOnly);
