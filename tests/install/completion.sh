#!/usr/bin/env bash
# The bash completion written from romsift-cli's command table completes what a user types:
# command names, a command's flags, format names (spaces and all) and folders.
#   completion.sh COMPLETION_SCRIPT ROMSIFT_CLI
set -euo pipefail
completion=$1
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '!Game Gear\r\n!.gg\r\n' >"$work/Game Gear.romdata"
printf '!Mega Drive\r\n!.md\r\n' >"$work/Mega Drive.romdata"
mkdir "$work/roms" "$work/ramblings"

source "$completion"
# Outside a real completion there are no options to set.
compopt() { :; }
failed=0
# The words typed so far, the last being completed; then what the completion should offer.
expect() {
  local want=$1
  shift
  COMP_WORDS=("$cli" "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _romsift_cli
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
  if [ "$got" != "$want" ]; then
    echo "completing \"$*\": got \"$got\", want \"$want\"" >&2
    failed=1
  fi
}

cd "$work"
expect "scan" sca
expect "formats" --home "$work" form
expect "--sort --subfolders" scan --s
expect "--any-extension --format --header --help --no-cache --no-diagnosis --quiet --sort --subfolders --verbose --verify" scan --
expect "--any-extension --format --header --help --no-cache --no-diagnosis --quiet --sort --subfolders --verbose --verify -h -q -v" scan -
expect "clear info" cache ""
expect "--version" --v
expect "Game\\ Gear" --home "$work" scan --format Ga
expect "Game\\ Gear Mega\\ Drive" --home "$work" zipinfo --format ""
expect "ramblings roms" scan --format x r
expect "paths" help pa
exit "$failed"
