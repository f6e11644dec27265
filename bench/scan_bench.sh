#!/usr/bin/env bash
# Times romsift-cli scan on a warm cache, in one run:
#  1. at least 1 GB of plain roms (the corpus of bench/run.sh) against the plain read loop, and
#     against itself with --no-diagnosis (no second read of unknown roms: there are none here);
#  2. one-rom zips with the DAT's rom sizes against 7z h -scrcCRC32 hashing the same zips;
#  3. 100,000 small files, plain and zipped: files per second, peak memory, and the bytes read
#     from each zip (a zip with one rom and no comment needs no more than 200).
# Every corpus is checked first: the scan must list each file with the DAT's CRC.
# Every scan reads the files (--no-cache); bench/cache_bench.sh times the CRC cache.
# usage: bench/scan_bench.sh BUILD_DIR   (environment: ROMSIFT_DATS, CORPUS_BYTES, ZIPS, MIXED, RUNS)
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
corpora=$repo/bench/corpus
runs=${RUNS:-10}
need_commands 7z:p7zip-full hyperfine:hyperfine strace:strace /usr/bin/time:time

make_corpus "$corpora/scan-zips" python3 "$repo/bench/make_scan_corpus.py" zips \
  "$dats/Sega - Master System - Mark III.dat" --count "${ZIPS:-10000}"
make_corpus "$corpora/scan-mixed" python3 "$repo/bench/make_scan_corpus.py" mixed \
  "$dats/Sega - Mega Drive - Genesis.dat" --count "${MIXED:-100000}"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# Checks that the scan lists every file of the corpus with its DAT's CRC, brings the corpus
# into the page cache and times the scan (named "scan") against the other commands, given as
# name/command pairs. Leaves the medians in $results/NAME.
measure() {  # corpus, format, name, command...
  local corpus=$corpora/$1 format=$2
  shift 2
  cd "$corpus"
  find . -type f -exec cat {} + >/dev/null
  if ! diff <(LC_ALL=C sort manifest.tsv) \
            <("$cli" scan --no-cache --format "$format" --subfolders . 2>/dev/null |
              awk -F'\t' -v root="$PWD/" '{ print $4 "\t" substr($2, length(root) + 1) }' |
              LC_ALL=C sort) >/dev/null; then
    echo "bench: romsift-cli scan does not list $corpus as its manifest says" >&2
    exit 1
  fi
  local others=()
  while [ $# -gt 0 ]; do others+=(-n "$1" "$2"); shift 2; done
  hyperfine --style basic --warmup 1 --runs "$runs" --export-json "$results/run.json" \
    -n scan "'$cli' scan --no-cache --format '$format' --subfolders . >/dev/null 2>&1" "${others[@]}" >/dev/null
  python3 -c 'import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    open(sys.argv[2] + "/" + r["command"], "w").write(str(r["median"]))' "$results/run.json" "$results"
}
# Prints a figure per second of each named median, and the ratio of the first to the second.
report() {  # amount, unit, name, name
  python3 -c 'import sys
amount, unit, results, names = float(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
seconds = {name: float(open(results + "/" + name).read()) for name in names}
for name in names:
    print(f"{name:10} {amount / seconds[name]:12.2f} {unit}  (median {seconds[name] * 1000:.1f} ms)")
print(f"{names[0]} / {names[1]}: {seconds[names[1]] / seconds[names[0]]:.2f}")' "$1" "$2" "$results" "$3" "$4"
}

echo "== 1. plain roms against the read loop, and without telling why a rom is unknown"
measure crc "Mega Drive" read-loop "'$read_loop' pass*/*" \
  no-diagnosis "'$cli' scan --no-cache --format 'Mega Drive' --subfolders --no-diagnosis . >/dev/null 2>&1"
bytes=$(find . -name '*.md' -o -name '*.bin' | xargs -d '\n' cat | wc -c)
echo "corpus: $(wc -l < manifest.tsv) files, $bytes bytes"
report "$((bytes / 1000000))" "MB/s" scan read-loop
# Every rom of the corpus is known, so the check of unknown roms must cost nothing here.
report "$((bytes / 1000000))" "MB/s" scan no-diagnosis

echo "== 2. one-rom zips against 7z h"
measure scan-zips "Master System" 7z "7z h -scrcCRC32 f* >/dev/null"
zips=$(wc -l < manifest.tsv)
echo "corpus: $zips zips, $(du -sb --exclude=manifest.tsv . | cut -f1) bytes"
report "$zips" "zips/s" scan 7z

echo "== 3. 100,000 small files, plain and zipped"
measure scan-mixed "Mega Drive"
count=$(wc -l < manifest.tsv)
echo "corpus: $count files ($(find . -name '*.zip' | wc -l) zips)"
/usr/bin/time -f "%M" -o "$results/rss" "$cli" scan --no-cache --format "Mega Drive" --subfolders . >/dev/null 2>&1
# One trace file a thread (-ff), so no call is split across lines.
strace -ff -qq -e trace=openat,pread64,read,close -e signal=none -o "$results/trace" \
  "$cli" scan --no-cache --format "Mega Drive" --subfolders . >/dev/null 2>&1
python3 - "$results" "$count" <<'PY'
import glob, re, sys
results, count = sys.argv[1], int(sys.argv[2])
seconds = float(open(results + "/scan").read())
per_zip = {}
for trace in glob.glob(results + "/trace.*"):
    zip_of_fd = {}
    for call in open(trace, errors="replace"):
        opened = re.match(r'openat\(.*"([^"]*\.zip)".* = (\d+)$', call)
        if opened:
            zip_of_fd[opened.group(2)] = opened.group(1)
            per_zip.setdefault(opened.group(1), 0)
            continue
        read = re.match(r'(?:pread64|read)\((\d+),.* = (\d+)$', call)
        if read and read.group(1) in zip_of_fd:
            per_zip[zip_of_fd[read.group(1)]] += int(read.group(2))
        closed = re.match(r'close\((\d+)\)', call)
        if closed:
            zip_of_fd.pop(closed.group(1), None)
print(f"scan       {count / seconds:12.2f} files/s  (median {seconds * 1000:.1f} ms)")
print(f"peak memory {int(open(results + '/rss').read()) / 1024:.1f} MB")
print(f"bytes read from each zip: at most {max(per_zip.values())} ({len(per_zip)} zips)")
PY
