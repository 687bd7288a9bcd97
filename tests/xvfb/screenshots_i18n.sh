#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the pictures of docs/screenshots that show the program in English and with a
# 16-point desktop font: the main window and the initial-values dialog of each.
#   tests/xvfb/screenshots_i18n.sh build/shell/telvaro docs/screenshots
set -eu
TELVARO=$(realpath "$1")
OUT=$(realpath "$2")
. "$(dirname "$0")/xvfb_lib.sh"
WM_PID=""
cleanup() { [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null; stop_x; }
trap cleanup EXIT
start_x
if command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    sleep 1
fi
mkdir -p "$OUT"

shot() {
    sleep 0.6
    import -window root "$WORK/screen.png"
    convert "$WORK/screen.png" -trim +repage "$OUT/$1"
    echo "wrote $OUT/$1"
}

le32() {
    local v=$1
    printf "\\$(printf %03o $((v & 255)))\\$(printf %03o $(((v >> 8) & 255)))"
    printf "\\$(printf %03o $(((v >> 16) & 255)))\\$(printf %03o $(((v >> 24) & 255)))"
}
book="$WORK/kayit.nmz"
{
    printf '\005gizli'
    le32 4
    for v in 120 95 80 110 90 60; do le32 "$v"; done
    for back in 0 1 2 35; do
        d=$(date -d "-$back day" +%-d); m=$(date -d "-$back day" +%-m); y=$(date -d "-$back day" +%Y)
        le32 "$d"; le32 "$m"; le32 "$y"
        for v in 1 1 $((back % 2)) 1 0 1; do le32 "$v"; done
    done
} >"$book"
cd "$WORK"

# One run: the main window, then the initial-values dialog (Settings, second item).
pictures() {
    local prefix=$1 settings=$2 file=$3
    shift 3
    env "$@" "$TELVARO" "$book" >"$WORK/run.log" 2>&1 &
    local pid=$!
    wait_window 150 60 >/dev/null
    typed gizli
    keys Return
    local main
    main=$(wait_window 200 250)
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
    shot "$prefix-main-window.png"
    keys "alt+$settings" Down Return
    shot "$prefix-initial-values.png"
    keys Escape
    keys "alt+$file" Up Return
    wait_exit "$pid" >/dev/null || true
}

#        picture prefix | Settings and File menus' keys | environment
pictures en s f TELVARO_LANG=en
pictures font16 a d TELVARO_LANG=tr TELVARO_FONT_SIZE=16
