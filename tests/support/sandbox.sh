#!/usr/bin/env bash
# Runs a test program in folders of its own: a home, data, configuration, cache, runtime (0700)
# and temporary folder under <folder>/<process id>, so that nothing it or a library it loads writes
# lands in the user's home or /tmp. The folders of earlier tests whose process is gone (ended or
# killed at the limit) are emptied first; a test running beside it keeps its own. A socket's path
# has room for 107 bytes, which these folders exceed in a deep checkout: no socket is made here
# (the X servers listen on abstract sockets, a print server's socket lies under /tmp).
# Usage: sandbox.sh <folder> <program> [arguments...]
set -eu
base=$1
shift
mkdir -p "$base"
for old in "$base"/*; do
    [ -d "$old" ] || continue
    pid=${old##*/}
    [[ "$pid" =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null && continue
    rm -rf "$old" 2>/dev/null || true
done
own="$base/$$"
mkdir -p "$own/home" "$own/data" "$own/config" "$own/cache" "$own/runtime" "$own/tmp"
chmod 700 "$own/runtime"
export HOME="$own/home" XDG_DATA_HOME="$own/data" XDG_CONFIG_HOME="$own/config" XDG_CACHE_HOME="$own/cache" \
    XDG_RUNTIME_DIR="$own/runtime" TMPDIR="$own/tmp"
exec "$@"
