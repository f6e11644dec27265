#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/text_lines.h"

// The real No-Intro DATs the shipped databases are made from. They come from public projects with
// licences of their own, so the repository holds no copy: they are read from the team's shared
// folder beside the checkout (ROMSIFT_DATS at configure time), which a user's own clone lacks.
std::string DatFilePath(const std::string& fileName);

// The archives of other projects' test suites, in the same shared folder (fixtures/archives).
std::string SharedArchivePath(const std::string& fileName);

// Whether the environment variable ROMSIFT_REQUIRE_SHARED is set to 1 (CI sets it): there a
// missing DAT fails its test instead of skipping it.
bool SharedDataRequired();

// In a test body: declares `text`, the DAT's text; where the DAT is not there the test skips with
// the reason, or fails where SharedDataRequired().
#define READ_SHARED_DAT(text, fileName)                                                           \
    const std::optional<std::string> text = ReadWholeFile(DatFilePath(fileName));                 \
    if (text) {                                                                                   \
    } else if (SharedDataRequired())                                                              \
        FAIL() << "cannot read " << DatFilePath(fileName);                                        \
    else                                                                                          \
        GTEST_SKIP() << "the shared DATs are not beside this checkout: " << DatFilePath(fileName) \
                     << " is missing"
