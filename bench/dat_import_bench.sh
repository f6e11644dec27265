#!/usr/bin/env bash
# Times romsift-cli import-dat on a warm cache: every No-Intro DAT as published (clrmamepro text)
# and in Logiqx XML, and a DAT of at least 50 MB (DAT_BYTES) in each format; then the other forms:
# an SMDB list of 13,774 roms and a MAME software list of at least 50 MB (LIST_BYTES), made from
# the same DATs. Every import is checked first: it writes the number of records the corpus
# manifest gives, and a DAT's two formats give the same database.
# usage: bench/dat_import_bench.sh BUILD_DIR
#        (environment: ROMSIFT_DATS, DAT_BYTES, LIST_BYTES, RUNS)
set -euo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR}")
repo=$(realpath "$(dirname "$0")/..")
dats=${ROMSIFT_DATS:-$repo/../shared/dats}
[ -d "$dats" ] || { echo "bench: no DATs at $dats; set ROMSIFT_DATS to the folder of the No-Intro DATs" >&2; exit 1; }
cli=$build/bin/romsift-cli
[ -x "$cli" ] || { echo "bench: $cli is missing; build first (make bench)" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "bench: hyperfine is missing" >&2; exit 1; }

corpus=$repo/bench/corpus/dats
if [ ! -f "$corpus/manifest.tsv" ]; then
  rm -rf "$corpus"
  python3 "$repo/bench/make_dat_corpus.py" "$dats" "$corpus" --min-bytes "${DAT_BYTES:-50000000}"
fi
forms=$repo/bench/corpus/dat-forms
if [ ! -f "$forms/manifest.tsv" ]; then
  rm -rf "$forms"
  python3 "$repo/bench/make_dat_forms_corpus.py" "$dats" "$forms" \
    --list-bytes "${LIST_BYTES:-50000000}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-40s %9s %9s %10s %9s\n' DAT MB records "median ms" "MB/s"
while IFS=$'\t' read -r folder dat records; do
  out=$work/${dat%.*}.${dat##*.}.romdata
  import=("$cli" --home "$work" import-dat "$folder/$dat" --name Benchmark --out "$out")
  if ! "${import[@]}" 2>"$work/err" || ! grep -qx "$records record(s) written to $out." "$work/err"; then
    echo "bench: importing $dat did not write its $records records:" >&2
    cat "$work/err" >&2
    exit 1
  fi
  hyperfine --style none --warmup 1 --runs "${RUNS:-10}" --export-json "$work/run.json" \
    "$(printf '%q ' "${import[@]}")" >/dev/null 2>&1
  python3 - "$work/run.json" "$folder/$dat" "$dat" "$records" <<'EOF'
import json, os, sys
median = json.load(open(sys.argv[1]))["results"][0]["median"]
megabytes = os.path.getsize(sys.argv[2]) / 1e6
print(f"{sys.argv[3]:40} {megabytes:9.2f} {sys.argv[4]:>9} {median * 1000:10.1f} {megabytes / median:9.1f}")
EOF
done < <(sed "s|^|$corpus\t|" "$corpus/manifest.tsv"; sed "s|^|$forms\t|" "$forms/manifest.tsv")

for xml in "$work"/*.xml.romdata; do
  # The software list is a form of its own, with no text twin.
  [ "$(basename "$xml")" = softwarelist.xml.romdata ] && continue
  if ! cmp -s "$xml" "${xml%.xml.romdata}.dat.romdata"; then
    echo "bench: $(basename "${xml%.xml.romdata}") gives another database as Logiqx XML" >&2
    exit 1
  fi
done
echo "each DAT gives the same database in both formats"
