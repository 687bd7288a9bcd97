#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing Telvaro need on Debian 12 (run as root,
# or with sudo available). Does nothing when everything is already there. Given package
# names, installs those instead (the Windows build asks for its toolchain so).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  clang-format
  xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core
  xdg-utils libfile-mimeinfo-perl desktop-file-utils shared-mime-info
  appstream libxml2-utils lintian dpkg-dev man-db
  python3 acl
  syncthing
  qt6-l10n-tools python3-pyatspi dbus-x11 at-spi2-core
)
if [ $# -gt 0 ]; then packages=("$@"); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
