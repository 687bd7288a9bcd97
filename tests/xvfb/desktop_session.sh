#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program on a real (virtual) X server, on the desktop side:
#  1. two books dragged from another program and dropped on the date picker, then one
#     on the figures: each password typed; an open request over the socket opens a
#     fourth; a request sent while the About box is open is dropped; the recent-file
#     list written at the end shows exactly that order;
#  2. "-p BOOK": the password typed, no main window, the program ends, the book is on
#     top of the written list;
#  3. a wrong password leaves the profile byte for byte as it was;
#  4. "-UNREGISTER": the message, then registration and profile are gone.
set -u
TELVARO=$1
DRAG_SOURCE=$2
. "$(dirname "$0")/xvfb_lib.sh"
for tool in xev python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
trap stop_x EXIT
start_x
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
PROFILE="$XDG_CONFIG_HOME/Ruvank/Telvaro.conf"
DESKTOP_ENTRY="$XDG_DATA_HOME/applications/io.github.ruvank.telvaro.desktop"
SOCKET="$XDG_RUNTIME_DIR/$(basename "$TELVARO")"

# The program's windows that are on the screen (at least 150x60: no menus, no tool tips).
shown_windows() {
    local w geo
    for w in $(xdotool search --onlyvisible --class telvaro 2>/dev/null); do
        geo=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')
        [ -n "$geo" ] && [ "${geo%x*}" -ge 150 ] && [ "${geo#*x}" -ge 60 ] && echo "$w"
    done
}
# Waits until exactly $1 of them are on the screen.
wait_shown() {
    local i
    for i in $(seq 1 100); do
        [ "$(shown_windows | wc -l)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
# Waits for a window of the program other than the ones given; prints its id.
wait_new_window() {
    local i w
    for i in $(seq 1 100); do
        for w in $(shown_windows); do
            case " $* " in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
        done
        sleep 0.1
    done
    return 1
}
# Waits until window $1 has left the screen.
wait_closed() {
    local i
    for i in $(seq 1 100); do
        shown_windows | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}
# Answers the password prompt that opens on top of the main window $1.
answer_password() {
    local main=$1 password=$2 prompt
    if ! prompt=$(wait_new_window "$main"); then
        fail "no password prompt ($3)"
        return 1
    fi
    typed "$password"
    keys Return
    wait_closed "$prompt" || fail "the password prompt stayed open ($3)"
}
# The recent-file list of the profile, one path a line, File1 first.
profile_list() {
    awk '/^\[/ {inlist = ($0 == "[Recent%20File%20List]")} inlist && /^File[1-4]=/' "$PROFILE" |
        sort | sed 's/^File[1-4]=//'
}
# Drags files from the stand-in file manager to screen point X Y; true when dropped.
drag_to() {
    local x=$1 y=$2 pid src i
    shift 2
    "$DRAG_SOURCE" "$@" >"$WORK/drag.log" 2>&1 &
    pid=$!
    src=$(xdotool search --sync --onlyvisible --name '^drag-source$' | head -1)
    sleep 0.3
    xdotool mousemove --sync 800 600
    xdotool mousedown 1
    sleep 0.3
    # Several steps, as a hand moves: the drop target sees the drag come in.
    for i in 1 2 3 4 5 6; do
        xdotool mousemove --sync $((800 + (x - 800) * i / 6)) $((600 + (y - 600) * i / 6))
        sleep 0.15
    done
    sleep 0.3
    xdotool mouseup 1
    # Waited for here, not in a subshell: only this shell can collect its status.
    for i in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid"
}
# Notes every window the X server maps from now on, however briefly.
start_map_watch() {
    xev -root -event substructure >"$WORK/maps.log" 2>&1 &
    MAP_WATCH_PID=$!
    sleep 0.3
}
# Stops the watch; prints the windows of at least WxH that were mapped meanwhile.
mapped_windows() {
    kill "$MAP_WATCH_PID" 2>/dev/null
    wait "$MAP_WATCH_PID" 2>/dev/null
    awk -v minw="$1" -v minh="$2" '
        /^[A-Za-z]+ event,/ { ev = $1; next }
        match($0, /window 0x[0-9a-f]+/) {
            id = substr($0, RSTART + 7, RLENGTH - 7)
            if (match($0, /width [0-9]+/)) w[id] = substr($0, RSTART + 6, RLENGTH - 6)
            if (match($0, /height [0-9]+/)) h[id] = substr($0, RSTART + 7, RLENGTH - 7)
            if (ev == "MapNotify") mapped[id] = 1
        }
        END { for (id in mapped) if (w[id] >= minw && h[id] >= minh) print id }
    ' "$WORK/maps.log"
}
send_request() {
    python3 -c 'import socket,sys;s=socket.socket(socket.AF_UNIX);s.connect(sys.argv[1]);s.sendall(sys.argv[2].encode());s.close()' \
        "$SOCKET" "$1"
}

for name in a b c d e f g; do empty_book "$WORK/$name.nmz"; done

# --- 1. dropped files and open requests -----------------------------------------------
"$TELVARO" >"$WORK/run1.log" 2>&1 &
pid=$!
if main=$(wait_window 200 250); then
    # Written right after the window's first paint.
    for _ in $(seq 50); do [ -f "$DESKTOP_ENTRY" ] && break; sleep 0.1; done
    [ -f "$DESKTOP_ENTRY" ] || fail "the start wrote no desktop entry"
    read -r mx my < <(xdotool getwindowgeometry "$main" |
        awk -F'[ ,]+' '/Position/ {print $3, $4}')
    read -r mw mh < <(xdotool getwindowgeometry "$main" |
        awk '/Geometry/ {split($2, g, "x"); print g[1], g[2]}')

    # Two books on the date picker (top left of the form).
    if drag_to $((mx + 60)) $((my + 80)) "$WORK/a.nmz" "$WORK/b.nmz"; then
        answer_password "$main" gizli "first dropped book"
        answer_password "$main" gizli "second dropped book"
    else
        fail "the drop on the date picker was not taken: $(cat "$WORK/drag.log")"
    fi
    # One on the figures (bottom right).
    if drag_to $((mx + mw - 50)) $((my + mh - 40)) "$WORK/c.nmz"; then
        answer_password "$main" gizli "book dropped on the figures"
    else
        fail "the drop on the figures was not taken: $(cat "$WORK/drag.log")"
    fi

    # An open request from another program.
    if [ -S "$SOCKET" ]; then
        send_request "[open(\"$WORK/d.nmz\")]" || fail "the open request could not be sent"
        answer_password "$main" gizli "open request"
    else
        fail "no open-request socket at $SOCKET"
    fi

    # A request while the About box is open: dropped.
    xdotool windowfocus --sync "$main" 2>/dev/null
    keys alt+y Return
    if about=$(wait_new_window "$main"); then
        send_request "[open(\"$WORK/e.nmz\")]" || fail "the request during About could not be sent"
        sleep 1
        [ "$(shown_windows | wc -l)" = 2 ] || fail "a request was acted on while About was open"
        keys Escape
        wait_closed "$about" || fail "the About box did not close"
        sleep 1
        [ "$(shown_windows | wc -l)" = 1 ] || fail "a dropped request came back after About"
    else
        fail "the About box did not open"
    fi

    xdotool windowfocus --sync "$main" 2>/dev/null
    keys alt+d Up Return    # Dosya > Çıkış
else
    fail "the main window did not appear"
fi
status=$(wait_exit "$pid")
[ "$status" = 0 ] || fail "program 1 ended with '$status'"
expected=$(printf '%s\n' "$WORK/d.nmz" "$WORK/c.nmz" "$WORK/b.nmz" "$WORK/a.nmz")
if [ "$(profile_list)" = "$expected" ]; then
    echo "ok: dropped books and an open request opened in turn; the one sent during About was dropped"
else
    fail "recent list written: $(profile_list | tr '\n' ' ')"
fi
[ -e "$SOCKET" ] && fail "the socket was left behind"

# --- 2. -p BOOK -------------------------------------------------------------------------
start_map_watch
"$TELVARO" -p "$WORK/f.nmz" >"$WORK/run2.log" 2>&1 &
pid=$!
if wait_new_window >/dev/null; then
    typed gizli
    keys Return
else
    fail "-p: no password prompt"
fi
status=$(wait_exit "$pid")
[ "$status" = 0 ] || fail "-p ended with '$status'"
shown=$(mapped_windows 200 250)
[ -z "$shown" ] || fail "-p showed the main window ($shown)"
if [ "$(profile_list | head -1)" = "$WORK/f.nmz" ] && [ "$(profile_list | wc -l)" = 4 ]; then
    echo "ok: -p ended after the password and put the book on top of the written list"
else
    fail "-p: recent list written: $(profile_list | tr '\n' ' ')"
fi

# --- 3. a wrong password writes nothing -------------------------------------------------
cp "$PROFILE" "$WORK/profile.before"
"$TELVARO" "$WORK/g.nmz" >"$WORK/run3.log" 2>&1 &
pid=$!
if wait_new_window >/dev/null; then
    typed yanlis
    keys Return
    sleep 0.5
    keys Return   # "Hatalı Şifre... Uygulama Kapatılacak..."
else
    fail "no password prompt (3)"
fi
status=$(wait_exit "$pid")
[ "$status" = 0 ] || fail "a wrong password ended with '$status'"
if cmp -s "$PROFILE" "$WORK/profile.before"; then
    echo "ok: a wrong password leaves the profile as the last normal end wrote it"
else
    fail "a wrong password changed the profile"
fi

# --- 4. -UNREGISTER ---------------------------------------------------------------------
"$TELVARO" -UNREGISTER >"$WORK/run4.log" 2>&1 &
pid=$!
if box=$(wait_new_window); then
    [ "$(xdotool getwindowname "$box")" = Telvaro ] || fail "-UNREGISTER: the message is not Telvaro's"
    keys Return
    wait_closed "$box" || fail "the unregister message stayed"
else
    fail "-UNREGISTER showed no message"
fi
status=$(wait_exit "$pid")
[ "$status" = 0 ] || fail "-UNREGISTER ended with '$status'"
left=$(find "$XDG_DATA_HOME" -name 'telvaro*' -o -name 'application-x-telvaro*' | head -3)
if [ -z "$left" ] && [ ! -e "$XDG_CONFIG_HOME/Ruvank" ]; then
    echo "ok: -UNREGISTER showed its message and removed the registration and the profile"
else
    fail "-UNREGISTER left: $left $(ls "$XDG_CONFIG_HOME")"
fi

if [ "$failures" = 0 ]; then echo "4 passed, 0 failed"; exit 0; fi
for f in "$WORK"/run*.log; do echo "$f:"; cat "$f"; done
exit 1
