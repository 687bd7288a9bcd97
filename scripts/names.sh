#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the part of the naming rule a tool can check (.clang-tidy) on the C++ files
# changed since a base (default: main; a header is checked through the .cpp of its name),
# or on every file with --all. Reads the compile commands of a configured build folder.
#   BUILD   the build folder (default: build)
# Windows-only sources need the Windows headers and are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
if ! command -v clang-tidy >/dev/null; then
  echo "names.sh: clang-tidy is not installed" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "names.sh: no $build/compile_commands.json: configure the build first (scripts/test.sh)" >&2
  exit 2
fi

if [ "${1:-}" = "--all" ]; then
  mapfile -t changed < <(git ls-files -- '*.cpp' '*.h')
else
  base=$(git merge-base HEAD "${1:-main}")
  mapfile -t changed < <({ git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
fi
files=()
for f in "${changed[@]}"; do
  case "$f" in *win32*) continue ;; esac
  [ "${f%.h}" != "$f" ] && f="${f%.h}.cpp"
  [ -f "$f" ] && grep -qF "/$f\"" "$build/compile_commands.json" && files+=("$f")
done
if [ ${#files[@]} -eq 0 ]; then
  echo "names.sh: no changed C++ file to check"
  exit 0
fi
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\0' "${files[@]}" | xargs -0 -P 4 -n 8 clang-tidy -p "$build" --quiet >"$log" 2>&1 ||
  status=1
grep -E 'readability-identifier-naming' "$log" | sort -u || true
if [ $status -ne 0 ]; then
  grep -qE 'readability-identifier-naming' "$log" || cat "$log" >&2
  echo "names.sh: names break the rule (or clang-tidy failed) in ${#files[@]} file(s) checked" >&2
  exit 1
fi
echo "names.sh: ${#files[@]} file(s) follow the naming rule"
