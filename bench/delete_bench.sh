#!/usr/bin/env bash
# Times Delete duplicates, permanently, on 1,000 duplicates of 1 MiB: folder "kept" holds 1,000
# different roms, folder "copies" a copy of each. Each run makes the copies again, then times
# `romsift-cli delete-duplicates --permanently --yes kept copies` as a whole (the scan with a warm
# CRC cache, and the deletion) and reads the deletion's own time from its summary line. Every
# deletion reads each kept copy from the disk and sets each duplicate aside before it goes.
# BEFORE_CLI, a romsift-cli built from another commit (git worktree add ../before COMMIT), is timed
# the same way in alternating runs.
# usage: bench/delete_bench.sh BUILD_DIR   (environment: RUNS, COUNT, BEFORE_CLI)
set -euo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR}")
runs=${RUNS:-5}
count=${COUNT:-1000}
work=$(mktemp -d "${BENCH_TMP:-/var/tmp}/romsift-delete-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/kept"
printf '!Bench\r\n!.rom\r\n' > "$work/home/Bench.romdata"
python3 - "$work/kept" "$count" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
for i in range(count):
    with open(os.path.join(folder, "rom%04d.rom" % i), "wb") as out:
        out.write(os.urandom(1 << 20))
PY
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"

declare -A clis=([after]="$build/bin/romsift-cli")
[ -n "${BEFORE_CLI:-}" ] && clis[before]=$BEFORE_CLI

# One timed run: prints the whole command's seconds and the deletion's own summary line.
run_once() {  # name cli
  rm -rf "$work/copies"
  cp -r "$work/kept" "$work/copies"
  sync
  local start end summary
  start=$(date +%s.%N)
  summary=$("$2" --home "$work/home" delete-duplicates --format Bench --permanently --yes \
    "$work/kept" "$work/copies" 2>&1 | grep 'duplicate rom(s) deleted' || true)
  end=$(date +%s.%N)
  local left
  left=$(find "$work/copies" -type f | wc -l)
  printf '%s\t%.2f s\t%s\t(%d left)\n' "$1" "$(echo "$end - $start" | bc)" "$summary" "$left"
}

# The first scan fills each program's CRC cache; the runs after it are the ones timed.
for name in "${!clis[@]}"; do run_once "$name" "${clis[$name]}" >/dev/null; done
for round in $(seq "$runs"); do
  for name in "${!clis[@]}"; do run_once "$name" "${clis[$name]}"; done
done
