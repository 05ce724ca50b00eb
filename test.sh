#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the Release build with the plug-in
# hosting tests, the unit tests, a short fuzzing run and a one-minute soak under
# AddressSanitizer/UndefinedBehaviorSanitizer, the threaded tests under
# ThreadSanitizer, and the Windows build's tests under wine.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
source ./scripts/build-env.sh

jobs=$(nproc)
run_ctest() { (cd "$1" && shift && xvfb-run -a ctest --output-on-failure -j"$jobs" "$@"); }

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
./scripts/build.sh build
run_ctest build

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
sanitizer_options=(-DTAVLIN_BUILD_PLUGIN_FORMATS=OFF -DTAVLIN_BUILD_BENCHMARKS=OFF -DTAVLIN_BUILD_HOST_TEST=OFF)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${sanitizer_options[@]}" \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
./scripts/build.sh build-asan tavlin_tests tavlin tavlin_fuzz tavlin_soak
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
run_ctest build-asan -E 'ThreadSafety'

echo "== Fuzzing (5 s per target) and soak (60 s), sanitized"
build-asan/bin/tavlin_soak --seconds 60 >build-asan/soak.log 2>&1 &
soak=$!
fuzz_status=0
(cd build-asan && bin/tavlin_fuzz run --seconds 5 --seed 20261213) || fuzz_status=$?
soak_status=0
wait "$soak" || soak_status=$?
cat build-asan/soak.log
if [ "$fuzz_status" -ne 0 ] || [ "$soak_status" -ne 0 ]; then
    echo "fuzzing or the soak found a fault (failing inputs are kept in build-asan/fuzz-crashes/)"
    exit 1
fi
unset ASAN_OPTIONS UBSAN_OPTIONS

echo "== ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${sanitizer_options[@]}" \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
./scripts/build.sh build-tsan tavlin_tests
TSAN_OPTIONS="halt_on_error=1" run_ctest build-tsan -R 'ThreadSafety'

echo "== Windows x64 build, tests under wine"
TAVLIN_LINUX_CLI="$(pwd)/build/bin/tavlin" ./scripts/windows/test.sh

echo "== All tests passed"
