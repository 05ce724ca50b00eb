#!/usr/bin/env bash
# Ardour (headless, ardour7-lua) with the built LV2 bundle: a session is made and saved by
# one process and reopened by another (see ardour_lv2_values.lua).
# Usage: ardour_lv2_values.sh LV2_BUNDLE SCRATCH_FOLDER. Exit 77 (skipped) without Ardour.
set -euo pipefail

if ! command -v ardour7-lua >/dev/null; then
    echo "ardour7-lua is not installed (Debian package ardour): skipped"
    exit 77
fi

bundle=$(cd "$1" && pwd)
scratch="$2/ardour-lv2"
rm -rf "$scratch"
mkdir -p "$scratch/home"

# This bundle and the LV2 specifications on the LV2 path; Ardour's settings in a private home.
export LV2_PATH="$(dirname "$bundle"):/usr/lib/lv2"
export HOME="$scratch/home"
script="$(dirname "$0")/ardour_lv2_values.lua"

status=0
for mode in create reopen; do
    echo "$mode:"
    timeout 60 ardour7-lua "$script" "$mode" "$scratch" >"$scratch/$mode.out" 2>"$scratch/$mode.log" || status=1
    grep -E '^  (ok|FAIL) |passed' "$scratch/$mode.out" || { echo "  no result (see $scratch/$mode.log)"; status=1; }
done
exit $status
