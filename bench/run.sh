#!/usr/bin/env bash
# Times the CRC-32 of a rom corpus of at least 1 GB on a warm cache, in one run:
# romsift-cli crc against a plain read loop (the physical limit), rhash, 7z and cat.
# usage: bench/run.sh BUILD_DIR    (environment: ROMSIFT_DATS, CORPUS_BYTES, RUNS)
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
corpus=$crc_corpus
runs=${RUNS:-15}
need_commands rhash:rhash 7z:p7zip-full hyperfine:hyperfine

cd "$corpus"
files=(pass*/*)
bytes=$(cat "${files[@]}" | wc -c)  # also brings the corpus into the page cache
echo "corpus: ${#files[@]} files, $bytes bytes in $corpus"
# Other work on the machine makes every figure slower and noisier: say how busy it is.
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

if ! diff <(LC_ALL=C sort manifest.tsv) \
          <("$cli" crc "${files[@]}" | LC_ALL=C sort) >/dev/null; then
  echo "bench: romsift-cli crc does not give the DAT's CRCs on the corpus" >&2
  exit 1
fi
echo "romsift-cli crc matches the DAT's CRC-32 of every file"

results=$(mktemp)
warnings=$(mktemp)
trap 'rm -f "$results" "$warnings"' EXIT
# hyperfine's warnings (outliers, a slow first run) are its usual noise here; its errors are not.
if ! hyperfine --style basic --warmup 2 --runs "$runs" --export-json "$results" \
  -n romsift "'$cli' crc pass*/*" \
  -n read-loop "'$read_loop' pass*/*" \
  -n rhash "rhash --crc32 -r pass*" \
  -n 7z "7z h -scrcCRC32 pass*" \
  -n cat "cat pass*/* >/dev/null" >/dev/null 2>"$warnings"; then
  cat "$warnings" >&2
  exit 1
fi

python3 - "$results" "$bytes" <<'EOF'
import json, sys
timings = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
size = int(sys.argv[2])
for name, seconds in timings.items():
    print(f"{name:10} {size / seconds / 1e9:6.2f} GB/s  (median {seconds * 1000:.1f} ms)")
print(f"romsift / read loop: {timings['read-loop'] / timings['romsift']:.2f}")
EOF

# The scan of romsift-cli against the read loop and 7z h, in its own script.
echo
bash "$repo/bench/scan_bench.sh" "$build"

# Rescans from the CRC cache, cold and warm, in its own script.
echo
bash "$repo/bench/cache_bench.sh" "$build"

# Renaming inside a zip through the copy against copying the zip, in its own script.
echo
bash "$repo/bench/zip_rename_bench.sh" "$build"

# Zip roms, Test zips and Unzip roms against Info-ZIP, in its own script.
echo
bash "$repo/bench/zip_bench.sh" "$build"

# Scanning and extracting 7z, gzip and tar archives against 7z and tar, in its own script.
echo
bash "$repo/bench/archive_bench.sh" "$build"

# Delete duplicates on 1,000 duplicates of 1 MiB, in its own script.
echo
bash "$repo/bench/delete_bench.sh" "$build"

# Importing DATs in both formats, in its own script.
echo
bash "$repo/bench/dat_import_bench.sh" "$build"

# Scanning with Verify against the read loop and sha1sum, in its own script (with BASE_BUILD, an
# earlier build, also the scan without Verify and the DAT import against that build's).
echo
bash "$repo/bench/verify_bench.sh" "$build" ${BASE_BUILD:+"$BASE_BUILD"}
