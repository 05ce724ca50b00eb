#!/usr/bin/env bash
# Builds targets of a configured build folder. Shows the build's progress and any warning or
# error; the compiler's whole output is kept in FOLDER/build.log.
#
# Usage: build.sh FOLDER [TARGET]...
set -uo pipefail
folder="$1"
shift
log="$folder/build.log"
targets=()
[ $# -gt 0 ] && targets=(--target "$@")

cmake --build "$folder" "${targets[@]}" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}

warnings=$(grep -c "warning:" "$log")
if [ "$status" -ne 0 ]; then
    echo "Build in $folder failed; the compiler's output is in $log" >&2
    exit "$status"
fi
echo "Built in $folder ($warnings warnings); the compiler's output is in $log"
