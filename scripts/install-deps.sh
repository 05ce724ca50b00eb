#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need.
# Idempotent: installs only what is missing. Must run as root (or with sudo available).
set -euo pipefail

packages=(
    juce-modules-source cmake ninja-build g++ pkg-config ccache
    libgtest-dev libbenchmark-dev xvfb xauth fonts-dejavu-core fonts-cantarell
    openbox x11-utils xdotool python3
    # The window-load measurement at display scale 2 (an X settings daemon).
    xsettingsd
    libflac-dev libvorbis-dev libogg-dev
    # What LV2 hosts and tools read of the LV2 bundle (tests only; about 28 MB to download):
    # Ardour 7 headless (ardour7-lua), lv2_validate with sord_validate, lv2info.
    ardour lv2-dev sordi lilv-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
