#!/usr/bin/env bash
# Builds optimised and runs the benchmarks: the timed pieces (arguments go to Google Benchmark),
# one read, one write and one settings save of large profile files each in a process of its own, then the start-up beside a bare Qt window under Xvfb (STARTUP_RUNS runs per program, default 7;
# STARTUP_RUNS=0 skips it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target tastivia_bench Tastivia_CH bare_window startup_probe profile_probe
QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/tastivia_bench" "$@"
bash "$root/bench/profile.sh" "$root/build-bench"
runs=${STARTUP_RUNS:-7}
if ((runs > 0)); then
  bash "$root/bench/startup.sh" "$root/build-bench" "$runs"
fi
