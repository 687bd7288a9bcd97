#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Collects the program's texts into a translation file (translations/telvaro_en.ts unless
# another one is named). The texts of res/ are marked with TELVARO_TEXT, which lupdate
# reads as QT_TRANSLATE_NOOP, and those with a count with TELVARO_COUNT_TEXT, read as
# QT_TRANSLATE_N_NOOP (a form for each plural); line numbers are left out so that the
# file changes only when a text does.
#   bash scripts/lupdate.sh [FILE.ts [LUPDATE-OPTION...]]
# Texts the program no longer has stay in the file, marked vanished, until the run that
# is given -no-obsolete.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ts=${1:-$root/translations/telvaro_en.ts}
shift || true
lupdate=$(command -v lupdate || true)
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
cd "$root"
"$lupdate" -silent -locations none -source-language tr_TR -target-language en_US \
  -tr-function-alias QT_TRANSLATE_NOOP=TELVARO_TEXT,QT_TRANSLATE_N_NOOP=TELVARO_COUNT_TEXT \
  -extensions cpp,h "$@" res frame book desktop shell -ts "$ts"
