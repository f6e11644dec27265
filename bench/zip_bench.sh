#!/usr/bin/env bash
# Times romsift-cli's Zip roms (at Normal, level 6), Test zips and Unzip roms on a warm cache
# against Info-ZIP on the same 200 roms of rom-like content, in one run:
#  1. zip: romsift-cli zip --level 6 against zip -1 -m and zip -6 -m, one archive per rom; the
#     zips romsift writes must be no larger than zip -6's;
#  2. test: romsift-cli test against unzip -t over the same zips (made by zip -6);
#  3. unzip: romsift-cli unzip against unzip, then deleting the zips, as romsift does.
# Every run starts from a fresh copy of the corpus, synced to the disk (not timed). Each ratio is
# romsift's speed over the other tool's.
# usage: bench/zip_bench.sh BUILD_DIR   (environment: ROMSIFT_DATS, ROMS, RUNS)
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
runs=${RUNS:-3}
need_commands zip:zip unzip:unzip hyperfine:hyperfine

corpus=$repo/bench/corpus/zip
make_corpus "$corpus" python3 "$repo/bench/make_zip_corpus.py" \
  "$dats/Sega - Mega Drive - Genesis.dat" --count "${ROMS:-200}"
# The copies live beside the corpus, on the same disk.
work=$(mktemp -d "$repo/bench/corpus/work.XXXXXX")
results=$(mktemp -d)
trap 'rm -rf "$work" "$results"' EXIT
cat "$corpus"/roms/* "$corpus"/zips/* >/dev/null  # into the page cache
bytes=$(cat "$corpus"/roms/* | wc -c)
echo "corpus: $(ls "$corpus/roms" | wc -l) roms, $bytes bytes; $(du -sb "$corpus/zips" | cut -f1) bytes zipped by zip -6"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# Why the zip component deflates with libdeflate and inflates deflate entries with it: the engines
# side by side on the same roms, in memory, on one thread.
echo "== 0. deflate engines on the roms (one thread, in memory)"
"$build/bin/codec_compare" "$corpus"/roms/*

format="Mega Drive"
# The copy is synced: its own write-back is no part of the run that follows, which would otherwise
# pay for it when it flushes its files (romsift) and not when it leaves them to the system (zip).
fresh() {  # folder to copy from, name of the copy
  echo "rm -rf '$work/$2' && cp -r '$corpus/$1' '$work/$2' && sync"
}
each_rom() {  # zip level
  echo "cd '$work/z' && for f in *; do zip -q -$1 -m \"\${f%.*}.zip\" \"\$f\"; done"
}
# Runs hyperfine on name/command pairs, each prepared by the command given first.
time_them() {  # prepare, name, command, name, command...
  local prepare=$1 args=()
  shift
  while [ $# -gt 0 ]; do args+=(-n "$1" "$2"); shift 2; done
  hyperfine --style basic --runs "$runs" --prepare "$prepare" --export-json "$results/run.json" \
    "${args[@]}" >/dev/null 2>"$results/warnings" || { cat "$results/warnings" >&2; exit 1; }
  python3 -c 'import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    open(sys.argv[2] + "/" + r["command"], "w").write(str(r["median"]))' "$results/run.json" "$results"
}
# Prints MB/s of the rom bytes for each name and the ratio of the first to each other.
report() {  # name...
  python3 -c 'import sys
size, results, names = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
seconds = {name: float(open(results + "/" + name).read()) for name in names}
for name in names:
    print(f"{name:16} {size / seconds[name] / 1e6:8.1f} MB/s  (median {seconds[name] * 1000:.0f} ms)")
for name in names[1:]:
    print(f"ratio {names[0]} / {name}: {seconds[name] / seconds[names[0]]:.2f}")' "$bytes" "$results" "$@"
}
zipped_size() {  # the command that zips $work/z
  eval "$(fresh roms z)" && eval "$1" >/dev/null 2>&1
  find "$work/z" -name '*.zip' -exec cat {} + | wc -c
}

echo "== 1. Zip roms at Normal (level 6) against zip -1 and zip -6, one archive per rom"
ours="'$cli' zip --format '$format' --level 6 --yes '$work/z'"
if [ "$(find "$corpus/roms" -type f | wc -l)" != "$(eval "$(fresh roms z)"; eval "$ours" 2>/dev/null | wc -l)" ]; then
  echo "bench: romsift-cli zip did not list every rom" >&2
  exit 1
fi
time_them "$(fresh roms z)" romsift-zip-6 "$ours" zip-1 "$(each_rom 1)" zip-6 "$(each_rom 6)"
report romsift-zip-6 zip-1 zip-6
ours_size=$(zipped_size "$ours")
theirs_size=$(zipped_size "$(each_rom 6)")
echo "zips: romsift level 6 $ours_size bytes, zip -6 $theirs_size bytes ($(python3 -c "print(f'{$ours_size / $theirs_size:.3f}')") of zip -6's)"

echo "== 2. Test zips against unzip -t"
time_them "true" romsift-test "'$cli' test --format '$format' --yes '$corpus/zips' >/dev/null 2>&1" \
  unzip-t "cd '$corpus/zips' && unzip -tqq '*.zip'"
report romsift-test unzip-t

echo "== 3. Unzip roms against unzip (and deleting the zips)"
time_them "$(fresh zips u)" romsift-unzip "'$cli' unzip --format '$format' --yes '$work/u' >/dev/null 2>&1" \
  unzip "cd '$work/u' && unzip -qq '*.zip' && rm -f -- *.zip"
report romsift-unzip unzip
