#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Telvaro needs on Debian 12 (run as root, or with sudo available). Does
# nothing when everything is already there.
#   deps.sh --run      what building and running need (scripts/run.sh)
#   deps.sh            that and what the tests, the packaging and the checks need
#   deps.sh PACKAGE... those packages (the Windows build asks for its toolchain so)
set -euo pipefail
# Building and running.
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
  fonts-liberation2
  python3
)
# Testing, packaging, checking.
packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  clang-format
  xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core openbox
  xdg-utils libfile-mimeinfo-perl desktop-file-utils shared-mime-info
  appstream libxml2-utils lintian dpkg-dev man-db
  python3 acl
  syncthing
  qt6-l10n-tools python3-pyatspi dbus-x11 at-spi2-core
  debhelper
)
if [ "${1:-}" = --run ]; then
  packages=("${run_packages[@]}")
elif [ $# -gt 0 ]; then
  packages=("$@")
else
  packages=("${run_packages[@]}" "${packages[@]}")
fi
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
