#pragma once

#include <cstdint>
#include <vector>

#include "scan/zip_view.h"

// Records the size of every zip tail read while it lives.
class TailReads final {
public:
    TailReads()
    {
        SetTailReadObserver([this](uint64_t n) { sizes.push_back(n); });
    }
    ~TailReads() { SetTailReadObserver(nullptr); }
    TailReads(const TailReads&) = delete;
    TailReads& operator=(const TailReads&) = delete;

    std::vector<uint64_t> sizes;
};
