#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package the project needs to build, test and run.
# Idempotent: packages already present are skipped, so a second run is quick.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libxml2-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fontconfig libfontconfig-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth
  sox vorbis-tools libvorbis-dev
)
# Installing and packaging: the icon's PNG sizes are rendered from its SVG in the build, and
# CI validates the menu entry and the AppStream file and inspects the .deb (lintian too).
packages+=(librsvg2-bin desktop-file-utils appstream dpkg-dev lintian)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
