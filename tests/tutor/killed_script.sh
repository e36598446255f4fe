#!/usr/bin/env bash
# An X server script killed with SIGKILL, which runs no EXIT trap, leaves nothing running: once
# the named programs run as its children it is killed, and every process it had started must end.
# Usage: killed_script.sh <program,program...> <script> [arguments...]
# Exit 77 (skipped) when the script skips.
set -u
wanted=$1
shift
. "$(dirname "$0")/xserver.sh"

out=$(mktemp)
bash "$@" >"$out" 2>&1 &
script=$!

# The processes below pid, children before grandchildren.
descendants() {
    local child
    for child in $(pgrep -P "$1"); do
        echo "$child"
        descendants "$child"
    done
}
# Whether pid still runs (a zombie has ended: only its parent's reaping is left).
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ "$state" != Z* ]]
}

ready=""
end=$((SECONDS + hang_limit))
while [ "$SECONDS" -lt "$end" ] && [ -z "$ready" ]; do
    if ! kill -0 "$script" 2>/dev/null; then
        wait "$script"
        [ $? -eq 77 ] && { cat "$out"; exit 77; }
        break
    fi
    ready=1
    for name in ${wanted//,/ }; do
        pgrep -P "$script" -x "$name" >/dev/null || ready=""
    done
    [ -n "$ready" ] || sleep 0.1
done
if [ -z "$ready" ]; then
    kill "$script" 2>/dev/null
    cat "$out"
    fail "$(basename "$1") never ran $wanted"
fi

started=$(descendants "$script")
kill -9 "$script"
wait "$script" 2>/dev/null
left=""
end=$((SECONDS + hang_limit))
while [ "$SECONDS" -lt "$end" ]; do
    left=""
    for pid in $started; do
        running "$pid" && left+=" $pid"
    done
    [ -z "$left" ] && break
    sleep 0.1
done
if [ -n "$left" ]; then
    for pid in $left; do
        echo "left running: $(ps -o args= -p "$pid")"
        kill -9 "$pid" 2>/dev/null
    done
    fail "$(basename "$1") left programs running after it was killed"
fi
echo "PASS: nothing of $(basename "$1") ran on ($(echo $started | wc -w) processes ended with it)"
