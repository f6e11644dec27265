# The start both benchmark scripts share; sourced with the build folder as the first argument.
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
repo=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
dats=${ROMSIFT_DATS:-$repo/../shared/dats}
[ -d "$dats" ] || { echo "bench: no DATs at $dats; set ROMSIFT_DATS to the folder of the No-Intro DATs" >&2; exit 1; }
cli=$build/bin/romsift-cli
read_loop=$build/bin/read_loop

for tool in "$cli" "$read_loop"; do
  [ -x "$tool" ] || { echo "bench: $tool is missing; build first (make bench)" >&2; exit 1; }
done

# Installs the Debian package of each command that is missing: need_commands COMMAND:PACKAGE...
need_commands() {
  local missing=() pair
  for pair in "$@"; do
    command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Runs the command with the folder appended, unless the folder's manifest (written last by
# every corpus maker) says an earlier run completed it: make_corpus FOLDER COMMAND...
make_corpus() {
  local folder=$1
  shift
  if [ ! -f "$folder/manifest.tsv" ]; then
    rm -rf "$folder"
    "$@" "$folder"
  fi
}

# The plain rom corpus of at least 1 GB both scripts time.
crc_corpus=$repo/bench/corpus/crc
make_corpus "$crc_corpus" python3 "$repo/bench/make_crc_corpus.py" \
  "$dats/Sega - Mega Drive - Genesis.dat" --min-bytes "${CORPUS_BYTES:-1000000000}"
