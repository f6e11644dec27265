#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "zip/zip_view.h"

// Records the size of every zip tail read while it lives. A reader that keeps reading past
// `mostReads` is ended by an exception, so a test of it fails rather than hangs.
class TailReads final {
public:
    explicit TailReads(size_t mostReads = 1000)
    {
        SetTailReadObserver([this, mostReads](uint64_t n) {
            sizes.push_back(n);
            if (sizes.size() > mostReads) throw std::runtime_error("reads without end");
        });
    }
    ~TailReads() { SetTailReadObserver(nullptr); }
    TailReads(const TailReads&) = delete;
    TailReads& operator=(const TailReads&) = delete;

    std::vector<uint64_t> sizes;
};
