#!/usr/bin/env bash
# Times what identity beyond the CRC costs, on a warm cache, each command's runs alternating with
# the others' so that a change in the machine's load falls on all of them alike:
#  1. romsift-cli scan --verify of the plain rom corpus of bench/run.sh (at least 1 GB of Mega
#     Drive roms with the DAT's names, sizes and CRCs) against the plain read loop and sha1sum
#     on two processors (xargs -P2 sha1sum);
#  2. the scan without Verify against the same scan by an earlier build (BASE_BUILD_DIR), of
#     that corpus and of 100,000 small files;
#  3. importing the largest DAT of a shipped database (Mega Drive) and the largest DAT of all
#     (NES), against the earlier build.
# The parts that need BASE_BUILD_DIR are left out without it.
# usage: bench/verify_bench.sh BUILD_DIR [BASE_BUILD_DIR]
#        (environment: ROMSIFT_DATS, CORPUS_BYTES, RUNS)
set -euo pipefail

source "$(dirname "$0")/bench_setup.sh"
base=${2:+$(realpath "$2")}
base_cli=${base:+$base/bin/romsift-cli}
runs=${RUNS:-7}
need_commands sha1sum:coreutils

cd "$crc_corpus"
bytes=$(cat pass*/* | wc -c)  # also brings the corpus into the page cache
echo "corpus: $(wc -l < manifest.tsv) files, $bytes bytes in $crc_corpus"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# The scan must list every file with the DAT's CRC, with Verify as without it.
for verify in "" --verify; do
  if ! diff <(LC_ALL=C sort manifest.tsv) \
            <("$cli" scan --no-cache $verify --format "Mega Drive" --subfolders . 2>/dev/null |
              awk -F'\t' -v root="$PWD/" '{ print $4 "\t" substr($2, length(root) + 1) }' |
              LC_ALL=C sort) >/dev/null; then
    echo "bench: romsift-cli scan $verify does not list the corpus as its manifest says" >&2
    exit 1
  fi
done

# Runs each named command RUNS times, one run of each in turn after a first round that is not
# counted, and prints each median with the figure per second and the ratios asked for.
alternate() {  # amount unit "ratio a/b ..." name command [name command...]
  python3 - "$@" <<'PY'
import statistics, subprocess, sys, time
amount, unit, ratios = float(sys.argv[1]), sys.argv[2], sys.argv[3].split()
pairs = sys.argv[4:]
names, commands = pairs[0::2], pairs[1::2]
runs = int(__import__("os").environ.get("RUNS", "7"))
times = {name: [] for name in names}
for round in range(runs + 1):
    for name, command in zip(names, commands):
        start = time.perf_counter()
        subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        if round > 0:
            times[name].append(time.perf_counter() - start)
medians = {name: statistics.median(values) for name, values in times.items()}
for name in names:
    print(f"{name:22} {amount / medians[name]:10.1f} {unit}  (median {medians[name] * 1000:.0f} ms)")
for ratio in ratios:
    a, b = ratio.split("/")
    print(f"{a} speed / {b} speed: {medians[b] / medians[a]:.2f}")
PY
}

scan="'$cli' scan --no-cache --format 'Mega Drive' --subfolders ."
echo "== 1. scan --verify against the read loop and sha1sum on two processors"
alternate "$((bytes / 1000000))" MB/s "verify/read-loop verify/sha1sum-P2" \
  verify "$scan --verify" \
  read-loop "'$read_loop' pass*/*" \
  sha1sum-P2 "find pass* -type f -print0 | xargs -0 -n 64 -P2 sha1sum"

if [ -n "$base" ]; then
  echo "== 2. scan without Verify against the earlier build"
  alternate "$((bytes / 1000000))" MB/s "scan/earlier-scan" \
    scan "$scan" \
    earlier-scan "'$base_cli' scan --no-cache --format 'Mega Drive' --subfolders ."

  # Small files whose sizes are not the DAT's: the earlier build took a file of a listed CRC
  # for a duplicate whatever its size, this one lists it as a rom of its own.
  make_corpus "$repo/bench/corpus/scan-mixed" python3 "$repo/bench/make_scan_corpus.py" mixed \
    "$dats/Sega - Mega Drive - Genesis.dat" --count 100000
  cd "$repo/bench/corpus/scan-mixed"
  find . -type f -exec cat {} + >/dev/null
  echo "100,000 small files, plain and zipped (--no-diagnosis)"
  alternate 100000 files/s "scan/earlier-scan" \
    scan "'$cli' scan --no-cache --no-diagnosis --format 'Mega Drive' --subfolders ." \
    earlier-scan "'$base_cli' scan --no-cache --no-diagnosis --format 'Mega Drive' --subfolders ."
  cd "$crc_corpus"

  echo "== 3. importing DATs against the earlier build"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for dat in "Sega - Mega Drive - Genesis.dat" "Nintendo - Nintendo Entertainment System.dat"; do
    size=$(stat -c %s "$dats/$dat")
    echo "$dat ($size bytes)"
    alternate "$((size / 1000))" kB/s "import/earlier-import" \
      import "'$cli' --home '$work' import-dat '$dats/$dat' --name B --out '$work/new.romdata'" \
      earlier-import "'$base_cli' --home '$work' import-dat '$dats/$dat' --name B --out '$work/old.romdata'"
  done
fi
