#!/usr/bin/env bash
# The shipped databases are made from the No-Intro DATs by romsift-cli import-dat. This rebuilds
# each one and fails when it differs from the file in data/; with --write it puts the rebuilt files
# into data/ instead (after a DAT or the importer changed). The DATs have licences of their own and
# are not in the repository: they are read from ROMSIFT_DATS, by default the team's shared folder
# beside the checkout (../shared/dats).
#   scripts/check-databases.sh [--write] [BUILD_DIR]   (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."

write=0
if [ "${1:-}" = "--write" ]; then
  write=1
  shift
fi
cli="${1:-build}/bin/romsift-cli"
if [ ! -x "$cli" ]; then
  echo "check-databases: $cli is not built" >&2
  exit 2
fi

dats=${ROMSIFT_DATS:-../shared/dats}
if [ ! -d "$dats" ]; then
  echo "check-databases: no DATs at $dats (set ROMSIFT_DATS to the folder of the No-Intro DATs)" >&2
  exit 2
fi

# DAT file in $dats, display name (which is also the database's base name).
databases=(
  "Atari - 2600.dat|Atari 2600"
  "Atari - 7800.dat|Atari 7800"
  "Atari - Lynx.dat|Lynx"
  "Bandai - WonderSwan Color.dat|WonderSwan Color"
  "Bandai - WonderSwan.dat|WonderSwan"
  "Coleco - ColecoVision.dat|ColecoVision"
  "NEC - PC Engine - TurboGrafx 16.dat|PC Engine"
  "Nintendo - Family Computer Disk System.dat|Famicom Disk System"
  "Nintendo - Game Boy Advance.dat|Game Boy Advance"
  "Nintendo - Game Boy Color.dat|Game Boy Color"
  "Nintendo - Game Boy.dat|Game Boy"
  "Nintendo - Nintendo 64.dat|Nintendo 64"
  "Nintendo - Nintendo Entertainment System.dat|NES"
  "Nintendo - Super Nintendo Entertainment System.dat|SNES"
  "Nintendo - Virtual Boy.dat|Virtual Boy"
  "SNK - Neo Geo Pocket Color.dat|Neo Geo Pocket Color"
  "SNK - Neo Geo Pocket.dat|Neo Geo Pocket"
  "Sega - 32X.dat|32X"
  "Sega - Game Gear.dat|Game Gear"
  "Sega - Master System - Mark III.dat|Master System"
  "Sega - Mega Drive - Genesis.dat|Mega Drive"
  "Sega - PICO.dat|Pico"
  "Sega - SG-1000.dat|SG-1000"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for entry in "${databases[@]}"; do
  dat="$dats/${entry%%|*}"
  name="${entry#*|}"
  rebuilt="$work/$name.romdata"
  if ! "$cli" --home "$work" import-dat "$dat" --name "$name" --out "$rebuilt" 2>"$work/err"; then
    cat "$work/err" >&2
    exit 1
  fi
  if [ "$write" = 1 ]; then
    cp "$rebuilt" "data/$name.romdata"
  elif ! cmp -s "$rebuilt" "data/$name.romdata"; then
    echo "check-databases: data/$name.romdata is not what $dat gives; run $0 --write" >&2
    status=1
  fi
done
# A database in data/ that no DAT makes could not be rebuilt.
for shipped in data/*.romdata; do
  name=$(basename "$shipped" .romdata)
  if [ ! -e "$work/$name.romdata" ]; then
    echo "check-databases: $shipped is made from no DAT in $dats" >&2
    status=1
  fi
done
exit "$status"
