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
ready_timeout=60   # seconds, generous for a loaded machine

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

# Polls "$@" every 0.1 s until it succeeds; fails after ready_timeout seconds or as soon as
# the process $1 has exited.
wait_for()
{
    local pid=$1 deadline=$((SECONDS + ready_timeout))
    shift

    until "$@" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# A display number picked at random, again if another server holds it: the server takes it
# or exits, and writes it to fd 3 once it accepts connections. It never resets, so a client
# connecting while the last one leaves (the polls below) is not turned away.
for attempt in 1 2 3 4 5 6 7 8; do
    display=$((1000 + RANDOM % 30000))
    Xvfb ":$display" -displayfd 3 -screen 0 "$screen_size" -nolisten tcp -noreset 3>"$work/display" 2>"$work/server.log" &
    server_pid=$!
    wait_for "$server_pid" test -s "$work/display" && break
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
done
[ -n "$server_pid" ] || { echo "with-desktop: no X server started" >&2; cat "$work/server.log" >&2; exit 1; }
export DISPLAY=":$display"
unset XAUTHORITY

openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
# An EWMH window manager announces itself on the root window once it manages the screen.
wait_for "$wm_pid" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
    || { echo "with-desktop: the window manager did not start on $DISPLAY" >&2; cat "$work/wm.log" "$work/server.log" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
