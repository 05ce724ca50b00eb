#!/usr/bin/env bash
# Builds the Windows x64 libraries Debian's JUCE compiles against: libpng and
# libjpeg-turbo, as static MinGW libraries from Debian's own source packages
# (zlib comes ready-made from libz-mingw-w64-dev). The result is cached in
# build-windows-deps/install and reused: a second run does nothing.
#
# Usage: scripts/windows/build-deps.sh [DEPS_DIR]   (run as root the first time:
# it adds a deb-src entry so that `apt-get source` works)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
DEPS_DIR="${1:-$ROOT/build-windows-deps}"
PREFIX="$DEPS_DIR/install"
TOOLCHAIN="$ROOT/cmake/toolchains/mingw-w64-x86_64.cmake"
STAMP="$PREFIX/.complete"

fail() { echo "build-deps: ERROR: $*" >&2; exit 1; }

if [ -f "$STAMP" ]; then
    echo "build-deps: Windows libraries already built in $PREFIX"
    exit 0
fi

for tool in x86_64-w64-mingw32-gcc-posix cmake ninja dpkg-source; do
    command -v "$tool" >/dev/null || fail "'$tool' is missing (run scripts/windows/build.sh as root to install it)"
done
[ -f /usr/x86_64-w64-mingw32/include/zlib.h ] || fail "zlib for MinGW is missing (package libz-mingw-w64-dev)"

SRC_DIR="$DEPS_DIR/src"
mkdir -p "$SRC_DIR" "$PREFIX/include" "$PREFIX/lib"

# `apt-get source` needs a deb-src line for the suites the machine already uses.
ensure_deb_src() {
    if apt-get source --print-uris -qq libpng1.6 >/dev/null 2>&1; then
        return
    fi
    [ "$(id -u)" -eq 0 ] || fail "no deb-src entry: run once as root so it can be added"
    local src=/etc/apt/sources.list.d/debian.sources
    [ -f "$src" ] || fail "cannot add a deb-src entry: $src not found"
    sed 's/^Types: deb$/Types: deb-src/' "$src" > /etc/apt/sources.list.d/tavlin-deb-src.sources
    apt-get update -qq || fail "apt-get update failed after adding the deb-src entry"
}

# Unpacks Debian's source package into $SRC_DIR and prints its folder. The mirror
# may lack the newest version's files (seen for a security update), so each listed
# version is tried, newest first.
fetch_source() {
    local package="$1"
    local existing version
    existing="$(find "$SRC_DIR" -maxdepth 1 -type d -name "$package-*" | head -n 1)"
    if [ -z "$existing" ]; then
        for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -r -V); do
            if (cd "$SRC_DIR" && apt-get source -qq "$package=$version" >"$SRC_DIR/$package.log" 2>&1); then
                echo "build-deps: using Debian source $package $version" >&2
                break
            fi
        done
        existing="$(find "$SRC_DIR" -maxdepth 1 -type d -name "$package-*" | head -n 1)"
    fi
    [ -n "$existing" ] || { cat "$SRC_DIR/$package.log" >&2 2>/dev/null; fail "apt-get source $package failed for every listed version"; }
    echo "$existing"
}

cmake_build() {
    local source="$1" build="$2"; shift 2
    cmake -S "$source" -B "$build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
        "$@" >"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; fail "configuring $(basename "$source") failed"; }
    cmake --build "$build" --target install -- -j2 >>"$build.log" 2>&1 \
        || { tail -n 30 "$build.log" >&2; fail "building $(basename "$source") failed"; }
}

ensure_deb_src

echo "build-deps: building libpng (static, MinGW)"
PNG_SRC="$(fetch_source libpng1.6)"
cmake_build "$PNG_SRC" "$DEPS_DIR/libpng-build" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_BUILD_ZLIB=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON

echo "build-deps: building libjpeg-turbo (static, MinGW)"
JPEG_SRC="$(fetch_source libjpeg-turbo)"
cmake_build "$JPEG_SRC" "$DEPS_DIR/libjpeg-build" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
    -DWITH_JPEG8=OFF -DREQUIRE_SIMD=OFF

# JUCE includes jpeglib.h with JPEG_INTERNALS defined, which pulls in jpegint.h.
cp "$JPEG_SRC/jpegint.h" "$PREFIX/include/"

# JUCE names the type as jpeglibNamespace::boolean; the Windows jconfig.h skips its
# typedef when rpcndr.h was read first (JUCE includes windows.h before it), so the
# typedef has to be unconditional.
JCONFIG="$PREFIX/include/jconfig.h"
if grep -q '__RPCNDR_H__' "$JCONFIG"; then
    python3 - "$JCONFIG" <<'EOF'
import re, sys
path = sys.argv[1]
text = open(path).read()
text = re.sub(r"#ifndef __RPCNDR_H__[^\n]*\n(typedef unsigned char boolean;)\n#endif[^\n]*\n", r"\1\n", text)
open(path, "w").write(text)
EOF
fi
grep -q '^typedef unsigned char boolean;' "$JCONFIG" || fail "could not make the boolean typedef in $JCONFIG unconditional"

for lib in libpng16.a libjpeg.a; do
    [ -f "$PREFIX/lib/$lib" ] || fail "$lib was not installed into $PREFIX/lib"
done

touch "$STAMP"
echo "build-deps: Windows libraries ready in $PREFIX"
