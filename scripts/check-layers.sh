#!/usr/bin/env bash
# Fails when a source folder includes a header from a folder above it. The layers, lowest first;
# a folder may include its own headers and those of any layer below. Folders on one line are
# side by side and may not include each other.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(
  "base"
  "romdb"
  "romlist"
  "app"
  "scan"
  "zipops"
  "ops"
  "reports"
  "ui cli"
)

declare -A level
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do level[$folder]=$i; done
done

status=0
for dir in src/*/; do
  folder=$(basename "$dir")
  if [ -z "${level[$folder]+x}" ]; then
    echo "src/$folder is in no layer: add it to scripts/check-layers.sh and HACKING.md"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
    [ -z "${level[$target]+x}" ] && continue
    if [ "$target" != "$folder" ] && [ "${level[$target]}" -ge "${level[$folder]}" ]; then
      echo "$file:$line: $folder/ may not include $target/ (${text})"
      status=1
    fi
  done < <(grep -rnE '^\s*#include "[a-z_]+/' "$dir" --include='*.h' --include='*.cpp' || true)
done
exit $status
