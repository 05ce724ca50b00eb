#!/usr/bin/env bash
# Builds TavlinV2 (Release, into build/), installs the VST3 and LV2 bundles into
# ~/.vst3 and ~/.lv2, and renders a short demo phrase into build/demo.wav.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
source ./scripts/build-env.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
./scripts/build.sh build TavlinV2_VST3 TavlinV2_LV2 TavlinV2_Standalone tavlin

./scripts/render-demo.sh build/bin/tavlin build/demo.wav

echo
echo "== Windows x64 (cross-compiled with mingw-w64)"
./scripts/windows/build.sh

echo
echo "Built:"
echo "  VST3        $(pwd)/build/TavlinV2_artefacts/Release/VST3/TavlinV2.vst3 (installed into ~/.vst3)"
echo "  LV2         $(pwd)/build/TavlinV2_artefacts/Release/LV2/TavlinV2.lv2 (installed into ~/.lv2)"
echo "  Standalone  $(pwd)/build/TavlinV2_artefacts/Release/Standalone/TavlinV2"
echo "  Renderer    $(pwd)/build/bin/tavlin (tavlin --help)"
echo "  Demo        $(pwd)/build/demo.wav"
echo "  Windows     $(pwd)/build-windows/TavlinV2_artefacts/Release/VST3/TavlinV2.vst3"
echo "              (copy the folder into C:\\Program Files\\Common Files\\VST3)"
