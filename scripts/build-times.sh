#!/usr/bin/env bash
# Reports what a fresh build costs, configure and build of every target: a clone of the committed tree with an empty
# compiler cache, then a second clone in another folder with the cache the first one filled. The figures are wall
# time and CPU time (user + system of every process, all cores together); the cache is a temporary one, the user's
# stays untouched.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/ccache"
jobs=$(nproc)

build() { # folder, label
    git clone -q "$repo" "$work/$1"
    local figures
    figures=$( { TIMEFORMAT='%R %U %S'; time {
        "$work/$1/scripts/configure.sh" "$work/$1/build" && cmake --build "$work/$1/build" -j "$jobs" >/dev/null
    } 2>"$work/build.log"; } 2>&1) || { tail -n 30 "$work/build.log"; exit 1; }
    awk -v label="$2:" -v jobs="$jobs" '{ printf "%-44s wall %6.1f s   CPU %5.1f min   (%d jobs)\n", label, $1, ($2 + $3) / 60, jobs }' \
        <<<"$figures"
}

build first "fresh clone, empty cache"
build elsewhere/second "second clone in another folder, warm cache"
