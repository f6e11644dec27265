#pragma once

#include <ostream>
#include <vector>

#include "host/change_plan.h"

// The changes of a plan as a dry run prints them: the action, the path and the new path,
// tab-separated, one change a line.
void PrintChanges(std::ostream& out, const std::vector<PlannedChange>& changes);
