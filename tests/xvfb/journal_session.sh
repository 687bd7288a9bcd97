#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unsaved marks outlive the process: the built program on a real (virtual) X server,
# opened on a book, one box ticked from the keyboard, then ended with SIGTERM (and in a
# second round SIGHUP and SIGINT). The book's file must be untouched, the journal must
# hold the tick, and the next start must offer it back: restored, the book is modified
# (closing asks to save) and saving writes the tick.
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

# The Sabah mark of the first record body of a journal or book file: the byte after the
# book's password (length-prefixed), count, six initial values, day, month and year.
sabah_mark() {
    python3 - "$1" "$2" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
pos = 0
if sys.argv[2] == 'journal':
    # magic, version, path, title, time: then the book as a save writes it
    def string(p):
        n = data[p]
        return p + 1 + n
    pos = string(pos)
    pos += 4
    n = data[pos]
    if n == 0xFF:
        n = struct.unpack_from('<H', data, pos + 1)[0]
        pos += 3 + n
    else:
        pos += 1 + n
    pos = string(pos)
    pos += 8
pos = pos + 1 + data[pos]
count = struct.unpack_from('<i', data, pos)[0]
body = pos + 4 + 24
print(count, struct.unpack_from('<i', data, body + 12)[0] if count else '-')
PY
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
    [ "$(sabah_mark "$journal" journal)" = "1 1" ] || fail "$sig: journal holds '$(sabah_mark "$journal" journal)'"
    [ "$(stat -c %a "$JOURNAL_DIR")" = 700 ] || fail "journal folder mode $(stat -c %a "$JOURNAL_DIR")"
    [ "$(stat -c %a "$journal")" = 600 ] || fail "journal mode $(stat -c %a "$journal")"
    echo "ok: $sig kept the tick in the journal and left the book alone"
done

# --- the next start offers it back ---------------------------------------------------
# The last round's book: started without a file, the question comes after the window.
"$TELVARO" >"$WORK/restore.log" 2>&1 &
pid=$!
if wait_window 200 250 >/dev/null && sleep 1 && question=$(xdotool search --name '^Telvaro$' 2>/dev/null); then
    keys Return      # "Kurtar", the default button
    sleep 0.5
    main=$(wait_window 200 250)
    xdotool windowfocus --sync "$main" 2>/dev/null
    keys alt+d Up Return   # Dosya > Çıkış: the book is modified, so the program asks
    sleep 0.5
    keys Return            # "Evet"
else
    fail "no window or question at the next start"
fi
end_status "$pid"
[ "$status" = "0" ] || fail "the restored run ended with '$status'"
[ "$(sabah_mark "$book" book)" = "1 1" ] || fail "the saved book holds '$(sabah_mark "$book" book)'"
ls "$JOURNAL_DIR"/*.journal >/dev/null 2>&1 && fail "the journal outlived the save"

if [ "$failures" -eq 0 ]; then
    echo "ok: restored after the restart, the tick was saved into its own book"
    exit 0
fi
exit 1
