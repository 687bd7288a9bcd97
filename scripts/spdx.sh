#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every tracked source, script and CMake file starts with the project's licence
# line (after a "#!" line where there is one) and names the files that do not (status 1).
# With --fix, adds the line where it is missing instead.
#   spdx.sh [--fix] [FOLDER]     (FOLDER: a checkout; default: this one)
set -euo pipefail
fix=false
if [ "${1:-}" = "--fix" ]; then
  fix=true
  shift
fi
cd "${1:-$(dirname "$0")/..}"
licence="SPDX-License-Identifier: GPL-3.0-or-later"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' all < <(git ls-files -z)
else
  mapfile -d '' all < <(find . -path './build*' -prune -o -path ./.git -prune -o -type f -print0 |
    sed -z 's|^\./||')
fi

# The comment that starts the licence line in `file`, or nothing for a file that is not
# source, script or CMake.
comment_of() {
  case "$1" in
    *.cpp | *.h) echo "//" ;;
    *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt) echo "#" ;;
    *) head -c 2 -- "$1" 2>/dev/null | grep -q '^#!' && echo "#" ;;
  esac
  return 0
}

missing=()
for f in "${all[@]}"; do
  [ -f "$f" ] || continue
  c=$(comment_of "$f")
  [ -n "$c" ] || continue
  line="$c $licence"
  first=$(head -n 1 -- "$f")
  if [[ "$first" == "#!"* ]]; then
    at=2
  else
    at=1
  fi
  [ "$(sed -n "${at}p" -- "$f")" = "$line" ] && continue
  if $fix; then
    if [ "$at" = 2 ]; then
      { printf '%s\n%s\n' "$first" "$line"; tail -n +2 -- "$f"; } >"$f.spdx-new"
    else
      { printf '%s\n' "$line"; cat -- "$f"; } >"$f.spdx-new"
    fi
    # The file keeps its mode (scripts stay executable).
    chmod --reference="$f" "$f.spdx-new"
    mv -- "$f.spdx-new" "$f"
    echo "added: $f"
  else
    missing+=("$f")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Without the line \"$licence\" at the top (bash scripts/spdx.sh --fix adds it):"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
exit 0
