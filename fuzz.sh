#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in build-fuzz/) and runs each of them in turn, sharing
# SECONDS between them (600 unless given). Each starts from its committed seeds and
# regression inputs in fuzz/corpus/<target>/; what it finds new stays in build-fuzz/corpus/.
# A crash stops the script, and its input lands in build-fuzz/crashes/.
#   ./fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
here=$PWD  # absolute paths: a target may change its current folder

total=${1:-600}
targets=(fuzz_ini fuzz_settings fuzz_extensions fuzz_split_text fuzz_long_path fuzz_file_size
    fuzz_midi)
each=$(( total / ${#targets[@]} ))
(( each >= 1 )) || each=1

build_tree build-fuzz Release -DRONDEKA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
mkdir -p build-fuzz/crashes
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target"
    log="build-fuzz/$target.log"
    if ! "build-fuzz/fuzz/$target" -max_total_time="$each" -print_final_stats=1 \
            -artifact_prefix="$here/build-fuzz/crashes/$target-" \
            "$here/build-fuzz/corpus/$target" "$here/fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "FUZZ $target FAILED (input in build-fuzz/crashes/)"
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "FUZZ $target runs=$runs seconds=$each"
done
