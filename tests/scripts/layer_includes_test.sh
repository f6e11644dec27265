#!/usr/bin/env bash
# The build's own refusal of an include from a layer above: a scratch source compiled with the
# include folders a layer's library compiles with must fail on a header of a higher (or a side by
# side) layer, in either form, and build with one of its own layer and one below.
# Usage: layer_includes_test.sh COMPILER LAYER "INCLUDE_DIRS;..." OWN_HEADER LOWER_HEADER FOREIGN...
set -uo pipefail
compiler=$1 layer=$2 includes=$3 own=$4 lower=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

flags=()
IFS=';' read -ra dirs <<<"$includes"
for dir in "${dirs[@]}"; do flags+=("-I$dir"); done

compiles() {
  printf '%s\n' "$1" >"$work/scratch.cpp"
  "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" "$work/scratch.cpp" 2>"$work/errors"
}

failures=0
for header in "$own" "$lower"; do
  if ! compiles "#include \"$header\""; then
    echo "FAIL: $layer/ cannot include $header:"
    cat "$work/errors"
    failures=$((failures + 1))
  fi
done
for header in "$@"; do
  for form in "\"$header\"" "<$header>"; do
    if compiles "#include $form"; then
      echo "FAIL: $layer/ may include $form"
      failures=$((failures + 1))
    elif ! grep -q 'No such file' "$work/errors"; then
      echo "FAIL: $layer/ including $form failed otherwise than by not finding it:"
      cat "$work/errors"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] && echo "$layer/ sees its own and lower layers only"
exit $((failures > 0))
