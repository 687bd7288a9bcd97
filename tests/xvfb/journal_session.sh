#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unsaved marks outlive the process: the built program on a real (virtual) X server,
# opened on a book, one box ticked from the keyboard, then ended with SIGTERM (and in a
# second round SIGHUP and SIGINT). The book's file must be untouched, a private journal
# must be left, and the next start must offer it back: restored, the book is modified
# (closing asks to save) and saving writes the tick. What the journal holds is judged by
# that restore, not by reading its layout here.
set -u
TELVARO=$1
. "$(dirname "$0")/xvfb_lib.sh"
trap stop_x EXIT
start_x
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
JOURNAL_DIR="$XDG_STATE_HOME/Ruvank/Telvaro/journal"

# Waits up to 10 s for a journal file; prints its name.
wait_journal() {
    local i f
    for i in $(seq 1 100); do
        for f in "$JOURNAL_DIR"/*.journal; do
            [ -s "$f" ] && { echo "$f"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# The Sabah mark of the first record body of a book file: the byte after the book's
# password (length-prefixed), count, six initial values, day, month and year.
sabah_mark() {
    python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
pos = 1 + data[0]
count = struct.unpack_from('<i', data, pos)[0]
body = pos + 4 + 24
print(count, struct.unpack_from('<i', data, body + 12)[0] if count else '-')
PY
}

# Starts the program without a file, takes the journal's offer ("Kurtar", the default
# button), then ends it through Dosya > Çıkış and "Evet" to the save question.
restore_and_save() {
    "$TELVARO" >"$WORK/restore$1.log" 2>&1 &
    local pid=$! main
    if wait_window 200 250 >/dev/null && sleep 1 && xdotool search --name '^Telvaro$' >/dev/null 2>&1; then
        keys Return
        sleep 0.5
        main=$(wait_window 200 250)
        xdotool windowfocus --sync "$main" 2>/dev/null
        keys alt+d Up Return
        sleep 0.5
        keys Return
    else
        fail "$1: no window or question at the next start"
    fi
    end_status "$pid"
    [ "$status" = "0" ] || fail "$1: the restored run ended with '$status'"
}

# Waits up to 10 s for the program to end and sets `status` to its exit status as the
# shell reports it (128 + n when signal n ended it).
end_status() {
    local i
    status="still running"
    for i in $(seq 1 100); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            status=$?
            return 0
        fi
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

round=0
for sig in TERM HUP INT; do
    round=$((round + 1))
    rm -rf "$JOURNAL_DIR"
    book="$WORK/kayit$round.nmz"
    empty_book "$book"
    cp "$book" "$WORK/orig$round"
    # A shell's background job starts with SIGINT ignored, which the program respects:
    # this one is started with the default action, as from a terminal.
    python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$TELVARO" "$book" >"$WORK/run$round.log" 2>&1 &
    pid=$!
    if ! wait_window 150 60 >/dev/null; then fail "$sig: no password prompt"; kill "$pid"; continue; fi
    typed gizli
    keys Return
    if ! main=$(wait_window 200 250); then fail "$sig: no main window"; kill "$pid"; continue; fi
    xdotool windowfocus --sync "$main" 2>/dev/null
    keys Tab space   # "Sabah" ticked
    if ! journal=$(wait_journal); then fail "$sig: no journal after the tick"; fi
    kill -"$sig" "$pid"
    end_status "$pid"
    # Ended by the signal itself, as the shell reports it: 128 + the signal's number.
    [ "$status" = "$((128 + $(kill -l "$sig")))" ] || fail "$sig: ended with '$status'"
    cmp -s "$book" "$WORK/orig$round" || fail "$sig: the book's file changed"
    journal=$(ls "$JOURNAL_DIR"/*.journal 2>/dev/null | head -1)
    if [ -z "$journal" ]; then fail "$sig: no journal left"; continue; fi
    [ "$(stat -c %a "$JOURNAL_DIR")" = 700 ] || fail "journal folder mode $(stat -c %a "$JOURNAL_DIR")"
    [ "$(stat -c %a "$journal")" = 600 ] || fail "journal mode $(stat -c %a "$journal")"
    echo "ok: $sig left a private journal and the book alone"
    # The next start offers the tick back; saved, it is in the book.
    restore_and_save "$sig"
    [ "$(sabah_mark "$book")" = "1 1" ] || fail "$sig: the saved book holds '$(sabah_mark "$book")'"
    ls "$JOURNAL_DIR"/*.journal >/dev/null 2>&1 && fail "$sig: the journal outlived the save"
    echo "ok: $sig's tick came back at the next start and was saved into its own book"
done

if [ "$failures" -eq 0 ]; then
    exit 0
fi
exit 1
