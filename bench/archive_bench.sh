#!/usr/bin/env bash
# Times the reading of archives other than zips on a warm cache, in one run, the commands of each
# comparison alternating run by run (so a change in the machine's load falls on both):
#  1. scanning 3,000 one-rom 7z archives against `7z l -slt` of the same files, which also reads
#     the headers only;
#  2. scanning 1,000 .gz roms against a read of their last 8 bytes (tail_read);
#  3. extracting a 7z and a tar.gz of 200 roms (romsift-cli unzip, which scans the archive first
#     and the extracted roms afterwards, and flushes each file to the disk before the archive
#     goes) against `7z x` and `tar -xzf`, and against each followed by `sync`, which gives the
#     extracted files the same hold on the disk before the archive goes.
# Every scan reads the files (--no-cache), and the scans, a few milliseconds each, run 5 and 10
# times a run. Each ratio is romsift's speed over the other's.
# usage: bench/archive_bench.sh BUILD_DIR   (environment: RUNS)
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
repo=$(realpath "$(dirname "$0")/..")
cli=$build/bin/romsift-cli
tail_read=$build/bin/tail_read
for tool in "$cli" "$tail_read"; do
  [ -x "$tool" ] || { echo "bench: $tool is missing; build first (make bench)" >&2; exit 1; }
done
corpus=$repo/bench/corpus/archives
if [ ! -f "$corpus/manifest.tsv" ]; then
  rm -rf "$corpus"
  python3 "$repo/bench/make_archive_corpus.py" "$corpus"
fi
work=$(mktemp -d "$repo/bench/corpus/work.XXXXXX")
trap 'rm -rf "$work"' EXIT
cat "$corpus"/7z/* "$corpus"/gz/* "$corpus"/many/* >/dev/null  # into the page cache
echo "corpus: $(ls "$corpus/7z" | wc -l) 7z archives ($(du -sb "$corpus/7z" | cut -f1) bytes)," \
  "$(ls "$corpus/gz" | wc -l) .gz roms, 200 roms in one 7z and one tar.gz"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# The scan must find what 7z finds, or its speed means nothing.
rows=$("$cli" scan --no-cache --format "Master System" "$corpus/7z" 2>/dev/null | wc -l)
listed=$(cd "$corpus/7z" && 7z l -slt '*.7z' | grep -c '^CRC = .')
[ "$rows" -eq "$listed" ] || { echo "bench: the scan lists $rows roms, 7z $listed" >&2; exit 1; }

python3 - "$cli" "$tail_read" "$corpus" "$work" "${RUNS:-7}" <<'PYTHON'
import glob, os, shutil, statistics, subprocess, sys, time
cli, tail_read, corpus, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
scan = f"'{cli}' scan --no-cache --format 'Master System' . >/dev/null 2>&1"

def fresh(archive):
    def prepare():
        shutil.rmtree(f"{work}/x", ignore_errors=True)
        os.makedirs(f"{work}/x")
        shutil.copy(f"{corpus}/many/{archive}", f"{work}/x/")
        subprocess.run(["sync"], check=True)
    return prepare

def compare(title, folder, commands, repeat=1):
    """commands: (name, shell command, prepare or None); the first is romsift's. A comparison of
    a few milliseconds is run `repeat` times as often, or one busy moment moves its median."""
    print(f"== {title}")
    times = {name: [] for name, _, _ in commands}
    for _ in range(runs * repeat):
        for name, command, prepare in commands:
            if prepare:
                prepare()
            start = time.perf_counter()
            subprocess.run(command, shell=True, check=True, cwd=folder or f"{work}/x")
            times[name].append(time.perf_counter() - start)
    medians = {name: statistics.median(values) for name, values in times.items()}
    first = commands[0][0]
    for name, seconds in medians.items():
        print(f"{name:24} median {seconds * 1000:8.1f} ms")
    for name in list(medians)[1:]:
        print(f"{first} / {name}: {medians[name] / medians[first]:.2f} times as fast")

compare("1. 3,000 one-rom 7z archives", f"{corpus}/7z",
        [("romsift scan", scan, None),
         ("7z l -slt", "7z l -slt '*.7z' >/dev/null", None)], repeat=5)
gz = sorted(glob.glob(f"{corpus}/gz/*.gz"))
with open(f"{work}/gz-list", "w") as out:
    out.write("".join(f"'{path}' " for path in gz))
compare("2. 1,000 .gz roms", f"{corpus}/gz",
        [("romsift scan", scan, None),
         ("last 8 bytes", f"'{tail_read}' *.gz >/dev/null", None)], repeat=10)
unzip = f"'{cli}' unzip --no-cache --yes --format 'Master System' . >/dev/null 2>&1"
compare("3a. extracting a 7z of 200 roms", None,
        [("romsift unzip", unzip, fresh("many.7z")),
         ("7z x, then rm", "7z x -bd -y many.7z >/dev/null && rm many.7z", fresh("many.7z")),
         ("7z x, sync, then rm", "7z x -bd -y many.7z >/dev/null && sync && rm many.7z",
          fresh("many.7z"))])
compare("3b. extracting a tar.gz of 200 roms", None,
        [("romsift unzip", unzip, fresh("many.tar.gz")),
         ("tar -xzf, then rm", "tar -xzf many.tar.gz && rm many.tar.gz", fresh("many.tar.gz")),
         ("tar -xzf, sync, then rm", "tar -xzf many.tar.gz && sync && rm many.tar.gz",
          fresh("many.tar.gz"))])
PYTHON
