# SPDX-License-Identifier: GPL-3.0-or-later
# Shared steps of the real-window scripts: a private X server and keyboard input.
# Sourced; expects TELVARO to name the built program.

XVFB_PID=""
WORK=""

# Ends the session as skipped (77) when the accessibility bus or pyatspi is missing.
require_accessibility_bus() {
    for tool in dbus-launch /usr/bin/python3; do
        if ! command -v "$tool" >/dev/null 2>&1; then echo "SKIP: $tool is not installed"; exit 77; fi
    done
    if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
        echo "SKIP: python3-pyatspi is not installed"
        exit 77
    fi
}

# Starts a private Xvfb; exits 77 (skipped) without Xvfb or xdotool.
start_x() {
    for tool in Xvfb xdotool; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
    WORK=$(mktemp -d)
    # The program's profile, desktop registration and open-request socket go to folders
    # of this run, never to the desktop of the person running the tests.
    mkdir -p "$WORK/config" "$WORK/data" "$WORK/runtime" "$WORK/state"
    chmod 700 "$WORK/runtime"
    export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime"
    export XDG_STATE_HOME="$WORK/state"
    # Xvfb picks a free display number itself and tells it: two scripts (or other
    # people's X servers) starting at the same moment can never end up on one display.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
        if [ -s "$WORK/display" ] && [ -z "${DISPLAY_SET:-}" ]; then
            export DISPLAY=":$(head -1 "$WORK/display")"
            DISPLAY_SET=1
        fi
        if [ -n "${DISPLAY_SET:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
            return 0
        fi
        if ! kill -0 "$XVFB_PID" 2>/dev/null; then break; fi
        sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
    echo "FAIL: no X display could be started"
    cat "$WORK/xvfb.log"
    exit 1
}

stop_x() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    [ -n "$WORK" ] && rm -rf "$WORK"
}

# Waits until a visible window of at least WxH pixels exists; prints its id.
wait_window() {
    local minw=$1 minh=$2 i w
    for i in $(seq 1 100); do
        for w in $(xdotool search --class telvaro 2>/dev/null); do
            local geo
            geo=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')
            local gw=${geo%x*} gh=${geo#*x}
            if [ -n "$geo" ] && [ "$gw" -ge "$minw" ] && [ "$gh" -ge "$minh" ]; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Waits until no visible window of at least WxH pixels is left.
wait_gone() {
    local minw=$1 minh=$2 i
    for i in $(seq 1 100); do
        if ! wait_window_once "$minw" "$minh"; then return 0; fi
        sleep 0.1
    done
    return 1
}

wait_window_once() {
    local minw=$1 minh=$2 w
    for w in $(xdotool search --class telvaro 2>/dev/null); do
        local geo
        geo=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')
        local gw=${geo%x*} gh=${geo#*x}
        if [ -n "$geo" ] && [ "$gw" -ge "$minw" ] && [ "$gh" -ge "$minh" ]; then return 0; fi
    done
    return 1
}

# Keys to the window that has the keyboard focus, as a person types them.
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
typed() { xdotool type --delay 80 "$1"; sleep 0.3; }

# Waits up to $2 s (10 unless given) for process $1 to end; prints its exit status.
wait_exit() {
    local pid=$1 i
    for i in $(seq 1 $((${2:-10} * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            echo $?
            return 0
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "still running"
    return 1
}

# The same without a subshell, for a process that may still run when this is called (a
# subshell cannot wait for its parent's children): sets `exit_status`.
wait_exit_status() {
    local pid=$1 i
    exit_status="still running"
    for i in $(seq 1 $((${2:-10} * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            exit_status=$?
            return 0
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 1
}

# A record file with the password "gizli", no initial values and no records.
empty_book() {
    { printf '\005gizli'; head -c 28 /dev/zero; } >"$1"
}
