#!/usr/bin/env bash
# Builds the controller and starts it; arguments go to the program (the first is the console port).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build build -j "$(nproc)" --target zrv-controller
# Without a display (a headless machine) the window system falls back to offscreen rendering.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
exec ./build/zrv-controller "$@"
