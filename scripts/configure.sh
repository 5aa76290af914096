#!/usr/bin/env bash
# Configures a build directory: Ninja when it is installed (unless the directory was set up with another
# generator), the build type from BUILD_TYPE (RelWithDebInfo), and any further CMake arguments given.
# Usage: scripts/configure.sh BUILD_DIR [cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1
shift
generator=()
if command -v ninja >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
