#!/usr/bin/env bash
# Installs what is missing, builds the release build with its benchmarks and runs them.
# Each figure is printed as one line: BENCH <name> ratio=<R> goal=<G>
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
build_tree build Release
cmake --build build -j "$(nproc)" --target rondeka_benchmarks
for bench in build/bench/*/bench_*; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96 -noreset" "$bench"
done
