/*
 * Runs a table of command lines through ParseStartArguments to check how the home folder is split
 * from the remaining arguments.
 */
#include "ui/start_arguments.h"

#include <gtest/gtest.h>

namespace {

TEST(StartArguments, HomeComesFirstAndTheRestIsTheFolder)
{
    struct Case {
        QStringList arguments;
        QString home;
        QStringList rest;
    };
    // The option counts only in first place and with a value after it: given second, or alone, it
    // stays in rest and home is empty.
    const std::vector<Case> cases = {
        {{"--home", "/opt/romsift", "/roms"}, "/opt/romsift", {"/roms"}},
        {{"--home", "/opt/romsift"}, "/opt/romsift", {}},
        {{"/roms"}, "", {"/roms"}},
        {{"/roms", "--home", "/opt/romsift"}, "", {"/roms", "--home", "/opt/romsift"}},
        {{"--home"}, "", {"--home"}},
        {{}, "", {}},
    };
    for (const Case& c : cases) {
        const StartArguments start = ParseStartArguments(c.arguments);
        EXPECT_EQ(start.home, c.home) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(start.rest, c.rest) << c.arguments.join(' ').toStdString();
    }
}

}  // namespace
