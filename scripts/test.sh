#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the whole test suite (widget tests use the offscreen platform; the X server tests start the
# real programs under their own Xvfb), then once more in a comma-decimal locale (it_IT.UTF-8). Any compiler warning fails the build, in the optimised build of the
# programs too, whose warnings a debug build does not show. A test skipped in either run fails it.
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
# deps.sh installed what every test needs, so a skipped test fails the run: each is named.
skipped=()
run_ctest() {
  local pass=$1 log="$build/Testing/test-sh-$1.log"
  shift
  mkdir -p "$build/Testing"
  # The locale is set for ctest only: this shell started before deps.sh made it.
  if [ "$pass" = C ]; then
    ctest --output-on-failure -j "$(nproc)" "$@" | tee "$log"
  else
    env LANG="$pass" LC_ALL="$pass" ctest --output-on-failure -j "$(nproc)" "$@" | tee "$log"
  fi
  local name tests
  while read -r name; do
    # The gtests it skipped and why (a gtest's skip message, a script's SKIP line), from ctest's
    # record of every test's output.
    tests=$(awk -v t="$name" '/^[0-9]+\/[0-9]+ Test: / { on = ($3 == t); next }
      !on { next }
      why { if ($0 != "") causes[$0] = 1; why = 0 }
      /: Skipped$/ { why = 1 }
      /^SKIP: / { causes[substr($0, 7)] = 1 }
      /^\[  SKIPPED \] [^ ]+ \(/ { printf " %s", $4 }
      END { for (c in causes) printf "\n    because: %s", c }' "$build/Testing/Temporary/LastTest.log")
    skipped+=("$name ($pass)${tests:+:$tests}")
  done < <(sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \(Skipped\)$/\1/p' "$log")
}
run_ctest C "$@"
echo "The same tests in it_IT.UTF-8:"
run_ctest it_IT.UTF-8 "$@"
if [ ${#skipped[@]} -gt 0 ]; then
  echo "Skipped on a machine that scripts/deps.sh prepared:" >&2
  printf '  %s\n' "${skipped[@]}" >&2
  exit 1
fi
