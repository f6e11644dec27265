#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/, fuzz/, bench/ or scripts/ is not laid out as
# .clang-format says. The version is pinned to the one Debian 12 ships, so every machine
# formats alike.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'bench/*.cpp' 'scripts/*.cpp' |
    xargs -0 clang-format-14 --dry-run -Werror
