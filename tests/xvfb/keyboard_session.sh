#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program on a real (virtual) X server, driven from the keyboard only:
#  1. opened on a record file from the command line, the password typed, a box ticked
#     with Tab and Space, saved with Ctrl+K, left through the File menu; the file must
#     then hold exactly the expected bytes;
#  2. a wrong password: the message, then the program ends with status 0 and the file
#     is byte for byte what it was.
set -u
TELVARO=$1
. "$(dirname "$0")/xvfb_lib.sh"
trap stop_x EXIT
start_x
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --- 1. open, tick, save, quit -------------------------------------------------------
book="$WORK/kayit.nmz"
empty_book "$book"
day_before=$(date +%d.%m.%Y)
"$TELVARO" "$book" >"$WORK/run1.log" 2>&1 &
pid=$!
if wait_window 150 60 >/dev/null; then
    typed gizli
    keys Return
    if main=$(wait_window 200 250); then
        xdotool windowfocus --sync "$main" 2>/dev/null
        keys Tab space          # from the date picker to "Sabah", ticked
        keys ctrl+k             # saved in place
        keys alt+d Up Return    # Dosya > Çıkış (the last item)
    else
        fail "the main window did not appear"
    fi
else
    fail "the password prompt did not appear"
fi
status=$(wait_exit "$pid")
[ "$status" = "0" ] || fail "program 1 ended with '$status'"
day_after=$(date +%d.%m.%Y)

expected_for() {
    local d=${1%%.*} rest=${1#*.}
    local m=${rest%%.*} y=${rest#*.}
    python_free_le32() {
        local v=$1
        printf "\\$(printf %03o $((v & 255)))\\$(printf %03o $(((v >> 8) & 255)))"
        printf "\\$(printf %03o $(((v >> 16) & 255)))\\$(printf %03o $(((v >> 24) & 255)))"
    }
    printf '\005gizli'
    python_free_le32 1
    head -c 24 /dev/zero
    python_free_le32 $((10#$d))
    python_free_le32 $((10#$m))
    python_free_le32 $((10#$y))
    python_free_le32 1
    head -c 20 /dev/zero
}
expected_for "$day_before" >"$WORK/expected1"
expected_for "$day_after" >"$WORK/expected2"
if cmp -s "$book" "$WORK/expected1" || cmp -s "$book" "$WORK/expected2"; then
    echo "ok: the saved file holds the password, one record of today with Sabah ticked"
else
    fail "saved file differs:"; od -An -tx1 "$book"; echo "expected:"; od -An -tx1 "$WORK/expected1"
fi

# --- 2. wrong password ------------------------------------------------------------------
book2="$WORK/baska.nmz"
empty_book "$book2"
cp "$book2" "$WORK/baska.orig"
"$TELVARO" "$book2" >"$WORK/run2.log" 2>&1 &
pid=$!
if wait_window 150 60 >/dev/null; then
    typed yanlis
    keys Return
    sleep 0.5
    keys Return   # the message "Hatalı Şifre... Uygulama Kapatılacak..."
else
    fail "the password prompt did not appear (2)"
fi
status=$(wait_exit "$pid")
[ "$status" = "0" ] || fail "a wrong password ended with '$status', not 0"
cmp -s "$book2" "$WORK/baska.orig" || fail "a wrong password changed the file"
[ "$(ls "$WORK" | grep -c '^baska')" = 2 ] || fail "a wrong password left a file behind"
[ "$failures" = 0 ] && echo "ok: a wrong password ends with status 0 and writes nothing"

if [ "$failures" = 0 ]; then echo "2 passed, 0 failed"; exit 0; fi
echo "log 1:"; cat "$WORK/run1.log"; echo "log 2:"; cat "$WORK/run2.log"
exit 1
