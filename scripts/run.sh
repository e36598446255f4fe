#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts one from its program folder (the build
# tree): the tutor, or with --editor the sentence-file editor. Further arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=Tastivia_CH
if [ "${1:-}" = "--editor" ]; then
  program=Frasilab
  shift
fi
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target Tastivia_CH Frasilab
exec "$root/build/$program" "$@"
