#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every option and command that `PROGRAM --help` lists must be in its manual page.
#   man_options_test.sh PROGRAM PAGE
set -euo pipefail
program=$1
page=$2
help=$("$program" --help)
# The page's bold entries (the lines of its .B, .BI and .BR macros, where options and
# commands are set), with roff's escaped hyphens and font changes taken out: a word only
# mentioned in running text does not count as documented.
text=$(grep -E '^\.B[IR]? ' "$page" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\&//g')

# Options: words that start with "-" or "--" after a space or at the line's start.
mapfile -t options < <(grep -oE '(^|[[:space:],])--?[A-Za-z][A-Za-z-]*' <<<"$help" |
  sed -E 's/^[[:space:],]//' | sort -u)
# Commands: "  NAME word" lines of the usage, for a program with sub-commands.
name=$(basename "$program")
mapfile -t commands < <(grep -oE "^ +$name [a-z]+" <<<"$help" | awk '{print $2}' | sort -u)

if [ ${#options[@]} -lt 2 ]; then
  echo "FAIL: no options found in the help of $name"
  exit 1
fi
missing=0
for word in "${options[@]}" "${commands[@]}"; do
  [ -n "$word" ] || continue
  if ! grep -qE -- "(^|[^A-Za-z-])${word}([^A-Za-z-]|\$)" <<<"$text"; then
    echo "FAIL: $word (in $name --help) is not in $(basename "$page")"
    missing=$((missing + 1))
  fi
done
echo "$name: ${#options[@]} options, ${#commands[@]} commands checked; $missing missing"
[ "$missing" -eq 0 ]
