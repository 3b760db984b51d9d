#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: every test in the release
# build (GUI tests under Xvfb), then the display-free tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and those that start threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

build_tree build Release
# -noreset: by default the X server resets whenever its last client leaves, and a test that
# connects during that moment is refused ("could not connect to display").
(cd build && xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96 -noreset" ctest --output-on-failure -j 2)

build_tree build-sanitize Debug -DRONDEKA_SANITIZE=ON -DRONDEKA_GUI=OFF
(cd build-sanitize && ctest --output-on-failure -j 2)

# ThreadSanitizer over the display-free tests that start threads: the search and its read-ahead,
# the libmpv handle's wakeups and the session, the MIDI stream. Only their targets are built
# (build-tsan/). Any report fails the run; there are no suppressions.
if [ ! -f build-tsan/CMakeCache.txt ]; then
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRONDEKA_GUI=OFF \
        -DRONDEKA_SANITIZE_THREAD=ON
fi
tsan_tests=(tests/playlist/playlist_tests tests/playback/mpv/mpv_session_tests
            tests/playback/mpv/mpv_handle_tests tests/playback/midi/midi_tests)
cmake --build build-tsan -j "$(nproc)" --target "${tsan_tests[@]##*/}"
for test in "${tsan_tests[@]}"; do
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "build-tsan/$test"
done

# Reliability: each fuzz target for a few seconds (clang, in build-fuzz/), then 100 hand-overs
# between files through the libmpv component and the sequencer under the sanitizers
# (build-soak/; null outputs, no display needed). bench.sh runs the long soak.
./fuzz.sh 30
if [ ! -f build-soak/CMakeCache.txt ]; then
    cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRONDEKA_SANITIZE=ON
fi
cmake --build build-soak -j "$(nproc)" --target bench_soak
QT_QPA_PLATFORM=offscreen build-soak/bench/playback/bench_soak 100
