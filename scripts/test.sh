#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the whole test suite (widget tests use the offscreen platform; the X server tests start the
# real programs under their own Xvfb), then once more in a comma-decimal locale (it_IT.UTF-8). Any compiler warning fails the build, in the optimised build of the
# programs too, whose warnings a debug build does not show.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
# Every C++ file in the house style (.clang-format); lists the ones that are not.
bash "$root/tools/check_format.sh"
release="$root/build-test-release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTASTIVIA_WERROR=ON \
  -DTASTIVIA_TESTS=OFF -DTASTIVIA_BENCH=ON >/dev/null
cmake --build "$release"
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTASTIVIA_SANITIZE=ON -DTASTIVIA_WERROR=ON >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
echo "The same tests in it_IT.UTF-8:"
LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 ctest --output-on-failure -j "$(nproc)" "$@"
