#!/usr/bin/env bash
# Lists every include of a module that lies above the including module in the order written in
# README.md (line "Layers, bottom to top: a < b < c | d", where c and d share a level and may not
# use each other), and every include of a gui/ header from a GUI-free file. Exits 1 on any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

order=$(sed -n 's/^Layers, bottom to top: *//p' README.md | head -n 1)
if [ -z "$order" ]; then
  echo "README.md has no line 'Layers, bottom to top: ...'" >&2
  exit 2
fi

declare -A level
n=0
IFS='<' read -ra tiers <<< "$order"
for tier in "${tiers[@]}"; do
  IFS='|' read -ra mods <<< "$tier"
  for m in "${mods[@]}"; do
    m=${m//[[:space:]\`]/}
    [ -n "$m" ] && level[$m]=$n
  done
  n=$((n + 1))
done

bad=0
# Every file's module must be one of the layers.
for dir in src/*/; do
  mod=$(basename "$dir")
  if [ -z "${level[$mod]+x}" ]; then
    echo "src/$mod: module '$mod' is not in the README's layers"
    bad=1
  fi
done

# file:line:#include "target/..."
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  inc=${rest#*\"}
  inc=${inc%%\"*}
  mod=${file#src/}
  mod=${mod%%/*}
  target=${inc%%/*}
  [ -z "${level[$target]+x}" ] || [ -z "${level[$mod]+x}" ] && continue
  if [ "$target" != "$mod" ] && [ "${level[$target]}" -ge "${level[$mod]}" ]; then
    echo "$file:$line: includes \"$inc\": $target is not below $mod"
    bad=1
  elif [[ "$file" != src/*/gui/* && "$inc" == */gui/* ]]; then
    echo "$file:$line: includes \"$inc\": a GUI-free file uses a window piece"
    bad=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src | sort)

exit $bad
