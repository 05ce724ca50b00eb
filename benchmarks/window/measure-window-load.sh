#!/bin/bash
# Measures the share of one processor core the open editor window takes, on a virtual
# display (Xvfb) with a window manager (openbox; JUCE 7 windows need one):
#  1. tavlin_window_load: a chord plays through the processor in real time, with the
#     window open at 1328x792 and without an editor;
#  2. the Standalone app, silent (no audio device here), with its window open and then
#     iconified.
# The X server's share is printed too: it receives the window's pixels. Both are measured
# at display scale 1 and then at display scale 2 (an X settings daemon announces
# Gdk/WindowScalingFactor 2, which the framework reads when an app starts).
# usage: measure-window-load.sh BUILD_DIR [SECONDS] [STANDALONE_BINARY]
set -u
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-10}
standalone=${3:-$build/TavlinV2_artefacts/Release/Standalone/TavlinV2}
ticks=$(getconf CLK_TCK)

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 3200x2000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
home=$(mktemp -d)

settings=""
cleanup() { kill "$wm" "$xvfb" $settings 2>/dev/null; rm -rf "$home"; }
trap cleanup EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Share of one core, in percent, of each process id over the given seconds.
measure() {
    local wait=$1; shift
    local before=() after=() p
    for p in "$@"; do before+=("$(cpu_ticks "$p")"); done
    sleep "$wait"
    for p in "$@"; do after+=("$(cpu_ticks "$p")"); done
    local i out=""
    for i in "${!before[@]}"; do
        out="$out $(awk -v a="${before[$i]}" -v b="${after[$i]}" -v t="$ticks" -v s="$wait" 'BEGIN { printf "%.1f %%", 100 * (b - a) / t / s }')"
    done
    echo "$out"
}

# Runs every measurement at the display scale the X settings announce now.
measure_all() {
    for mode in --no-window ""; do
        x0=$(cpu_ticks "$xvfb")
        HOME=$home "$build/bin/tavlin_window_load" --seconds "$seconds" $mode
        x1=$(cpu_ticks "$xvfb")
        echo "  X server: $(awk -v a="$x0" -v b="$x1" -v t="$ticks" -v s="$((seconds + 2))" 'BEGIN { printf "%.1f %%", 100 * (b - a) / t / s }')"
    done

    if [ -x "$standalone" ]; then
        HOME=$home "$standalone" >/dev/null 2>&1 &
        app=$!
        for _ in $(seq 50); do
            window=$(xdotool search --pid "$app" --onlyvisible 2>/dev/null | head -1)
            [ -n "$window" ] && break
            sleep 0.2
        done
        sleep 3
        echo "Standalone, window open: app, X server:$(measure "$seconds" "$app" "$xvfb")"
        if [ -n "$window" ]; then
            xdotool windowminimize "$window"
            sleep 2
            echo "Standalone, window iconified: app, X server:$(measure "$seconds" "$app" "$xvfb")"
        fi
        kill "$app" 2>/dev/null
        wait "$app" 2>/dev/null
    fi
}

echo "load: $(uptime | sed 's/.*load average: //')"
echo "display scale 1"
measure_all

echo "Gdk/WindowScalingFactor 2" >"$home/xsettingsd.conf"
xsettingsd -c "$home/xsettingsd.conf" >/dev/null 2>&1 &
settings=$!
sleep 1
echo "display scale 2"
measure_all
