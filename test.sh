#!/usr/bin/env bash
# Builds the controller and runs every test through CTest; sets the machine up when something is missing.
# With clang++ installed, the receive parser's fuzz target also runs briefly first (FUZZ=0 skips it).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
scripts/configure.sh "$BUILD_DIR" ${CMAKE_EXTRA_ARGS:-}
cmake --build "$BUILD_DIR" -j "$(nproc)"

# The fuzz target is libFuzzer's, so it needs clang and its own build directory; only that target is built there.
# A crash or a failed check makes the fuzzer exit non-zero, which ends the script. Before CTest so that CTest's
# summary stays the last line.
if [ "${FUZZ:-1}" != 0 ] && command -v clang++ >/dev/null; then
    FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
    CXX=clang++ BUILD_TYPE=RelWithDebInfo scripts/configure.sh "$FUZZ_DIR"
    cmake --build "$FUZZ_DIR" -j "$(nproc)" --target receive_parser_fuzz
    mkdir -p "$FUZZ_DIR/fuzz-corpus" "$FUZZ_DIR/fuzz-crashes"
    # The seeds and the dictionary start the search at whole documents; the corpus grows run after run.
    echo "Fuzzing the receive parser for ${FUZZ_SECONDS:-10} s"
    "$FUZZ_DIR/tests/fuzz/receive_parser_fuzz" -max_total_time="${FUZZ_SECONDS:-10}" -print_final_stats=1 \
        -dict=tests/fuzz/receive_parser.dict -artifact_prefix="$FUZZ_DIR/fuzz-crashes/" \
        "$FUZZ_DIR/fuzz-corpus" tests/fuzz/seeds 2>"$FUZZ_DIR/fuzz.log" || {
        tail -n 40 "$FUZZ_DIR/fuzz.log"
        echo "receive_parser_fuzz failed; the input is in $FUZZ_DIR/fuzz-crashes" >&2
        exit 1
    }
    grep -E '^(Done|stat::number_of_executed_units)' "$FUZZ_DIR/fuzz.log" || true
fi

# A sanitizer build reports leaks; those inside system libraries are not ours to free.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
