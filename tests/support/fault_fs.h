#pragma once

#include <cstdint>
#include <string>

// Ways to make the disk refuse half-way, for tests that show no rom is lost. Root's permission
// bits stop nothing, so these use a small mounted file system and the immutable flag. Each
// reports whether it could be set up; a test skips cleanly where it cannot (REQUIRE_FAULT).

#include <gtest/gtest.h>

// Whether the environment variable ROMSIFT_REQUIRE_FAULTS is set to 1 (CI sets it): there a fault
// that cannot be set up fails its test, so a check that stopped running shows.
bool FaultsRequired();

// In a test body: goes on when `done` (a fault set up) holds; otherwise skips, or fails where
// FaultsRequired().
#define REQUIRE_FAULT(done, what)                        \
    if (done) {                                          \
    } else if (FaultsRequired())                         \
        FAIL() << "cannot set up " << (what) << " here"; \
    else                                                 \
        GTEST_SKIP() << "cannot set up " << (what) << " here"

// A tmpfs of a chosen size mounted on an existing empty folder; unmounted when destroyed.
class SmallTmpfs final {
public:
    SmallTmpfs() = default;
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    ~SmallTmpfs();

    bool Mount(const std::string& folder, uint64_t bytes);
    // Nothing on it can be written, created, renamed or deleted any more.
    bool MakeReadOnly();

private:
    std::string m_folder;
};

// The immutable flag on one file: it cannot be written, renamed or deleted, by root neither.
// Cleared again when destroyed, so the test's folder can be removed.
class ImmutableFlag final {
public:
    ImmutableFlag() = default;
    ImmutableFlag(const ImmutableFlag&) = delete;
    ImmutableFlag& operator=(const ImmutableFlag&) = delete;
    ~ImmutableFlag();

    bool Set(const std::string& path);

private:
    std::string m_path;
};
