#!/usr/bin/env bash
# Lists every C++ file of the tree that clang-format (with the tree's .clang-format) would change,
# and every file whose encoding or line ends differ from its .editorconfig section
# (tools/check_encodings.py); exits 1 on any. `clang-format -i <file>` formats one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: run scripts/deps.sh" >&2
  exit 2
fi
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' 2>/dev/null || find src tests bench tools -name '*.cpp' -o -name '*.h')
bad=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f (clang-format -i $f)"
    bad=1
  fi
done
python3 tools/check_encodings.py || bad=1
exit $bad
