#!/usr/bin/env bash
# romsift-cli as `cmake --install` puts it under a prefix, run with a clean home: it finds the
# shipped formats, imports a DAT into the user's data folder, lists the new format next time and
# writes nothing under the prefix.
#   installed_cli.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dat=$work/imported.dat
cat >"$dat" <<'DAT'
clrmamepro (
	name "Maker - Console"
)
game (
	name "Alpha (World)"
	rom ( name "Alpha (World).bin" size 4 crc 0A1B2C3D )
)
DAT
prefix=$work/prefix

fail() {
  echo "installed_cli: $*" >&2
  exit 1
}
cli() {
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/data" \
    "$prefix/bin/romsift-cli" "$@"
}
listing() {
  (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort)
}

cmake --install "$build" --prefix "$prefix" >/dev/null
before=$(listing)

formats=$(cli formats)
[ "$(wc -l <<<"$formats")" = 23 ] || fail "the shipped formats are not found: $formats"
grep -qx "mode	installed" <(cli paths) || fail "not in installed mode: $(cli paths)"
grep -qx "databases	$prefix/share/romsift/" <(cli paths) ||
  fail "the shipped databases are not read from the prefix: $(cli paths)"

cli import-dat "$dat" --name "Imported" 2>/dev/null
[ -s "$work/data/romsift/Imported.romdata" ] || fail "import-dat did not write into XDG_DATA_HOME"
grep -q "^Imported	" <(cli formats) || fail "the imported format is not listed: $(cli formats)"
[ "$(cli formats | wc -l)" = 24 ] || fail "formats after the import: $(cli formats)"

[ "$before" = "$(listing)" ] || fail "something under the prefix changed: $(diff <(echo "$before") <(listing))"
