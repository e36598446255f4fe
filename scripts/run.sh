#!/usr/bin/env bash
# Installs what is missing, builds the tutor and starts it from its program folder (the build tree).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target Tastivia_CH
exec "$root/build/Tastivia_CH" "$@"
