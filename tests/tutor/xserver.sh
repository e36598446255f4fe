# Sourced by the tests that run windows on an X server of their own.

# Seconds a wait may take: it bounds a hang, not speed, so only a hang reaches it. The one limit
# of every test's waits, read from its definition for the C++ tests.
hang_limit=$(sed -nE 's/^inline constexpr int HangLimitMs = ([0-9]+)000;.*/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../support/testutil.h")
[ -n "$hang_limit" ] || { echo "FAIL: no HangLimitMs in tests/support/testutil.h"; exit 1; }

# Put before a program the script starts: the program is killed when the script ends, even when
# the script itself is killed (SIGKILL runs no EXIT trap), so that nothing it started runs on and
# ctest returns at once.
ends_with_script=(setpriv --pdeathsig KILL --)

# Exits 77 (skipped) when one of the named tools is not installed.
skip_without() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

# check_every_test_runs PROGRAM: fails when a test of a program that runs only on an X server is
# in none of its X runs. $TASTIVIA_X_RUNS names the build's list of such programs, one a line: the
# program, a tab, and the gtest filters of all its X runs joined by ':'.
check_every_test_runs() {
    local program=$1 runs unrun
    runs=$(awk -F '\t' -v p="$program" '$1 == p { print $2 }' "${TASTIVIA_X_RUNS:-/dev/null}")
    [ -n "$runs" ] || return 0
    unrun=$(QT_QPA_PLATFORM=offscreen "$program" --gtest_list_tests --gtest_filter="-$runs") ||
        fail "$(basename "$program") --gtest_list_tests failed: $unrun"
    unrun=$(awk '/^[^ ]/ { suite = $1 } /^  [^ ]/ { printf " %s%s", suite, $1 }' <<<"$unrun")
    [ -z "$unrun" ] || fail "$(basename "$program"): no X run executes$unrun"
}

# begin_run [PIDVAR...]: makes the run's folder $work; when the script ends, the processes whose
# ids the named variables hold are stopped, then the X server, and the folder is removed.
begin_run() {
    work=$(mktemp -d)
    xvfb_pid=""
    stopped_at_end="$* xvfb_pid"
    local v
    for v in "$@"; do printf -v "$v" '%s' ""; done
    trap end_run EXIT
}
end_run() {
    local v
    for v in $stopped_at_end; do
        [ -n "${!v}" ] && kill "${!v}" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}

# Says why the test failed and ends it; a script that shows more defines its own after this file.
fail() {
    echo "FAIL: $*"
    exit 1
}

# start_xserver WxHxD: a display of our own in the folder $work (Xvfb picks a free number and
# writes it to fd 3); sets xvfb_pid and DISPLAY, or calls fail. The server listens on an abstract
# socket only: killed with its test, it leaves nothing in /tmp/.X11-unix.
start_xserver() {
    "${ends_with_script[@]}" Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -nolisten unix -noreset \
        3>"$work/display" 2>"$work/xvfb.out" &
    xvfb_pid=$!
    local end=$((SECONDS + hang_limit))
    while [ "$SECONDS" -lt "$end" ]; do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.out")"
    export DISPLAY=":$(head -n1 "$work/display")"
}
