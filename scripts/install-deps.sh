#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Romsift need; with "fuzz", also
# clang and its runtime libraries (libFuzzer and the sanitizers) and zlib (the gzip data fuzzer's
# reference), which only `make fuzz` needs.
# Does nothing when they are all present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libzip-dev libdeflate-dev libisal-dev libsimpleini-dev libpugixml-dev libsqlite3-dev
  libssl-dev libarchive-dev liblzma-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zip unzip p7zip-full python3 libarchive-tools xz-utils zstd bzip2 libxml2-utils
  clang-format-14
  xvfb xauth
  desktop-file-utils appstream groff-base dpkg-dev file
  exfatprogs exfat-fuse
)
if [ "${1:-}" = fuzz ]; then packages+=(clang-14 libclang-rt-14-dev zlib1g-dev); fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
