#!/usr/bin/env bash
# The Standalone app in a real window, used through real input events as a person would:
# "›" steps to the next preset, the cutoff knob is dragged, "Ladder" is clicked, the window
# manager resizes the window off the editor's ratio, and "Mono" is clicked at the new size.
# Closing the window saves the app's state; the saved record must hold every change, and the
# app opens again at the size it was closed at.
#
# Run it on a desktop (with-desktop.sh): it needs a window manager and a display of its own.
# Usage: standalone_window_test.sh STANDALONE_APP TAVLIN SCRATCH_FOLDER
set -uo pipefail
app="$1"
tavlin="$2"
scratch="$3/standalone-window"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$scratch" && mkdir -p "$scratch/home"
export HOME="$scratch/home"   # a fresh settings file; no user presets of the machine

# A silent audio output, so that the app runs audio blocks as it does for a user (the knobs
# reach the sound settings through the audio callback) on a machine without a sound card.
printf 'pcm.!default {\n    type null\n}\n' >"$HOME/.asoundrc"

failures=0
app_pid=""
pass() { echo "  ok    $1"; }
fail() { echo "  FAIL  $1"; failures=$((failures + 1)); }
give_up()
{
    fail "$1"
    [ -s "$scratch/app.log" ] && { echo "  app output:"; sed 's/^/    /' "$scratch/app.log"; }
    exit 1
}
stop_app() { [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; }
trap stop_app EXIT

# Polls "$@" every 0.1 s until it succeeds; fails after $1 seconds.
wait_until()
{
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

design_width=1328
design_height=792

# Editor-relative bounds "x y w h" of a child, from `tavlin snapshot --bounds` (one child a line).
bounds_of() { sed -n "s/^ *\"$2\": \[\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)\],\{0,1\}\$/\1 \2 \3 \4/p" "$1"; }

# Writes the bounds of every child for a preset at an editor size.
snapshot_bounds()
{
    "$tavlin" snapshot --preset "$1" --size "$2" -o "$scratch/$1-$2.png" --bounds "$scratch/$1-$2.json" >/dev/null \
        || give_up "tavlin snapshot --preset $1 --size $2"
    echo "$scratch/$1-$2.json"
}

window_size() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | tr '\n' ' '; }

# Window coordinates of a point given in editor coordinates.
at() { echo $((border + $1)) $((top + $2)); }

click_centre()
{
    local x y w h
    read -r x y w h <<<"$(bounds_of "$1" "$2")"
    [ -n "$h" ] || give_up "no bounds for $2"
    xdotool mousemove --window "$window" $(at $((x + w / 2)) $((y + h / 2))) click 1
}

start_bounds=$(snapshot_bounds 0 ${design_width}x${design_height})
next_bounds=$(snapshot_bounds 1 ${design_width}x${design_height})
"$tavlin" state save --preset 1 -o "$scratch/preset1.state" >/dev/null || give_up "tavlin state save"
start_cutoff=$(python3 "$here/saved_state.py" "$scratch/preset1.state" | awk '$1 == "cutoff" { print $2 }')
start_mono=$(python3 "$here/saved_state.py" "$scratch/preset1.state" | awk '$1 == "monoMode" { print $2 }')

"$app" >"$scratch/app.log" 2>&1 &
app_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^TavlinV2$' | head -n1)
[ -n "$window" ] || give_up "the app's window appears"
pass "the app's window appears"

# The editor sits in the window's frame: equal borders left, right and below, a title bar above.
read -r window_width window_height <<<"$(window_size)"
border=$(((window_width - design_width) / 2))
top=$((window_height - design_height - border))
[ "$border" -ge 0 ] && [ "$top" -ge "$border" ] \
    || give_up "a ${design_width}x${design_height} editor fits the ${window_width}x${window_height} window"
echo "  window ${window_width}x${window_height}, editor at ($border, $top)"

# "›" first: loading a preset replaces every sound setting, so the other changes come after it.
click_centre "$start_bounds" button.nextPresetButton

read -r x y w h <<<"$(bounds_of "$next_bounds" knob.cutoff)"
# Press on the dial, above the knob's 14-pixel text box, and drag 60 pixels down.
xdotool mousemove --window "$window" $(at $((x + w / 2)) $((y + (h - 14) / 2))) mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove_relative --sync 0 10; done
xdotool mouseup 1

click_centre "$next_bounds" button.filterModel.Ladder

# The window manager resizes the window to a size off the editor's ratio; the app must settle
# on a size whose editor keeps 1328 : 792.
requested="1100 700"
xdotool windowsize "$window" $requested
# Settled: changed, then unchanged for three seconds (the app answers the manager's size with its
# own, which on a busy machine can take more than a second).
settled()
{
    local now
    now=$(window_size)
    if [ "$now" = "$previous" ]; then stable_polls=$((stable_polls + 1)); else stable_polls=0; previous=$now; fi
    [ "$now" != "$window_width $window_height " ] && [ "$stable_polls" -ge 30 ]
}
previous=""
stable_polls=0
wait_until 30 settled || give_up "the window settles after resizing to ${requested/ /x} (still $(window_size))"
read -r resized_width resized_height <<<"$(window_size)"
editor_width=$((resized_width - 2 * border))
editor_height=$((resized_height - top - border))
ratio_error=$((editor_width * design_height - editor_height * design_width))
if [ "${ratio_error#-}" -le "$design_width" ]; then
    pass "resized to ${requested/ /x}, the window settles at ${resized_width}x${resized_height}: editor ${editor_width}x${editor_height} keeps 1328:792"
else
    fail "resized to ${requested/ /x}, the window settles at ${resized_width}x${resized_height}: editor ${editor_width}x${editor_height} is off 1328:792"
fi
kill -0 "$app_pid" 2>/dev/null || give_up "the app survives resizing"

# "Mono" where the layout puts it at the new size.
click_centre "$(snapshot_bounds 1 ${editor_width}x${editor_height})" button.monoButton

# Closing the window through the window manager saves the state and quits the app.
xdotool windowactivate --sync "$window" key alt+F4
if wait_until 20 eval '! kill -0 "$app_pid" 2>/dev/null'; then
    wait "$app_pid"
    status=$?
    app_pid=""
    [ "$status" -eq 0 ] && pass "closing the window quits the app" || fail "closing the window quits the app (status $status)"
else
    give_up "closing the window quits the app"
fi

settings="$HOME/.config/TavlinV2.settings"
[ -f "$settings" ] || give_up "the app saves its settings in $settings"
python3 "$here/saved_state.py" "$settings" >"$scratch/saved.txt" || give_up "the saved state record decodes"
saved() { awk -v name="$1" '$1 == name { print $2 }' "$scratch/saved.txt"; }

expect()
{
    [ "$(saved "$1")" = "$2" ] && pass "saved $1 $2 ($3)" || fail "saved $1 $(saved "$1"), expected $2 ($3)"
}
expect currentPresetIndex 1 "\"›\" stepped from preset 0"
expect filterModel 1 "\"Ladder\""
expect filterMode 0 "low-pass with the ladder"
expect filterSlope 0 "12 dB with the ladder"
expect monoMode $((1 - start_mono)) "\"Mono\" toggled from the preset's $start_mono"
if awk -v now="$(saved cutoff)" -v start="$start_cutoff" 'BEGIN { exit !(now < start - 1) }'; then
    pass "saved cutoff $(saved cutoff) Hz, dragged down from the preset's $start_cutoff Hz"
else
    fail "saved cutoff $(saved cutoff) Hz, expected below the preset's $start_cutoff Hz after dragging the knob down"
fi

# The app opens again at the size it had when it quit.
"$app" >"$scratch/app.log" 2>&1 &
app_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^TavlinV2$' | head -n1)
[ -n "$window" ] || give_up "the app's window appears again"
reopened_at_size() { [ "$(window_size)" = "$resized_width $resized_height " ]; }
if wait_until 10 reopened_at_size; then
    pass "reopened at the size it was closed at, ${resized_width}x${resized_height}"
else
    fail "reopened at $(window_size | tr ' ' x | sed 's/x$//'), expected the size it was closed at, ${resized_width}x${resized_height}"
fi
xdotool windowactivate --sync "$window" key alt+F4
wait_until 20 eval '! kill -0 "$app_pid" 2>/dev/null' && app_pid="" || fail "closing the reopened window quits the app"

[ "$failures" -eq 0 ] && echo "all checks passed" || echo "$failures checks failed"
[ "$failures" -eq 0 ]
