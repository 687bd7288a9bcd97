#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/run.sh in a copy of the tree where deps.sh, cmake and the program are stand-ins
# that note what they were asked: the program must see the caller's folder (so a relative
# book name means the caller's file) and its arguments unchanged, and the build must make
# everything installing needs, the tests left out.
set -u
SRC=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tree="$work/Telvaro kaynak"
mkdir -p "$tree/scripts" "$tree/build/shell" "$work/bin" "$work/caller folder"
cp "$SRC/scripts/run.sh" "$tree/scripts/run.sh"
printf '#!/usr/bin/env bash\nexit 0\n' >"$tree/scripts/deps.sh"
cat >"$work/bin/cmake" <<STUB
#!/usr/bin/env bash
printf '%s\n' "\$*" >>"$work/cmake.log"
STUB
cat >"$tree/build/shell/telvaro" <<STUB
#!/usr/bin/env bash
pwd >"$work/program.cwd"
printf '%s\n' "\$@" >"$work/program.args"
echo "program output"
STUB
chmod +x "$work/bin/cmake" "$tree/build/shell/telvaro"

cd "$work/caller folder" || exit 1
out=$(PATH="$work/bin:$PATH" bash "$tree/scripts/run.sh" "kitap defteri.nmz" -p 2>/dev/null)
status=$?
[ "$status" = 0 ] || fail "run.sh ended with $status"
[ "$(cat "$work/program.cwd" 2>/dev/null)" = "$work/caller folder" ] ||
    fail "the program ran in '$(cat "$work/program.cwd" 2>/dev/null)', not in the caller's folder"
[ "$(cat "$work/program.args" 2>/dev/null)" = "$(printf 'kitap defteri.nmz\n-p')" ] ||
    fail "the program got: $(cat "$work/program.args" 2>/dev/null)"
# The build's own chatter goes to standard error: standard output is the program's, so
# "run.sh --version" prints the version alone.
[ "$out" = "program output" ] || fail "standard output was: $out"
# Everything the default target makes (both programs, their manual pages and the
# translation), without the tests.
grep -q -- '-DBUILD_TESTING=OFF' "$work/cmake.log" && grep -q -- '^--build build' "$work/cmake.log" &&
    ! grep -q -- '--target' "$work/cmake.log" ||
    fail "the build did not make everything: $(cat "$work/cmake.log")"

[ "$failures" = 0 ] && echo "PASS" || exit 1
