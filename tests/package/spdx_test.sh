#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/spdx.sh on a small checkout: the check names exactly the files without the
# licence line, --fix adds it in the right place for each kind of file, keeps the mode
# and the content, and a second --fix changes nothing.
#   spdx_test.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
git init -q .
mkdir -p src scripts cmake data
printf '#pragma once\nint f();\n' >src/a.h
printf '// SPDX-License-Identifier: GPL-3.0-or-later\nint f() { return 1; }\n' >src/a.cpp
printf '#!/usr/bin/env bash\necho hi\n' >scripts/run.sh
chmod 755 scripts/run.sh
printf '#!/usr/bin/env bash\n# SPDX-License-Identifier: GPL-3.0-or-later\necho ok\n' >scripts/ok.sh
printf 'add_subdirectory(src)\n' >CMakeLists.txt
printf 'set(X 1)\n' >cmake/x.cmake
printf '#!/bin/sh\nexit 0\n' >data/ci-run            # a script by its first line
printf 'plain text\n' >data/notes.txt                # not source: left alone
printf '// SPDX-License-Identifier: GPL-3.0-or-later\n' >src/late.cpp
printf 'int g();\n' >>src/late.cpp
sed -i '1{h;d};2{G}' src/late.cpp                    # the line present, but not at the top
git add -A

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
if out=$(bash "$script" "$work"); then fail "the check passed with files missing the line"; fi
expected="src/a.h scripts/run.sh CMakeLists.txt cmake/x.cmake data/ci-run src/late.cpp"
for f in $expected; do grep -qx "  $f" <<<"$out" || fail "the check does not name $f"; done
for f in src/a.cpp scripts/ok.sh data/notes.txt; do
  grep -qx "  $f" <<<"$out" && fail "the check names $f"
done

bash "$script" --fix "$work" >/dev/null
[ "$(cat src/a.h)" = $'// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once\nint f();' ] ||
  fail "a.h: $(cat src/a.h)"
[ "$(cat scripts/run.sh)" = $'#!/usr/bin/env bash\n# SPDX-License-Identifier: GPL-3.0-or-later\necho hi' ] ||
  fail "run.sh: $(cat scripts/run.sh)"
[ -x scripts/run.sh ] || fail "run.sh lost its mode"
[ "$(head -n 1 CMakeLists.txt)" = "# SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "CMakeLists.txt"
[ "$(sed -n 2p data/ci-run)" = "# SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "ci-run"
[ "$(cat data/notes.txt)" = "plain text" ] || fail "notes.txt was changed"
[ "$(head -n 1 src/late.cpp)" = "// SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "late.cpp"
bash "$script" "$work" >/dev/null || fail "the check fails after --fix"
before=$(git diff --stat; md5sum src/* scripts/* CMakeLists.txt cmake/* data/*)
bash "$script" --fix "$work" >/dev/null
after=$(git diff --stat; md5sum src/* scripts/* CMakeLists.txt cmake/* data/*)
[ "$before" = "$after" ] || fail "a second --fix changed files"
[ "$failures" -eq 0 ] && echo "spdx: ok"
[ "$failures" -eq 0 ]
