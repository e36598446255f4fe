#!/usr/bin/env bash
# Builds optimised and runs the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target tastivia_bench
QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/tastivia_bench" "$@"
