#!/usr/bin/env bash
# Cross-compiles the Windows x64 build on Debian with mingw-w64: the VST3 plug-in
# and the `tavlin` command-line tool, into build-windows/. Idempotent: installs only
# the Debian packages that are missing (as root), builds the Windows libraries once
# (build-windows-deps/), then configures and builds incrementally.
#
# Usage: scripts/windows/build.sh [extra ninja targets...]
# Environment: TAVLIN_WINDOWS_BUILD_DIR (default build-windows/)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_DIR="${TAVLIN_WINDOWS_BUILD_DIR:-$ROOT/build-windows}"
DEPS_DIR="$ROOT/build-windows-deps"
JUCE_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5

fail() { echo "windows build: ERROR: $*" >&2; exit 1; }

packages=(
    mingw-w64 wine libz-mingw-w64-dev dpkg-dev
    cmake ninja-build ccache python3 juce-modules-source fonts-cantarell fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    [ "$(id -u)" -eq 0 ] || fail "missing Debian packages (${missing[*]}); run this script as root to install them"
    echo "windows build: installing Debian packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || fail "apt-get update failed"
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
        || fail "apt-get install ${missing[*]} failed"
fi

[ -d "$JUCE_CMAKE_DIR" ] || fail "JUCE's CMake package is not at $JUCE_CMAKE_DIR"

"$ROOT/scripts/windows/build-deps.sh" "$DEPS_DIR" || fail "building the Windows libraries failed"

export CCACHE_BASEDIR="$ROOT"

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    echo "windows build: configuring $BUILD_DIR"
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchains/mingw-w64-x86_64.cmake" \
        -DTAVLIN_WINDOWS_DEPS_DIR="$DEPS_DIR/install" \
        -DJUCE_DIR="$JUCE_CMAKE_DIR" \
        -DCMAKE_BUILD_TYPE=Release \
        -DTAVLIN_BUILD_PLUGIN_FORMATS=OFF \
        -DTAVLIN_BUILD_TESTS=OFF \
        -DTAVLIN_BUILD_BENCHMARKS=OFF \
        -DTAVLIN_BUILD_HOST_TEST=OFF \
        -DTAVLIN_BUILD_WINDOWS_TESTS=ON \
        || fail "configuring $BUILD_DIR failed"
fi

echo "windows build: building in $BUILD_DIR"
start=$(date +%s)
set +e
ninja -C "$BUILD_DIR" -j2 TavlinV2_VST3 tavlin "$@" 2>&1 | tee "$BUILD_DIR/build.log"
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || fail "the Windows build failed (log: $BUILD_DIR/build.log)"
echo "windows build: built in $(( $(date +%s) - start )) s"

# Our own code must build without warnings under mingw (JUCE's own are not ours).
own_warnings=$(grep -E "^(\.\./)*($ROOT/)?(engine|state|editor|components|plugin|tools|tests/windows)/[^:]*:[0-9]+:[0-9]+: warning:" \
                   "$BUILD_DIR/build.log" | sort -u || true)
if [ -n "$own_warnings" ]; then
    echo "$own_warnings"
    fail "our code compiles with warnings under mingw (see above)"
fi

VST3="$BUILD_DIR/TavlinV2_artefacts/Release/VST3/TavlinV2.vst3"
CLI="$BUILD_DIR/bin/tavlin.exe"
[ -f "$VST3/Contents/x86_64-win/TavlinV2.vst3" ] || fail "the VST3 was not produced at $VST3"
[ -f "$CLI" ] || fail "tavlin.exe was not produced at $CLI"

echo "windows build: Windows x64 VST3:  $VST3"
echo "windows build: command-line tool: $CLI"
