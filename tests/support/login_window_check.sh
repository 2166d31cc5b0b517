#!/usr/bin/env bash
# Starts a KIVO program on the display that DISPLAY names (run this under
# tests/support/xvfb.py for a display of its own), waits for its login window
# "User Name", closes that window and expects the program to end with status
# 0 after printing the trace "ISOK = 0".
#
# Usage: login_window_check.sh DIR COMMAND [ARG...]
# COMMAND is run in DIR, with its standard output and error kept in DIR.
# KIVO_LOGIN_WINDOW_TIMEOUT (seconds, default 180) bounds the wait for the
# window: the first start of GTK under emulation can take a while.
# KIVO_LOGIN_SETTLE (seconds, default 2) is the time given to the window to
# finish drawing before it is closed.
set -euo pipefail

dir=${1:?usage: login_window_check.sh DIR COMMAND [ARG...]}
shift
(($#)) || { echo "usage: login_window_check.sh DIR COMMAND [ARG...]" >&2; exit 2; }
window_limit=${KIVO_LOGIN_WINDOW_TIMEOUT:-180}
exit_limit=30
settle=${KIVO_LOGIN_SETTLE:-2}

fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in xdotool timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

kivo_pid=
show_output() {
    echo "--- standard output of kivo:"
    cat "$dir/stdout" 2>/dev/null || true
    echo "--- standard error of kivo:"
    cat "$dir/stderr" 2>/dev/null || true
    echo "---"
}
cleanup() {
    if [ -n "$kivo_pid" ]; then kill -9 "$kivo_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set (run this under tests/support/xvfb.py)"
echo "display $DISPLAY, directory $dir, program $*"

cd "$dir"
started=$SECONDS
"$@" >"$dir/stdout" 2>"$dir/stderr" </dev/null &
kivo_pid=$!

# Wait for the login window, a little at a time, so that a program that has
# died is noticed at once.
wid=
while [ -z "$wid" ]; do
    if ! kill -0 "$kivo_pid" 2>/dev/null; then
        status=0
        wait "$kivo_pid" || status=$?
        kivo_pid=
        show_output
        fail "kivo ended with status $status before its login window showed"
    fi
    if ((SECONDS - started > window_limit)); then
        show_output
        fail "no window \"User Name\" within $window_limit s"
    fi
    wid=$(timeout 3 xdotool search --sync --onlyvisible --name '^User Name$' 2>/dev/null | head -n1) || true
done
echo "window \"User Name\" ($wid) after $((SECONDS - started)) s"

# No window manager runs here, so the window is closed by destroying it.
# Destroying it while GTK is still drawing it can make GTK fail on an X
# error, so it is first given time to finish drawing.
sleep "$settle"
xdotool windowclose "$wid"
closed=$SECONDS
while kill -0 "$kivo_pid" 2>/dev/null; do
    if ((SECONDS - closed > exit_limit)); then
        show_output
        fail "kivo still runs $exit_limit s after its login window was closed"
    fi
    sleep 0.1
done
status=0
wait "$kivo_pid" || status=$?
kivo_pid=
show_output

[ "$status" -eq 0 ] || fail "kivo ended with status $status, not 0"
grep -qx 'ISOK = 0' "$dir/stdout" || fail "no trace line \"ISOK = 0\" on standard output"
echo "OK: login window shown and closed, status 0, \"ISOK = 0\""
