#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The buttons that throw something away, pressed as users press them on a real X server
# (with a window manager when one is installed), the book's bytes checked after each:
#   - Temizle in the debt dialog asks first, and Enter there (İptal) keeps everything;
#   - Enter in the backups list compares and restores nothing;
#   - the question before a restore says that the copy has no password and no debt, and
#     İptal keeps the book and the backups window open; Geri Yükle there and a save put
#     the copy's bytes in place, and the version replaced is the newest backup.
#   tests/xvfb/safety_session.sh TELVARO TELVARO-BOOK
set -u
TELVARO=$(realpath "$1")
BOOKTOOL=$(realpath "$2")
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb_lib.sh"
require_accessibility_bus
WM_PID="" DBUS_PID="" pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
    [ -n "$DBUS_PID" ] && kill "$DBUS_PID" 2>/dev/null
    stop_x
}
trap cleanup EXIT
start_x
eval "$(dbus-launch --sh-syntax)"
DBUS_PID=$DBUS_SESSION_BUS_PID
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0 TELVARO_LANG=tr
if command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    sleep 1
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
press() { /usr/bin/python3 "$HERE/atspi_press.py" Telvaro "$@" || fail "could not press $*"; }

# A book begun without a password; then a password, a debt and a mark, each saved by
# telvaro-book: its oldest backup has no password and no debt.
book="$WORK/defter.nmz"
echo "" | "$BOOKTOOL" new "$book"
printf '\ngizli\n' | "$BOOKTOOL" password "$book"
echo gizli | "$BOOKTOOL" owed "$book" --set 100,100,100,100,100,90
echo gizli | "$BOOKTOOL" mark "$book" --today --set Sabah,Yatsı
oldest=$(echo gizli | "$BOOKTOOL" backups "$book" | sed -n 's/.*"path":"\([^"]*\)".*/\1/p' | tail -1)
[ -f "$oldest" ] || fail "no oldest backup ($oldest)"
sum() { sha256sum <"$1" | cut -d' ' -f1; }
before=$(sum "$book")

start() {
    cd "$WORK" || exit 1
    "$TELVARO" "$book" >>"$WORK/run.log" 2>&1 &
    pid=$!
    wait_window 150 60 >/dev/null || fail "no password prompt"
    typed gizli
    keys Return
    main=$(wait_window 200 250) || fail "no main window"
    focus_main
}
focus_main() { xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"; }
# File > Exit; `answer` is the key of the save-changes question, if one must come.
quit() {
    focus_main
    keys alt+d Up Return
    [ -n "${1:-}" ] && { sleep 0.5; keys "$1"; }
    wait_exit_status "$pid" 10
    [ "$exit_status" = 0 ] || fail "the program ended with '$exit_status' ($2)"
    pid=""
}
same() { [ "$(sum "$book")" = "$before" ] || fail "the book changed: $1"; }

echo "== Temizle, then Enter (İptal) in its question"
start
keys alt+a Down Down Return
press "Kaza Borcu" Temizle
sleep 0.5
keys Return          # the question's default
keys Escape          # the dialog stayed: İptal
quit "" "Temizle answered İptal"
same "Temizle answered İptal"

echo "== Enter in the backups list"
start
keys alt+d Down Down Down Return
sleep 1
keys Return          # compares: an information box, which Enter closes
ATSPI_PRINT_TEXT=1 /usr/bin/python3 "$HERE/atspi_press.py" Telvaro "alert:Yedek ile Defter" Tamam >/dev/null ||
    fail "Enter in the list did not compare"
sleep 0.5
keys Escape          # the backups window
quit "" "Enter in the backups list"
same "Enter in the backups list"

# A button that opens a question is pressed from the keyboard: pressed over the bus, its
# question would run inside the bus's call, and the bus would wait for it.
echo "== the restore of the oldest copy: İptal, then Geri Yükle and a save"
start
keys alt+d Down Down Down Return
sleep 1
keys End alt+g       # the oldest copy, Geri Yükle
sleep 0.5
keys Return          # its password, which is empty
question=$(ATSPI_PRINT_TEXT=1 /usr/bin/python3 "$HERE/atspi_press.py" Telvaro "alert:Yedekler" "İptal")
echo "$question"
grep -q "yedeğin şifresi yok" <<<"$question" || fail "the question does not say the copy has no password"
grep -q "borç bilgisi kalkar" <<<"$question" || fail "the question does not say the debt goes"
sleep 0.5
same "a restore answered İptal"
# Nothing was restored: the backups window is still there, the oldest copy still chosen.
# Geri Yükle again, and now Geri Yükle in the question.
xdotool search --onlyvisible --name '^Yedekler$' >/dev/null ||
    fail "the backups window closed though nothing was restored"
keys alt+g
sleep 0.5
keys Return
sleep 0.5
keys alt+g
sleep 0.5
keys Return          # how to undo it
focus_main
keys ctrl+k
sleep 1
quit "" "restore and save"
# The copy's content: no password, no debt, no mark (the day shown is in the table, as
# every day the form shows).
shown=$(echo "" | "$BOOKTOOL" show "$book") || fail "the restored book does not open without a password"
grep -q '"owed"' <<<"$shown" && fail "the restored book still has a debt: $shown"
grep -q '"total":\[0,0,0,0,0,0\]' <<<"$shown" || fail "the restored book has marks: $shown"
newest=$(echo "" | "$BOOKTOOL" backups "$book" | sed -n 's/.*"path":"\([^"]*\)".*/\1/p' | head -1)
[ "$(sum "$newest")" = "$before" ] || fail "the version replaced is not the newest backup"

if [ "$failures" -ne 0 ]; then
    echo "--- program output"
    cat "$WORK/run.log"
    exit 1
fi
echo "safety session: ok"
