#!/usr/bin/env bash
# The list at a million rows: 1,000,000 tiny roms in 1,000 folders (make_tiny_corpus.py, the
# Master System database's CRCs, every 50th unknown). For each build, in alternating runs:
#   - `romsift-cli scan --no-cache`: seconds and peak memory, and bytes a row of that;
#   - the window offscreen (window_scan), "Update list" on and off, each in a process of its own:
#     scan to idle, sorting the rows by the Name heading, Select all, and peak memory.
# BEFORE_BUILD, a build folder of another commit (git worktree add ../before COMMIT), is timed the
# same way beside BUILD_DIR.
# usage: bench/million_rows_bench.sh BUILD_DIR   (environment: RUNS, COUNT, BEFORE_BUILD)
set -euo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR}")
repo=$(realpath "$(dirname "$0")/..")
runs=${RUNS:-3}
count=${COUNT:-1000000}
corpus=$repo/bench/corpus/tiny-$count
if [ ! -f "$corpus/done" ]; then
  rm -rf "$corpus"
  python3 "$repo/bench/make_tiny_corpus.py" "$repo/data/Master System.romdata" "$corpus" "$count"
  touch "$corpus/done"
fi
# A program folder of one format, which the window scans as its first.
home=$(mktemp -d "${BENCH_TMP:-/var/tmp}/romsift-million-rows.XXXXXX")
trap 'rm -rf "$home"' EXIT
# The tiny roms have the records' CRCs but not their sizes: without the records' extras lines
# (their sizes) the database takes each for the rom it stands for, as the list is meant to hold.
grep -v '^!+' "$repo/data/Master System.romdata" >"$home/Master System.romdata"
touch "$home/portable"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores); $count roms"

declare -A builds=([after]="$build")
[ -n "${BEFORE_BUILD:-}" ] && builds[before]=$(realpath "$BEFORE_BUILD")

# Runs the command with its output dropped; prints its seconds and its peak memory in KiB.
time_and_peak() {
  python3 -c '
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
print("%.2f %d" % (time.monotonic() - start, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
' "$@"
}

cli_scan() {  # name build
  local seconds kib
  read -r seconds kib < <(time_and_peak "$2/bin/romsift-cli" --home "$home" scan \
    --format "Master System" \
    --subfolders --no-cache "$corpus")
  printf '%s\tcli scan\t%s s\t%d MB\t%d bytes a row\n' "$1" "$seconds" $((kib / 1024)) \
    $((kib * 1024 / count))
}

window_scan() {  # name build mode
  [ -x "$2/bin/window_scan" ] || return 0
  local out
  out=$(QT_QPA_PLATFORM=offscreen "$2/bin/window_scan" "$home" "$corpus" "$3" 2>/dev/null)
  local kib
  kib=$(sed -n 's/^peak memory: \([0-9]*\) KiB/\1/p' <<<"$out")
  printf '%s\twindow %s\t%s\t%s\t%d bytes a row\n' "$1" "$3" \
    "$(sed -n 's/.*list painted after \([0-9]*\) ms.*/\1 ms to idle/p' <<<"$out")" \
    "$(sed -n 's/^  sorted by Name in \([0-9]*\) ms, Select all in \([0-9]*\) ms/sort \1 ms, select all \2 ms/p' <<<"$out")" \
    $((kib * 1024 / count))
}

for round in $(seq "$runs"); do
  for name in "${!builds[@]}"; do
    cli_scan "$name" "${builds[$name]}"
    window_scan "$name" "${builds[$name]}" on
    window_scan "$name" "${builds[$name]}" off
  done
done
