#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ source of the project is laid out as .clang-format says, and
# names the files that are not (status 1). With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "format.sh: clang-format is not installed (bash scripts/deps.sh installs it)" >&2
  exit 2
fi

# The tracked sources; outside a git checkout, every source but the build folders'.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
    -type f -print0)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format.sh: no C++ sources found" >&2
  exit 2
fi

if [ "${1:-}" = "--fix" ]; then
  clang-format -i -- "${files[@]}"
  exit 0
fi

drift=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror -- "$f" >/dev/null 2>&1 || drift+=("$f")
done
if [ ${#drift[@]} -ne 0 ]; then
  echo "These files are not formatted (bash scripts/format.sh --fix formats them):" >&2
  printf '  %s\n' "${drift[@]}" >&2
  exit 1
fi
echo "format.sh: ${#files[@]} files formatted as .clang-format says"
