#!/usr/bin/env bash
# scripts/check-layers.sh on a made-up tree: every include form that reaches a layer above (or
# beside) must be refused, and the forms that stay within the rules must pass.
set -euo pipefail
check=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree that keeps the rules: includes of its own folder and of lower layers, in every form.
make_tree() {
  rm -rf "$work/tree"
  for folder in text platform host romdb zip romlist storage app scan zipops ops reports ui cli; do
    mkdir -p "$work/tree/src/$folder"
    touch "$work/tree/src/$folder/$folder.h"
  done
  mkdir -p "$work/tree/src/ops/steps"
  cat >"$work/tree/src/ops/steps/step.cpp" <<'CPP'
#include "../ops.h"
#include "ops.h"
#include "../../platform/platform.h"
#include <text/text.h>
#  include   "romdb/romdb.h"
#include <vector>
#include <sys/stat.h>
#include "../../../tests/support/helper.h"
CPP
}

failures=0
make_tree
if ! output=$(bash "$check" "$work/tree" 2>&1); then
  echo "FAIL: a tree that keeps the rules was refused:"
  echo "$output"
  failures=$((failures + 1))
fi

# Each line: the file, then the include it holds, which must be refused.
while IFS='|' read -r file include; do
  make_tree
  echo "$include" >"$work/tree/$file"
  if output=$(bash "$check" "$work/tree" 2>&1) || [[ $output != *"$file"* ]]; then
    echo "FAIL: $file with $include passed: $output"
    failures=$((failures + 1))
  fi
done <<'CASES'
src/platform/a.h|#include "ops/ops.h"
src/platform/a.h|#include "../ops/ops.h"
src/romdb/a.cpp|#include <ops/ops.h>
src/platform/a.h|#include "./../ops/ops.h"
src/platform/a.h|#  include   <ops/ops.h>
src/romdb/a.h|#include "../../src/ops/ops.h"
src/romdb/a.h|#include "../text/../app/app.h"
src/ops/steps/a.cpp|#include "../../reports/reports.h"
src/ui/a.cpp|#include "../cli/cli.h"
src/cli/a.cpp|#include <ui/ui.h>
CASES

[ "$failures" -eq 0 ] && echo "every include form is checked"
exit $((failures > 0))
