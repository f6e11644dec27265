#!/usr/bin/env bash
# Times renaming the rom inside a zip through a rewritten copy against copying the zip as cp
# does, on a zip of one stored rom (ZIP_MB megabytes, 256 by default).
# usage: bench/zip_rename_bench.sh BUILD_DIR   (environment: ZIP_MB, RUNS)
set -euo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR}")
repo=$(realpath "$(dirname "$0")/..")
bench=$build/bin/zip_rename
[ -x "$bench" ] || { echo "bench: $bench is missing; build first (make bench)" >&2; exit 1; }
command -v zip >/dev/null || { echo "bench: zip is missing (scripts/install-deps.sh)" >&2; exit 1; }

corpus=$repo/bench/corpus/zip-rename
size_mb=${ZIP_MB:-256}
if [ "$(cat "$corpus/manifest.tsv" 2>/dev/null)" != "$size_mb" ]; then
  rm -rf "$corpus"
  mkdir -p "$corpus"
  head -c "${size_mb}M" /dev/urandom >"$corpus/game.bin"
  (cd "$corpus" && zip -q -0 game.zip game.bin && rm game.bin)
  echo "$size_mb" >"$corpus/manifest.tsv"
fi

# The runs rename the entry back and forth; a copy keeps the corpus as it was made.
work=$corpus/work.zip
cp "$corpus/game.zip" "$work"
trap 'rm -f "$work"' EXIT
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$bench" "$work" game.bin "${RUNS:-5}"
