#!/usr/bin/env bash
# Runs a command on a desktop of its own: a private virtual X server with a window manager.
#
# The framework's X11 code needs a window manager's atoms (_NET_WM_WINDOW_TYPE and others)
# to open a window at all, and a window manager to move and resize it as a user would.
# A private server, not the caller's DISPLAY, keeps parallel tests off each other's screen
# and is big enough (and of full colour depth) for the largest editor, 2656 x 1584.
#
# Usage: with-desktop.sh COMMAND [ARG]...
set -euo pipefail

screen_size=3200x2000x24
ready_timeout=20   # seconds

work=$(mktemp -d)
server_pid=""
wm_pid=""

stop()
{
    for pid in $wm_pid $server_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

# Polls "$@" every 0.1 s until it succeeds; fails after ready_timeout seconds.
wait_for()
{
    local deadline=$((SECONDS + ready_timeout))

    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# The server picks a free display number and writes it once it accepts connections.
Xvfb -displayfd 3 -screen 0 "$screen_size" -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server_pid=$!
wait_for test -s "$work/display" || { echo "with-desktop: the X server did not start" >&2; cat "$work/server.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset XAUTHORITY

openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
# An EWMH window manager announces itself on the root window once it manages the screen.
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
    || { echo "with-desktop: the window manager did not start" >&2; cat "$work/wm.log" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
