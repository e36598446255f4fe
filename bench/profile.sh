#!/usr/bin/env bash
# One read, one write and one save of the tutor's settings (as its close does) into a 50 MB
# profile file of each shape, each in a fresh process (bench/profile_probe): CPU time and the
# peak memory it adds, beside the file's size.
#
#   bench/profile.sh BUILD_DIR [MB]
set -euo pipefail

build=$(cd "${1:?usage: profile.sh BUILD_DIR [MB]}" && pwd)
mb=${2:-50}
probe="$build/bench/profile_probe"
[[ -x $probe ]] || { echo "profile.sh: $probe is missing (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for shape in junk_before junk_inside keys sections_100k sections_1m; do
    "$probe" make "$shape" "$work/p.ini" "$mb"
    for op in read write settings; do
        printf '%-14s ' "$shape"
        "$probe" "$op" "$work/p.ini"
    done
    rm -f "$work/p.ini"
done
