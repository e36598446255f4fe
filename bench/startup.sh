#!/usr/bin/env bash
# Start-up of the tutor beside a bare Qt window, under Xvfb at 1280x1024 and 1024x768. A second
# yardstick, "text", is the bare window with one line of text: it adds the font system's start.
#
#   bench/startup.sh BUILD_DIR [RUNS]
#
# BUILD_DIR holds Tastivia_CH, its program folder's data and bench/{bare_window,startup_probe}
# (a Release build). Each run starts the program afresh (the tutor with a new program folder that
# has its settings file, so no first-run window), answers its start-up dialogs with Enter, and
# closes it through its window. Runs of the programs alternate; one warm-up run of each is not
# counted. Printed per screen: the median time to the mapped window, the peak resident memory
# (VmHWM) and, two seconds after the start has settled, RssAnon, RssFile and RssShmem, with the
# tutor's ratios to the bare window and to the text window. The tutor has settled at its
# welcome, which takes two seconds after the user-name dialog (TUTOR_SETTLE_MS, default 4000,
# counts from the dialog's Enter).
set -euo pipefail

build=$(cd "${1:?usage: startup.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-7}
screens=${STARTUP_SCREENS:-"1280x1024 1024x768"}
probe="$build/bench/startup_probe"
bare="$build/bench/bare_window"
tutor="$build/Tastivia_CH"
for f in "$probe" "$bare" "$tutor"; do
    [[ -x $f ]] || { echo "startup.sh: $f is missing (build it first)" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "startup.sh: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A fresh program folder: the shipped files and a settings file with the defaults.
fresh_home() {
    local home
    home=$(mktemp -d "$work/home.XXXXXX")
    for f in Lang Lezionaria Esercizi Tastivia.html; do
        [[ -e $build/$f ]] && cp -r "$build/$f" "$home/"
    done
    printf '[Options]\r\n[Language]\r\n' >"$home/Tastivia.ini"
    echo "$home"
}

# run_one LABEL: one measured start; appends the probe's line to $work/LABEL.
run_one() {
    local label=$1 runtime line
    runtime=$(mktemp -d "$work/run.XXXXXX")
    chmod 700 "$runtime"
    if [[ $label == tutor ]]; then
        line=$(TASTIVIA_HOME=$(fresh_home) XDG_RUNTIME_DIR=$runtime "$probe" --dialogs 1 \
            --settle-ms "${TUTOR_SETTLE_MS:-4000}" -- "$tutor" \
            2>"$work/err") || { echo "startup.sh: tutor run failed: $line" >&2; cat "$work/err" >&2; return 1; }
    else
        local args=()
        [[ $label == text ]] && args=(--text)
        line=$(XDG_RUNTIME_DIR=$runtime "$probe" -- "$bare" "${args[@]}" 2>"$work/err") ||
            { echo "startup.sh: bare run failed: $line" >&2; cat "$work/err" >&2; return 1; }
    fi
    echo "$line" >>"$work/$label"
}

# median LABEL FIELD
median() {
    sed -n "s/.*\\b$2=\\([-0-9.]*\\).*/\\1/p" "$work/$1" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

for screen in $screens; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for ((t = 0; t < 100; ++t)); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    [[ -s $work/display ]] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    rm -f "$work/bare" "$work/text" "$work/tutor"

    run_one bare && run_one text && run_one tutor
    rm -f "$work/bare" "$work/text" "$work/tutor"
    for ((i = 0; i < runs; ++i)); do
        if ((i % 2)); then run_one tutor; run_one text; run_one bare; else run_one bare; run_one text; run_one tutor; fi
    done

    echo "Start-up at $screen, median of $runs runs (MB; time in ms)"
    printf '%-8s %9s %8s %8s %8s %9s %12s\n' "" map_ms VmHWM RssAnon RssFile RssShmem Anon+File
    declare -A v
    for label in bare text tutor; do
        for f in map_ms vmhwm_kb rss_anon_kb rss_file_kb rss_shmem_kb; do
            v[$label.$f]=$(median "$label" "$f")
        done
        v[$label.af]=$(awk -v a="${v[$label.rss_anon_kb]}" -v b="${v[$label.rss_file_kb]}" 'BEGIN { print a + b }')
        printf '%-8s %9s %8s %8s %8s %9s %12s\n' "$label" "${v[$label.map_ms]}" "$(mb "${v[$label.vmhwm_kb]}")" \
            "$(mb "${v[$label.rss_anon_kb]}")" "$(mb "${v[$label.rss_file_kb]}")" \
            "$(mb "${v[$label.rss_shmem_kb]}")" "$(mb "${v[$label.af]}")"
    done
    for base in bare text; do
        printf '%-8s %9s %8s %8s %8s %9s %12s\n' "/$base" \
            "$(ratio "${v[tutor.map_ms]}" "${v[$base.map_ms]}")" "$(ratio "${v[tutor.vmhwm_kb]}" "${v[$base.vmhwm_kb]}")" \
            "$(ratio "${v[tutor.rss_anon_kb]}" "${v[$base.rss_anon_kb]}")" \
            "$(ratio "${v[tutor.rss_file_kb]}" "${v[$base.rss_file_kb]}")" \
            "$(ratio "${v[tutor.rss_shmem_kb]}" "${v[$base.rss_shmem_kb]}")" "$(ratio "${v[tutor.af]}" "${v[$base.af]}")"
    done
    if [[ -n ${STARTUP_RAW:-} ]]; then
        for label in bare text tutor; do sed "s/^/$label /" "$work/$label"; done
    fi
    echo
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
done
