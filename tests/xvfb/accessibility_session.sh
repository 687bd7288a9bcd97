#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every window of the built program as a screen reader reads it: Qt's accessibility
# bridge on a private D-Bus session, read back through AT-SPI (atspi_walk.py). Each
# window is opened from the keyboard and must be found by its name, with no showing,
# focusable object left without a name.
#
# To check a new window, add a line to WINDOWS_TR and WINDOWS_EN: the keys that open it from the main
# window, its name as the screen reader hears it (ROLE:NAME where the name alone is not
# enough, e.g. a message box named like the main window), and the keys that close it.
set -u
TELVARO=$(realpath "$1")
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb_lib.sh"
require_accessibility_bus

DBUS_PID=""
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    [ -n "$DBUS_PID" ] && kill "$DBUS_PID" 2>/dev/null
    stop_x
}
trap cleanup EXIT
start_x
# A session bus of this run only; the accessibility bus is started on it on demand.
eval "$(dbus-launch --sh-syntax)"
DBUS_PID=$DBUS_SESSION_BUS_PID
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0

# Gives the keyboard to the program's newest showing window.
focus_newest() {
    local newest
    newest=$(xdotool search --onlyvisible --class telvaro 2>/dev/null | sort -n | tail -1)
    [ -n "$newest" ] && xdotool windowfocus --sync "$newest" 2>/dev/null
    return 0
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
walk() { /usr/bin/python3 "$HERE/atspi_walk.py" Telvaro "$1" 15 || fail "window '$1'"; }
# The progress window's figures are read with their names and values: of an empty book
# whose debt was typed into the debt dialog (2632 for the second prayer), per prayer what
# is owed, made up and remaining, the two paces and the two finish dates.
walk_figures() {
    ATSPI_FIGURES=42 ATSPI_EXPECT="$2" /usr/bin/python3 "$HERE/atspi_walk.py" Telvaro "$1" 15 ||
        fail "figures of '$1'"
}

# One table per language the program speaks: the names (and the menus' keys) differ.
#      keys that open it        | name                      | keys that close it
WINDOWS_TR=(
    "alt+a Return               | Şifre Değiştir            | Escape"
    "alt+a Down Return          | İlk Değerler              | Escape"
    "alt+a Down Return x Return | alert:Telvaro             | Return Escape"
    "alt+y Return               | Telvaro 1.1 Hakkında...   | Escape"
    "alt+y Down Return          | Talimatname               | Escape"
    "alt+a Down Down Return     | Kaza Borcu                | Tab ctrl+a 2 6 3 2 Return"
    "alt+d Down Down Down Return | Yedekler                 | Escape"
    "ctrl+i                     | İlerleme                  | Escape"
)
WINDOWS_EN=(
    "alt+s Return               | Change Password           | Escape"
    "alt+s Down Return          | Prayers Made Up Before    | Escape"
    "alt+s Down Return x Return | alert:Telvaro             | Return Escape"
    "alt+h Return               | About Telvaro 1.1         | Escape"
    "alt+h Down Return          | How to Use Telvaro        | Escape"
    "alt+s Down Down Return     | Make-up Prayers Owed      | Tab ctrl+a 2 6 3 2 Return"
    "alt+f Down Down Down Return | Backups                  | Escape"
    "ctrl+i                     | Progress                  | Escape"
)

# One run of the program in language $1: the password prompt (named $2), the main
# window, each window of the table named $3, then File > Exit (the File menu's key $4)
# and the save-changes question's "No" (its key $5).
session() {
    local lang=$1 prompt=$2 table=$3 file=$4 no=$5
    local -n windows=$table
    echo "=== TELVARO_LANG=$lang"
    book="$WORK/kayit-$lang.nmz"
    empty_book "$book"
    TELVARO_LANG=$lang "$TELVARO" "$book" >"$WORK/run-$lang.log" 2>&1 &
    pid=$!
    if wait_window 150 60 >/dev/null; then
        walk "$prompt"
        typed gizli
        keys Return
        if main=$(wait_window 200 250); then
            xdotool windowfocus --sync "$main" 2>/dev/null
            walk "Telvaro"
            for entry in "${windows[@]}"; do
                IFS='|' read -r open name close <<<"$entry"
                name=$(echo "$name" | sed 's/^ *//; s/ *$//')
                xdotool windowfocus --sync "$main" 2>/dev/null
                # shellcheck disable=SC2086
                keys $open
                case "$name" in
                    İlerleme) walk_figures "$name" "Öğle, borç=2.632|Öğle, kalan=2.632|Öğle, kılınan=0|Sabah, borç=0|Sabah, kalan=tamamlandı" ;;
                    Progress) walk_figures "$name" "Dhuhr, owed=2,632|Dhuhr, remaining=2,632|Dhuhr, made up=0" ;;
                    *) walk "$name" ;;
                esac
                # One key at a time, each to the newest window left: without a window
                # manager, the keyboard does not go back to a dialog by itself.
                for key in $close; do
                    focus_newest
                    keys "$key"
                done
            done
            xdotool windowfocus --sync "$main" 2>/dev/null
            keys "alt+$file" Up Return
            # The debt made the book modified: its changes are given up.
            focus_newest
            keys "alt+$no"
        else
            fail "the main window did not appear ($lang)"
        fi
    else
        fail "the password prompt did not appear ($lang)"
    fi
    status=$(wait_exit "$pid")
    [ "$status" = "0" ] || fail "the program ended with '$status' ($lang)"
    pid=""
    if [ "$failures" -ne 0 ]; then
        echo "--- program output"
        cat "$WORK/run-$lang.log"
    fi
}

cd "$WORK"
session tr "Şifre Girişi" WINDOWS_TR d h
session en "Password" WINDOWS_EN f n
[ "$failures" -eq 0 ] || exit 1
echo "all windows named"
