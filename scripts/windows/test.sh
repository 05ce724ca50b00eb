#!/usr/bin/env bash
# Builds the Windows x64 build (scripts/windows/build.sh) and tests it under wine,
# headless:
#   1. a console VST3 host loads TavlinV2.vst3: identity, buses, a rendered note,
#      the state the host stores;
#   2. `tavlin.exe render` of a fixed patch gives the same audio as the Linux
#      `tavlin` (within 1e-4 per sample);
#   3. the editor's children have the same bounds as on Linux (`tavlin.exe snapshot`);
#   4. the presets folder is created under %APPDATA%\TavlinV2\Presets in wine's
#      prefix, and a preset saved there is listed after a rescan.
# Exits non-zero if the set-up fails or any test fails.
#
# Environment: TAVLIN_LINUX_CLI   the Linux tavlin to compare with
#                                 (default build/bin/tavlin)
#              TAVLIN_WINDOWS_BUILD_DIR (default build-windows/)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_DIR="${TAVLIN_WINDOWS_BUILD_DIR:-$ROOT/build-windows}"
LINUX_CLI="${TAVLIN_LINUX_CLI:-$ROOT/build/bin/tavlin}"

fail() { echo "windows tests: ERROR: $*" >&2; exit 1; }

"$ROOT/scripts/windows/build.sh" tavlin_vst3_host_check tavlin_preset_folder_check || fail "the Windows build failed"

# A private, non-interactive wine: its own prefix in the build folder, no logging,
# no Mono/Gecko installer dialogs, no display.
export WINEPREFIX="$BUILD_DIR/wine-prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "windows tests: creating the wine prefix $WINEPREFIX"
    timeout 300 wine wineboot --init >/dev/null 2>&1 || fail "wineboot could not create $WINEPREFIX"
    timeout 120 wineserver --wait || true
fi

# Runs a Windows program under wine, with a time limit; wine's own chatter on
# stderr (no wine32, no display driver) is kept out of the output.
run_windows() {
    timeout 300 wine "$@" 2>"$RESULTS/wine-stderr.log"
}

RESULTS="$BUILD_DIR/test-results"
rm -rf "$RESULTS"
mkdir -p "$RESULTS"

passed=0
failed=0
record() {
    if [ "$1" -eq 0 ]; then passed=$((passed + 1)); echo "windows tests: PASS $2"
    else failed=$((failed + 1)); echo "windows tests: FAIL $2"; fi
}

# 1. The plug-in as a Windows host sees it.
VST3_WIN="$(winepath -w "$BUILD_DIR/TavlinV2_artefacts/Release/VST3/TavlinV2.vst3")"
set +e
run_windows "$BUILD_DIR/bin/tavlin_vst3_host_check.exe" "$VST3_WIN"
status=$?
set -e
record "$status" "VST3 host check"

# 2. The same patch renders the same audio on Windows and Linux. The patch is fully
#    deterministic: no noise, no random phases, no drift, no random LFO.
patch=(
    --set waveType=3 --set osc2WaveType=4 --set oscMix=0.4 --set pulseWidth=0.35
    --set osc2Coarse=7 --set osc1Fine=-6
    --set unisonVoices=4 --set unisonSpread=14 --set unisonPhaseWidth=0.6
    --set cutoff=900 --set resonance=1.1 --set filterEnvAmount=0.6 --set filterKeyTrack=0.3
    --set attack=0.02 --set decay=0.4 --set sustain=0.6 --set release=0.5
    --set lfoTarget=4 --set lfoWaveform=2 --set lfoRate=3.5 --set lfoDepth=0.5
    --set lfo2Target=3 --set lfo2Rate=5.5 --set lfo2Depth=0.15
    --set chorusEnabled=1 --set chorusMix=0.4
    --set delayEnabled=1 --set delayTime=0.25 --set delayFeedback=0.4 --set delayMix=0.3
    --set reverbEnabled=1 --set reverbMix=0.3 --set reverbSize=0.7
    --note 48:100:0:1.5 --note 55:90:0:1.5 --note 60:80:0.1:1.4 --note 64:110:0.25:1.2
    --seconds 3 --sample-rate 48000 --block-size 256 --channels 2
)

if [ ! -x "$LINUX_CLI" ]; then
    echo "windows tests: the Linux tavlin is missing at $LINUX_CLI (build it, or set TAVLIN_LINUX_CLI)"
    record 1 "render matches Linux"
else
    set +e
    "$LINUX_CLI" render "${patch[@]}" -o "$RESULTS/linux.wav" >"$RESULTS/linux-render.log" 2>&1
    linux_status=$?
    run_windows "$BUILD_DIR/bin/tavlin.exe" render "${patch[@]}" -o "$(winepath -w "$RESULTS/windows.wav")" \
        >"$RESULTS/windows-render.log"
    windows_status=$?
    set -e

    if [ "$linux_status" -ne 0 ] || [ "$windows_status" -ne 0 ]; then
        echo "windows tests: render failed (Linux exit $linux_status, Windows exit $windows_status)"
        cat "$RESULTS/linux-render.log" "$RESULTS/windows-render.log"
        record 1 "render matches Linux"
    else
        set +e
        python3 "$ROOT/tests/windows/compare_wavs.py" "$RESULTS/linux.wav" "$RESULTS/windows.wav" 1e-4
        status=$?
        set -e
        record "$status" "render matches Linux"
    fi
fi

# 3. The editor lays out its children the same on Windows: the bounds `tavlin snapshot`
#    writes under wine equal the Linux ones, at the design size and at the smallest.
if [ -x "$LINUX_CLI" ]; then
    status=0
    for size in 1328x792 1033x616; do
        set +e
        "$LINUX_CLI" snapshot --size "$size" -o "$RESULTS/linux-$size.png" --bounds "$RESULTS/linux-$size.json" >/dev/null
        run_windows "$BUILD_DIR/bin/tavlin.exe" snapshot --size "$size" -o "$(winepath -w "$RESULTS/windows-$size.png")" \
            --bounds "$(winepath -w "$RESULTS/windows-$size.json")" >"$RESULTS/windows-snapshot.log" 2>&1
        set -e
        if ! cmp -s "$RESULTS/linux-$size.json" "$RESULTS/windows-$size.json"; then
            echo "windows tests: editor bounds at $size differ from Linux"
            diff "$RESULTS/linux-$size.json" "$RESULTS/windows-$size.json" | head -20
            status=1
        fi
    done
    record "$status" "editor bounds match Linux"
else
    record 1 "editor bounds match Linux"
fi

# 4. The user preset store in the roaming application-data folder. The folder is
#    removed first so that its creation is tested too.
APPDATA_WIN="$(run_windows cmd /c echo %APPDATA% | tr -d '\r')"
APPDATA_DIR="$(winepath -u "$APPDATA_WIN")"
if [ -z "$APPDATA_WIN" ] || [ ! -d "$APPDATA_DIR" ]; then
    echo "windows tests: wine's %APPDATA% folder was not found ('$APPDATA_WIN')"
    record 1 "presets folder under %APPDATA%"
else
    rm -rf "$APPDATA_DIR/TavlinV2"
    set +e
    run_windows "$BUILD_DIR/bin/tavlin_preset_folder_check.exe"
    status=$?
    set -e
    saved="$APPDATA_DIR/TavlinV2/Presets/Windows Check_ A_B.xml"
    if [ "$status" -eq 0 ] && [ ! -f "$saved" ]; then
        echo "windows tests: the saved preset is not at $saved"
        status=1
    fi
    record "$status" "presets folder under %APPDATA%"
fi

echo "windows-tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
