#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a tree of their own and runs
# each for SECONDS, side by side, starting from the committed seed corpus
# (tests/fuzz/corpus/<target>, copied: what a run finds stays in the build
# tree). Before fuzzing, every input under tests/fuzz/regressions/<target>
# (inputs that once crashed) runs once. Fails on any crash, leak, timeout or
# broken check, leaving the input in BUILD_DIR/artifacts/<target>/.
# Prints each target's executions, coverage (edges and features) and corpus.
#
# Usage: scripts/fuzz.sh SECONDS [TARGET...]   (targets: word_list typed_keys mp3 records
#        level_file polar_records replay)
# Environment: BUILD_DIR (default build-fuzz), RAYLIB_PREFIX (default
# build/raylib-prefix, which scripts/setup.sh builds).
# Long runs: nice -n 19 scripts/fuzz.sh 600
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(word_list typed_keys mp3 records level_file polar_records replay)
build_dir=$(realpath -m "${BUILD_DIR:-$repo/build-fuzz}")
raylib_prefix=${RAYLIB_PREFIX:-$repo/build/raylib-prefix}

# The longest input each target is given: several of the loader's 255-byte
# lines, a key stream of some thousand keys, a few dozen MP3 frames, player
# files of a few dozen lines each (typist's and polar's), a whole level of the
# built-in size, a replay of a few hundred events.
declare -A max_len=([word_list]=8192 [typed_keys]=4096 [mp3]=8192 [records]=4096
                    [level_file]=65536 [polar_records]=4096 [replay]=8192)

CC=clang CXX=clang++ cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DFUZZ=ON -DRAYLIB_PREFIX="$raylib_prefix" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
pids=()
for t in "${targets[@]}"; do
    bin=$build_dir/tests/fuzz/fuzz_$t
    regressions=$repo/tests/fuzz/regressions/$t
    if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
        "$bin" -runs=0 "$regressions"/* >"$build_dir/regressions_$t.log" 2>&1 ||
            { echo "fuzz $t: a regression input fails again:" >&2; tail -n 30 "$build_dir/regressions_$t.log" >&2; status=1; }
    fi
    work=$build_dir/corpus/$t
    artifacts=$build_dir/artifacts/$t
    mkdir -p "$work" "$artifacts"
    cp -n "$repo/tests/fuzz/corpus/$t"/* "$work"/
    "$bin" -max_total_time="$seconds" -max_len="${max_len[$t]}" -timeout=30 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" >"$build_dir/fuzz_$t.log" 2>&1 &
    pids+=($!)
done
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    log=$build_dir/fuzz_$t.log
    if wait "${pids[$i]}"; then
        result=clean
    else
        result="FOUND (see $log and $build_dir/artifacts/$t/)"
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    # libFuzzer's last status line: "#RUNS<tab>KIND cov: EDGES ft: FEATURES corp: N/SIZE ..."
    cov=$(grep -E '^#[0-9]+[[:space:]].*cov:' "$log" | tail -n 1 |
        sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+)\/([0-9a-zA-Z]+).*/\1 edges, \2 features, corpus \3 inputs (\4)/' || true)
    counters=$(sed -n 's/.*Loaded 1 modules *(\([0-9]*\) inline 8-bit counters.*/\1/p' "$log" | head -n 1)
    echo "fuzz $t: ${seconds} s, ${runs:-?} executions, $cov; ${counters:-?} edges instrumented: $result"
    [ "$result" = clean ] || tail -n 40 "$log" >&2
done
exit $status
