#pragma once

#include <string>

// What a deletion of duplicates did, by why each one it did not delete stayed, and what the
// user is told of those.
struct DuplicatesLeft {
    int deleted = 0;
    // The disk is not as the scan saw it: a duplicate or the copy kept of it changed or went, or
    // the two paths came to name one file.
    int changed = 0;
    int unlisted = 0;  // a rom in it has no copy kept in the list
    int failed = 0;    // the system refused to delete it
    std::string firstFailure;

    int Left() const { return changed + unlisted + failed; }
    // How many stayed and why, and, where the list is older than the files, what to do.
    std::string WhyText() const;
};
