#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: every test in the release
# build (GUI tests under Xvfb), then the display-free tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

build_tree build Release
# -noreset: by default the X server resets whenever its last client leaves, and a test that
# connects during that moment is refused ("could not connect to display").
(cd build && xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96 -noreset" ctest --output-on-failure -j 2)

build_tree build-sanitize Debug -DRONDEKA_SANITIZE=ON -DRONDEKA_GUI=OFF
(cd build-sanitize && ctest --output-on-failure -j 2)

# Reliability: each fuzz target for a few seconds (clang, in build-fuzz/), then 100 hand-overs
# between files through the libmpv component and the sequencer under the sanitizers
# (build-soak/; null outputs, no display needed). bench.sh runs the long soak.
./fuzz.sh 30
if [ ! -f build-soak/CMakeCache.txt ]; then
    cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRONDEKA_SANITIZE=ON
fi
cmake --build build-soak -j "$(nproc)" --target bench_soak
QT_QPA_PLATFORM=offscreen build-soak/bench/playback/bench_soak 100
