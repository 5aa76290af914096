#!/usr/bin/env bash
# Builds the controller and runs every test through CTest; sets the machine up when something is missing.
# With clang++ installed, the fuzz targets also run briefly first (FUZZ=0 skips them).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
scripts/configure.sh "$BUILD_DIR" ${CMAKE_EXTRA_ARGS:-}
cmake --build "$BUILD_DIR" -j "$(nproc)"

# The fuzz targets are libFuzzer's, so they need clang and their own build directory, where the libraries are built
# instrumented and only the fuzz targets are built. Each target runs FUZZ_SECONDS (5) from its seeds and dictionary
# and the corpus it grew before. A crash, a failed check, a memory error or undefined behaviour (except the known cases
# in tests/fuzz/ubsan.supp) makes the fuzzer exit non-zero, which ends the script. Before CTest so that CTest's
# summary stays the last line.
if [ "${FUZZ:-1}" != 0 ] && command -v clang++ >/dev/null; then
    FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
    fuzz_targets=(receive_parser frame_set_value remote_command remote_messages data_files gui_frame_value frame_report)
    CXX=clang++ BUILD_TYPE=RelWithDebInfo scripts/configure.sh "$FUZZ_DIR" -DZRV_FUZZ=ON
    cmake --build "$FUZZ_DIR" -j "$(nproc)" --target "${fuzz_targets[@]/%/_fuzz}"
    mkdir -p "$FUZZ_DIR/fuzz-crashes"
    for target in "${fuzz_targets[@]}"; do
        corpus="$FUZZ_DIR/fuzz-corpus/$target"
        log="$FUZZ_DIR/fuzz-$target.log"
        mkdir -p "$corpus"
        echo "Fuzzing $target for ${FUZZ_SECONDS:-5} s"
        # Standard output is closed: the controller's own trace goes there.
        # Leaks inside system libraries (the fonts under the GUI) are not ours to free.
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
            UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/fuzz/ubsan.supp" \
            QT_QPA_PLATFORM=offscreen "$FUZZ_DIR/tests/fuzz/${target}_fuzz" -max_total_time="${FUZZ_SECONDS:-5}" \
            -print_final_stats=1 -close_fd_mask=1 -dict="tests/fuzz/$target.dict" \
            -artifact_prefix="$FUZZ_DIR/fuzz-crashes/$target-" "$corpus" "tests/fuzz/seeds/$target" 2>"$log" || {
            tail -n 40 "$log"
            echo "${target}_fuzz failed; the input is in $FUZZ_DIR/fuzz-crashes" >&2
            exit 1
        }
        grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
    done
fi

# The tests of the memory registers reached from several threads at once, the table of the data files whose
# writers run on the GUI's and the panel's threads, the command link's batches built on two threads and the M/E rows
# changed from the GUI's and the remote panels' threads while the panel presses, run again under the thread
# sanitizer, in a build directory of their own where only their test programs are built (TSAN=0 skips them; so does
# a compiler without the sanitizer). Any report ends the script, except the known cases in tests/tsan.supp: what
# Qt's own locks, which the sanitizer cannot see, hand between threads.
if [ "${TSAN:-1}" != 0 ] && echo 'int main() { return 0; }' | c++ -x c++ -fsanitize=thread - -o /dev/null 2>/dev/null; then
    TSAN_DIR=${TSAN_DIR:-build-tsan}
    scripts/configure.sh "$TSAN_DIR" -DZRV_SANITIZE_THREAD=ON
    cmake --build "$TSAN_DIR" -j "$(nproc)" --target remote_tests panel_tests
    # The panel's store loop against a client's MEMLIST and MEMGET runs only in the plain build: slowed down by the
    # sanitizer, the loop keeps the registers' lock so long that the client's replies outlast the test's wait.
    tsan_filter='MemoryThreads.*:DataFiles.*:CommandBatchThreads.*:-MemoryThreads.aClientsMemlistAndMemgetWhileThePanelStoresTheRegisterAreWhole'
    panel_tsan_filter='MERowsThreads.*'
    echo "Threaded memory register, data file, command batch and M/E row tests under the thread sanitizer"
    for run in "remote_tests:$tsan_filter" "panel_tests:$panel_tsan_filter"; do
        program=${run%%:*}
        log="$TSAN_DIR/tsan-$program.log"
        TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/tests/tsan.supp" QT_QPA_PLATFORM=offscreen \
            "$TSAN_DIR/tests/$program" --gtest_filter="${run#*:}" >"$log" 2>&1 || {
            grep -A 40 -m 1 'WARNING: ThreadSanitizer' "$log" || tail -n 40 "$log"
            echo "the threaded tests failed under the thread sanitizer; the whole output is in $log" >&2
            exit 1
        }
    done
fi

# A sanitizer build reports leaks; those inside system libraries are not ours to free.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
