# Sourced by the tests that run windows on an X server of their own.

# Seconds a wait may take: it bounds a hang, not speed, so only a hang reaches it.
hang_limit=120

# Exits 77 (skipped) when one of the named tools is not installed.
skip_without() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
    done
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
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -nolisten unix -noreset 3>"$work/display" 2>"$work/xvfb.out" &
    xvfb_pid=$!
    local end=$((SECONDS + hang_limit))
    while [ "$SECONDS" -lt "$end" ]; do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.out")"
    export DISPLAY=":$(head -n1 "$work/display")"
}
