#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS [TARGET...]]: runs the fuzz targets of fuzz/ (all of them by default) under the
# address and undefined-behaviour sanitizers, each for a minute by default, and stops at the first fault.
# The corpus of each target grows in build-fuzz/corpus/. The input of a fault is kept in build-fuzz/faults/:
# give it to the target's program, in build-fuzz/fuzz/, to see the fault again.
source "$(dirname "$0")/common.sh"

seconds=${1:-60}
targets=("${@:2}")
[ ${#targets[@]} -gt 0 ] || targets=($(basename -s _fuzzer.cpp fuzz/*_fuzzer.cpp))

require g++ cmake ninja-build libgtest-dev libgmock-dev libexpat1-dev clang-19 libclang-rt-19-dev llvm-19
cmake --preset fuzz >/dev/null
cmake --build build-fuzz --target "${targets[@]/%/_fuzzer}"

# seed TARGET FOLDER: the first corpus. The generated cases need none.
seed() {
    case $1 in
        project | keywords) cp examples/*.kvp "$2" ;;
        # With counts of one digit, since settings that ask for much work are not run.
        settings) for file in examples/*.kvs; do
            sed -E '/^TaskNumber/!s/=([0-9])[0-9]+$/=\1/' "$file" >"$2/${file##*/}"
        done ;;
        control | import) cp "fuzz/seeds/$1"/* "$2" ;;
    esac
}

for target in "${targets[@]}"; do
    echo "== $target"
    corpus=$PWD/build-fuzz/corpus/$target
    mkdir -p "$corpus" build-fuzz/faults
    seed "$target" "$corpus"
    "build-fuzz/fuzz/${target}_fuzzer" "$corpus" -max_total_time="$seconds" -timeout=120 -max_len=5000 \
        -verbosity=0 -print_final_stats=1 -artifact_prefix="$PWD/build-fuzz/faults/$target-"
done
