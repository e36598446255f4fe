#!/usr/bin/env bash
# The dialogs of both programs under a real window manager: an X server and openbox of our own,
# then the tests of the tutor's and the editor's dialogs that minimise a dialog and bring it back
# through its main window: those <gtest filter> names, each of which must run and pass. A program
# that runs only on an X server must have no test outside its X runs ($TASTIVIA_X_RUNS).
# Usage: dialogs_openbox.sh <gtest filter> <tutor dialog test> <editor dialog test>.
# Exit 77 (skipped) without Xvfb, openbox, xdotool or xprop.
set -u
filter=$1
shift
tests=("$@")
. "$(dirname "$0")/xserver.sh"
skip_without Xvfb openbox xdotool xprop xwininfo
export LC_ALL=C.UTF-8 LANG=C.UTF-8
for t in "${tests[@]}"; do check_every_test_runs "$t"; done

begin_run wm_pid

start_xserver 1280x1024x24

# openbox with its defaults, its own configuration folder; it is up once it names its check window.
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
XDG_CONFIG_HOME="$work/config" "${ends_with_script[@]}" openbox >"$work/openbox.out" 2>&1 &
wm_pid=$!
end=$((SECONDS + hang_limit))
while [ "$SECONDS" -lt "$end" ]; do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended: $(cat "$work/openbox.out")"
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start"

for t in "${tests[@]}"; do
    name=$(basename "$t")
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "${ends_with_script[@]}" "$t" --gtest_filter="$filter" \
        >"$work/$name.out" 2>&1 || { tail -60 "$work/$name.out"; fail "$name"; }
    # Each must have run, not skipped.
    if grep -q '\[  SKIPPED \]' "$work/$name.out" || ! grep -q '^\[       OK \] ' "$work/$name.out"; then
        tail -30 "$work/$name.out"
        fail "$name did not run under the window manager"
    fi
    echo "$name: passed under openbox"
done
exit 0
