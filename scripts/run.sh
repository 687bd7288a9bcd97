#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running Telvaro need (scripts/deps.sh --run), builds the
# window program, telvaro-book, their manual pages and translation in build/, and starts
# the program. Any arguments go to the program, for example a record file to open; a
# relative path is taken from the folder the script was called from.
#   bash scripts/run.sh [ARGUMENT...]   build and start
#   bash scripts/run.sh --install       build and install for you alone under ~/.local
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
install=no
if [ "${1:-}" = --install ]; then
    install=yes
    shift
fi
# Everything of the build runs in the source folder; the program itself keeps the
# caller's folder, so "bash scripts/run.sh kitap.nmz" opens ./kitap.nmz.
(
    cd "$root"
    bash scripts/deps.sh --run
    # The tests are left out here: scripts/test.sh builds them (and installs what they need).
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
    cmake --build build -j "$(nproc)"
) >&2
if [ "$install" = yes ]; then
    cmake --install "$root/build" --prefix "$HOME/.local" >&2
    echo "Installed: $HOME/.local/bin/telvaro and $HOME/.local/bin/telvaro-book" >&2
    case ":$PATH:" in
        *":$HOME/.local/bin:"*) ;;
        *) echo "Add $HOME/.local/bin to your PATH to start them by name." >&2 ;;
    esac
    exit 0
fi
echo "Built: $root/build/shell/telvaro and $root/build/cli/telvaro-book" >&2
exec "$root/build/shell/telvaro" "$@"
