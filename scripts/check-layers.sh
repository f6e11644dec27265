#!/usr/bin/env bash
# Fails when a source folder includes a header from a folder above it. The layers, lowest first;
# a folder may include its own headers and those of any layer below. Folders on one line are
# side by side and may not include each other. The same order is src/CMakeLists.txt's.
#
# The build already refuses "ops/x.h" and <ops/x.h> from a lower layer (each layer's library sees
# only the include folders of the layers below it); what only this check catches is a path relative
# to the including file ("../ops/x.h", or any other path with ./ and ../), which the compiler
# finds beside the file whatever the include folders, and a new folder that is in no layer. Every
# form is followed to the folder it names. Takes the tree to check as its argument (the checkout by
# default); tests/scripts/check_layers_test.sh runs it on a made-up tree.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

layers=(
  "text"
  "platform"
  "host"
  "romdb"
  "zip"
  "archive"
  "romlist"
  "storage"
  "app"
  "scan"
  "zipops"
  "ops"
  "reports"
  "ui cli"
)

declare -A level
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do level[$folder]=$i; done
done

# Sets REPLY to PATH with its "." and ".." steps taken out (a ".." above the start is kept).
# The checks set REPLY rather than print, so that a tree of a thousand includes needs no fork.
normalise() {
  local -a parts out=()
  local - IFS=/ part
  set -f
  parts=($1)
  for part in "${parts[@]}"; do
    case $part in
      "" | .) ;;
      ..) if [ ${#out[@]} -gt 0 ] && [ "${out[-1]}" != .. ]; then unset 'out[-1]'; else out+=(..); fi ;;
      *) out+=("$part") ;;
    esac
  done
  REPLY="${out[*]}"
}

# Sets REPLY to the src/ folder that an include names: a quoted name is looked for beside the
# including file first, as the compiler does, and a name that starts with ./ or ../ only there.
included_folder() {
  local file=$1 form=$2 name=$3
  normalise "${file%/*}/$name"
  local beside=$REPLY
  if [ "$form" = '"' ] && { [[ $name == ./* || $name == ../* ]] || [ -e "$beside" ]; }; then
    if [[ $beside == src/* ]]; then REPLY=${beside#src/}; else REPLY=""; fi
  else
    normalise "$name"
  fi
  REPLY=${REPLY%%/*}
}

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
status=0
for dir in src/*/; do
  folder=$(basename "$dir")
  if [ -z "${level[$folder]+x}" ]; then
    echo "src/$folder is in no layer: add it to scripts/check-layers.sh and HACKING.md"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    [[ $text =~ $include ]] || continue
    included_folder "$file" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    target=$REPLY
    [ -n "$target" ] && [ -n "${level[$target]+x}" ] || continue
    if [ "$target" != "$folder" ] && [ "${level[$target]}" -ge "${level[$folder]}" ]; then
      echo "$file:$line: $folder/ may not include $target/ (${text})"
      status=1
    fi
  done < <(grep -rnE '^\s*#\s*include' "$dir" --include='*.h' --include='*.cpp' || true)
done
exit $status
