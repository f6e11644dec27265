#!/usr/bin/env bash
# Checks the Debian package that `make deb` built: it holds the files an installed Romsift needs,
# it depends on packages that are there, it installs into a clean root where romsift-cli finds the
# shipped formats, and it removes cleanly. (The tests validate the same files in the build.)
#   scripts/check-package.sh [BUILD_DIR]   (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shopt -s nullglob
debs=("$build"/romsift_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "check-package: expected one romsift_*.deb in $build (run make deb): ${debs[*]:-none}" >&2
  exit 2
fi
deb=${debs[0]}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}

contents=$(dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//')
app_id=$(sed -n 's|^\./usr/share/applications/\(.*\)\.desktop$|\1|p' <<<"$contents")
[ -n "$app_id" ] || fail "no desktop entry in the package"
expected=(
  ./usr/bin/romsift ./usr/bin/romsift-cli
  ./usr/share/romsift/readme.txt
  "./usr/share/metainfo/$app_id.metainfo.xml"
  ./usr/share/man/man1/romsift.1.gz ./usr/share/man/man1/romsift-cli.1.gz
  ./usr/share/bash-completion/completions/romsift-cli
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
for shipped in data/*.romdata; do
  grep -qxF "./usr/share/romsift/$(basename "$shipped")" <<<"$contents" ||
    fail "the package lacks the database $(basename "$shipped")"
done

# Every dependency is a package that is installed here, where the program was built and tested.
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libqt6widgets6 <<<"$depends" || fail "Depends misses Qt's widgets: $depends"
grep -q libssl3 <<<"$depends" || fail "Depends misses libcrypto's package (libssl3): $depends"
for package in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | sort -u); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    fail "Depends names $package, which is not installed here"
done

# A clean root with an empty package database of its own.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
output=$(dpkg --root="$root" --force-depends --force-not-root -i "$deb" 2>&1) ||
  fail "dpkg could not install the package into a clean root: $output"
# Only the package's files and the system's libraries: no LD_LIBRARY_PATH, a home of nothing.
cli() {
  env -i PATH=/usr/bin:/bin HOME="$root/home" "$root/usr/bin/romsift-cli" "$@"
}
formats=$(cli formats)
[ "$(wc -l <<<"$formats")" = "$(ls data/*.romdata | wc -l)" ] ||
  fail "the installed romsift-cli lists: $formats"
grep -qxF "databases	$root/usr/share/romsift/" <(cli paths) ||
  fail "the installed romsift-cli reads its databases elsewhere: $(cli paths)"
# libzip is loaded when a zip is first opened, not when the program starts: zipping a rom and
# testing the zip show that the installed program finds it. The scans leave a CRC cache in the
# home, which is no file of the package.
mkdir "$root/roms"
head -c 4096 /dev/urandom >"$root/roms/a.md"
output=$(cli zip --yes --format "Mega Drive" "$root/roms" 2>&1 && cli test --yes --format "Mega Drive" "$root/roms" 2>&1) ||
  fail "the installed romsift-cli could not zip and test a rom: $output"
[ -f "$root/roms/a.zip" ] || fail "the installed romsift-cli made no zip: $output"
rm -r "$root/roms" "$root/home/.cache"

output=$(dpkg --root="$root" --force-not-root -r romsift 2>&1) || fail "dpkg could not remove it: $output"
left=$(find "$root" -mindepth 1 -not -type d -not -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || fail "files left behind after removal: $left"
echo "check-package: $deb is good"
