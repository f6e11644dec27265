#!/usr/bin/env bash
# Runs fuzzers of a ROMSIFT_FUZZ build folder, one after another, each for the seconds given,
# over its seeds in fuzz/seeds/<name>/. New inputs collect in <build>/fuzz-corpus/<name>/, a
# crash, hang, leak or sanitizer report in <build>/fuzz-findings/<name>/ (add it to the seeds
# once it is fixed). Fails when any fuzzer found something.
# Usage: fuzz/run.sh BUILD_DIR SECONDS [NAME...]   (no names: every fuzzer)
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
shift 2
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  names=(zip_view zip_rename zip_component romdata clrmamepro_dat logiqx_dat smdb_dat mame_list
    dat_file settings_file fix_data seven_zip_header gzip_trailer gzip_stream rom_layout)
fi

# The fuzzers write their files in a scratch folder of the temporary folder: a memory file system
# keeps the disk's flushes from slowing them down.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

failed=()
for name in "${names[@]}"; do
  corpus=$build/fuzz-corpus/$name
  findings=$build/fuzz-findings/$name
  mkdir -p "$corpus" "$findings"
  echo "== $name: ${seconds} s from $(date -u +%H:%M:%S)"
  # -timeout: an input that takes this long is a hang; -rss_limit_mb: one that needs this much
  # memory is a finding too.
  if ! "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "fuzz/seeds/$name"; then
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Findings of ${failed[*]} are in $build/fuzz-findings/" >&2
  exit 1
fi
