#!/usr/bin/env bash
# Times the CRC cache:
#  1. the rescan of the 1 GB plain corpus (bench/run.sh's) after dropping the page cache, with a
#     full cache, against the uncached cold scan and against the floor for this work: the
#     program's cold start (a scan of an empty folder) plus a cold walk of the files' metadata;
#  2. the first scan with an empty cache, files in the page cache, against --no-cache: what
#     filling the cache costs;
#  3. the rescan of 100,000 small files, half of them zipped (scan_bench.sh's), against a scan
#     without the cache.
# Dropping the page cache needs root (/proc/sys/vm/drop_caches); part 1 is left out without it.
# The cache lives in a program folder of the script's own (--home), so it starts empty.
# The goal of part 3 is set against the scan as it was before the cache: BEFORE_CLI, a romsift-cli
# built from a commit before it (git worktree add ../before 1508566^), is then timed there too.
# usage: bench/cache_bench.sh BUILD_DIR
#        (environment: ROMSIFT_DATS, CORPUS_BYTES, MIXED, RUNS, BEFORE_CLI)
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
corpora=$repo/bench/corpus
runs=${RUNS:-10}
need_commands hyperfine:hyperfine

make_corpus "$corpora/scan-mixed" python3 "$repo/bench/make_scan_corpus.py" mixed \
  "$dats/Sega - Mega Drive - Genesis.dat" --count "${MIXED:-100000}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -p "$home" "$work/empty"
# The small files have the records' CRCs but not their sizes: without the records' extras lines
# (their sizes) the database takes each for the rom it stands for, as the corpus means.
grep -v '^!+' "$build/bin/Mega Drive.romdata" >"$home/Mega Drive.romdata"
# The command line is timed as the package installs it, stripped: the build's own copy carries
# 30 MB of debug sections, which a start from a cold disk partly reads as well.
strip -o "$work/romsift-cli" "$cli"
scan="'$work/romsift-cli' --home '$home' scan --format 'Mega Drive' --subfolders"
drop="sync; echo 3 > /proc/sys/vm/drop_caches"
empty_cache="rm -f '$home'/crc-cache.sqlite*"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"

# Times the named commands with hyperfine (name, command pairs after the options) in alternating
# rounds, one run of each command a round, $runs rounds after any --warmup ones: on a machine
# whose load drifts, commands timed one after another in blocks of runs would drift apart. Leaves
# each command's median in $work/NAME.
time_commands() {  # hyperfine options..., --, name, command, ...
  local options=() warmup=0 round
  while [ "$1" != -- ]; do
    if [ "$1" = --warmup ]; then
      warmup=$2
      shift 2
    else
      options+=("$1")
      shift
    fi
  done
  shift
  local commands=()
  while [ $# -gt 0 ]; do commands+=(-n "$1" "$2"); shift 2; done
  rm -f "$work"/round-*.json
  for round in $(seq $((warmup + runs))); do
    hyperfine --style none --runs 1 "${options[@]}" --export-json "$work/round-$round.json" \
      "${commands[@]}" >/dev/null
  done
  python3 -c 'import json, statistics, sys
work, warmup, rounds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
times = {}
for round in range(warmup + 1, rounds + 1):
    for r in json.load(open(f"{work}/round-{round}.json"))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
for name, samples in times.items():
    open(f"{work}/{name}", "w").write(str(statistics.median(samples)))' "$work" "$warmup" "$((warmup + runs))"
}
ms() { python3 -c 'import sys; print(f"{float(open(sys.argv[1]).read()) * 1000:.1f}")' "$work/$1"; }
ratio() { python3 -c 'import sys; print(f"{float(open(sys.argv[1]).read()) / float(open(sys.argv[2]).read()):.3f}")' "$work/$1" "$work/$2"; }

cd "$crc_corpus"
files=$(find . -type f -not -name manifest.tsv | wc -l)
if [ -w /proc/sys/vm/drop_caches ]; then
  echo "== 1. cold rescan of $files plain roms ($(du -sb --exclude=manifest.tsv . | cut -f1) bytes)"
  eval "$scan ." >/dev/null 2>&1
  time_commands --prepare "$drop" -- \
    uncached "$scan --no-cache . >/dev/null 2>&1" \
    cached "$scan . >/dev/null 2>&1" \
    start "$scan '$work/empty' >/dev/null 2>&1" \
    walk "find . -type f -printf '%s %T@ %i %C@\n' >/dev/null"
  python3 -c 'import sys; open(sys.argv[1] + "/floor", "w").write(str(float(open(sys.argv[1] + "/start").read()) + float(open(sys.argv[1] + "/walk").read())))' "$work"
  echo "uncached cold scan  $(ms uncached) ms"
  echo "cached cold rescan  $(ms cached) ms"
  echo "cold start          $(ms start) ms"
  echo "metadata walk       $(ms walk) ms"
  echo "cached / uncached:  $(ratio cached uncached)  (goal: at most 0.10)"
  echo "cached / floor:     $(ratio cached floor)  (goal: at most 1.5)"
else
  echo "== 1. left out: dropping the page cache needs root"
fi

echo "== 2. first scan with an empty cache, warm page cache"
find . -type f -exec cat {} + >/dev/null
time_commands --warmup 1 --prepare "$empty_cache" -- \
  filling "$scan . >/dev/null 2>&1" \
  no-cache "$scan --no-cache . >/dev/null 2>&1"
echo "filling the cache   $(ms filling) ms"
echo "without the cache   $(ms no-cache) ms"
echo "speed with / without: $(ratio no-cache filling)  (goal: at least 0.9)"

cd "$corpora/scan-mixed"
count=$(wc -l < manifest.tsv)
echo "== 3. rescan of $count small files ($(find . -name '*.zip' | wc -l) zips)"
eval "$empty_cache"
eval "$scan ." >/dev/null 2>&1
before=()
if [ -n "${BEFORE_CLI:-}" ]; then
  strip -o "$work/romsift-cli-before" "$BEFORE_CLI"
  before=(before "'$work/romsift-cli-before' --home '$home' scan --format 'Mega Drive' --subfolders . >/dev/null 2>&1")
fi
time_commands --warmup 1 -- \
  rescan "$scan . >/dev/null 2>&1" \
  full "$scan --no-cache . >/dev/null 2>&1" \
  "${before[@]}"
python3 -c 'import os, sys
count, work = int(sys.argv[1]), sys.argv[2]
seconds = {n: float(open(work + "/" + n).read()) for n in ("rescan", "full", "before")
           if os.path.exists(work + "/" + n)}
labels = {"rescan": "rescan from the cache", "full": "scan without it", "before": "scan before the cache"}
for name, label in labels.items():
    if name in seconds:
        print(f"{label:21} {count / seconds[name]:10.0f} files/s  (median {seconds[name] * 1000:.1f} ms)")
rescan = seconds["rescan"]
print("files/s with / without: %.2f" % (seconds["full"] / rescan))
if "before" in seconds:
    print("files/s with the cache / before it: %.2f  (goal: at least 3)" % (seconds["before"] / rescan))
else:
    print("(the goal, at least 3, is set against the scan before the cache: set BEFORE_CLI)")' "$count" "$work"
