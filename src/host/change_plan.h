#pragma once

#include <string>
#include <vector>

// One change a piece of work makes to the files, as its dry run plans it. A file's later changes
// are folded into the line of its first one.
struct PlannedChange {
    std::string action;   // rename, move, delete, mkdir, or what a rewrite or other change does
    std::string path;     // where the file is before the work
    std::string newPath;  // where it is after it; "trash" or "delete" for a deleted file
    bool operator==(const PlannedChange&) const = default;
};

// What a piece of work would change, worked out by a dry run before it is asked about.
struct ChangePlan {
    std::vector<PlannedChange> changes;
    std::string error;  // what ended the dry run early, so the plan is short; empty when none did
    bool operator==(const ChangePlan&) const = default;
};
