#!/usr/bin/env bash
# The real tutor under its own X server (US keymap), typed with raw X key codes: sentences and a
# text that need Shift, AltGr and dead keys, on both Swiss layouts. Each sentence must end after
# exactly its keystrokes, with the errors counted that were typed on purpose. Then the game
# window's tests that type with raw X key codes run on the same server: AltGr signs into the
# custom set and hit in a training, on both layouts.
# Usage: typing_xvfb.sh <Tastivia_CH> <data folder> [<game window test program>
# [<tutor dialog test program>]]: the latter's tests without a window manager run there too. Exit 77
# (skipped) without Xvfb or xdotool.
set -u
exe=$1
data=$2
game_test=${3:-}
dialogs_test=${4:-}
. "$(dirname "$0")/xserver.sh"
skip_without Xvfb xdotool
export LC_ALL=C.UTF-8 LANG=C.UTF-8

work=$(mktemp -d)
xvfb_pid=""
tutor_pid=""
cleanup() {
    [ -n "$tutor_pid" ] && kill "$tutor_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in "$work"/tutor*.out; do [ -s "$f" ] && { echo "--- $f"; tail -20 "$f"; }; done
    exit 1
}

start_xserver 1024x768x24

# X key codes of the Swiss keys (the same physical keys whatever the X keymap says).
declare -A code=(
    [q]=24 [w]=25 [e]=26 [r]=27 [t]=28 [z]=29 [u]=30 [i]=31 [o]=32 [p]=33
    [a]=38 [s]=39 [d]=40 [f]=41 [g]=42 [h]=43 [j]=44 [k]=45 [l]=46
    [y]=52 [x]=53 [c]=54 [v]=55 [b]=56 [n]=57 [m]=58
    [1]=10 [2]=11 [3]=12 [4]=13 [5]=14 [6]=15 [7]=16 [8]=17 [9]=18 [0]=19
    [' ']=65 [',']=59 ['.']=60 ['-']=61
)
SHIFT=50 ALTGR=108 ENTER=36 CIRCUMFLEX=21 UE_KEY=34

# The keystrokes of a text on a layout (0 Swiss German, 1 Swiss French), for xdotool key.
keystrokes() {
    local layout=$1 text=$2 out=() ch lower i
    for ((i = 0; i < ${#text}; i++)); do
        ch=${text:i:1}
        case "$ch" in
        @) out+=("$ALTGR+${code[2]}") ;;
        '#') out+=("$ALTGR+${code[3]}") ;;
        '¦') out+=("$ALTGR+${code[1]}") ;;
        '€') out+=("$ALTGR+${code[e]}") ;;
        :) out+=("$SHIFT+${code[.]}") ;;
        ê) out+=("$CIRCUMFLEX" "${code[e]}") ;;
        È) out+=("$SHIFT+$CIRCUMFLEX" "$SHIFT+${code[e]}") ;;
        ü) if [ "$layout" = 0 ]; then out+=("$UE_KEY"); else out+=("$SHIFT+$UE_KEY"); fi ;;
        [A-Z])
            lower=$(printf '%s' "$ch" | tr 'A-Z' 'a-z')
            out+=("$SHIFT+${code[$lower]}") ;;
        *)
            [ -n "${code[$ch]+x}" ] || fail "no key for '$ch'"
            out+=("${code[$ch]}") ;;
        esac
    done
    echo "${out[@]}"
}

type_keys() { xdotool key --delay 15 "$@"; }

title() { xdotool getwindowname "$main_wid" 2>/dev/null; }

# Presses Enter until the main window's title matches $1 (Enter is ignored until Start is enabled
# and swallowed while a sentence ends; a dialog in front of the window takes it as OK).
enter_until_title() {
    local pattern=$1 _
    for _ in $(seq 60); do
        focus_tutor
        type_keys "$ENTER"
        sleep 0.5
        [[ "$(title)" =~ $pattern ]] && return 0
    done
    fail "the title never matched '$pattern' (it is '$(title)')"
}

# The keyboard goes to the tutor's front window: a dialog when one is open, else the main one.
focus_tutor() {
    local wid front=$main_wid
    for wid in $(xdotool search --all --onlyvisible --pid "$tutor_pid" --name '.' 2>/dev/null); do
        [ "$wid" != "$main_wid" ] && front=$wid
    done
    xdotool windowfocus "$front" 2>/dev/null
}

wait_log_lines() {
    local n=$1 _
    for _ in $(seq 200); do
        [ -f "$log" ] && [ "$(wc -l <"$log")" -ge "$n" ] && return 0
        sleep 0.1
    done
    fail "no end of sentence $n was logged; log: $(cat "$log" 2>/dev/null)"
}

run=0
# Starts the tutor with a fresh copy of the program folder, the layout stored by the user-name
# dialog and an exercise file of Esercizi named on the command line.
start_tutor() {
    local layout=$1 exercise=$2
    run=$((run + 1))
    home="$work/home$run"
    log="$work/sentences$run.log"
    cp -r "$data" "$home"
    mkdir -p "$home/Esercizi" "$work/runtime$run"
    chmod 700 "$work/runtime$run"
    cp "$work/$exercise" "$home/Esercizi/"
    # An existing settings file: no first-run window; sounds off, the layout chosen last.
    printf '[Options]\r\nSong=0\r\nKeyboardLayout=%s\r\n' "$layout" >"$home/Tastivia.ini"
    TASTIVIA_HOME="$home" XDG_RUNTIME_DIR="$work/runtime$run" TASTIVIA_SENTENCE_LOG="$log" \
        QT_QPA_PLATFORM=xcb "$exe" "/$exercise" >"$work/tutor$run.out" 2>&1 &
    tutor_pid=$!
    main_wid=""
    local _ wid w
    for _ in $(seq 150); do
        kill -0 "$tutor_pid" 2>/dev/null || fail "the tutor ended at start"
        # The main window fills the screen.
        for wid in $(xdotool search --all --onlyvisible --pid "$tutor_pid" --name '^Tastivia' 2>/dev/null); do
            w=$(xwininfo -id "$wid" 2>/dev/null | awk '/Width:/ {print $2}')
            [ "${w:-0}" -ge 1000 ] && main_wid=$wid
        done
        [ -n "$main_wid" ] && break
        sleep 0.2
    done
    [ -n "$main_wid" ] || fail "no main window"
    xdotool mousemove 1 1
}

stop_tutor() {
    kill "$tutor_pid" 2>/dev/null
    wait "$tutor_pid" 2>/dev/null
    tutor_pid=""
}

expect_log() {
    local want=$1
    [ "$(cat "$log")" = "$want" ] || fail "sentences ended as
$(cat "$log")
instead of
$want"
}

# Sentences (Windows-1252 sentence file, five a level): AltGr signs, Shift, the circumflex dead key
# and ü, which is plain on the Swiss German layout and shifted on the Swiss French one.
s1='Mail: a@b.ch #12 ¦ 5€'
s2='Une fête, über alles.'
{
    printf '"=============================================="\r\n\r\n'
    printf '[Livello1]\r\n'
    printf '1=%s\r\n' "$s1"
    printf '2=%s\r\n' "$s2"
} | iconv -f UTF-8 -t WINDOWS-1252 >"$work/tasti.qzk" || fail "iconv"
# A text file takes every character, capital accented letters included.
t1='Èlan: fête über 5€, a@b #1 ¦ ok.'
printf '%s\r\n' "$t1" >"$work/testo.txt"

for layout in 0 1; do
    echo "layout $layout: sentences"
    start_tutor "$layout" tasti.qzk
    enter_until_title 'frase 1$'
    # One wrong key after the first right one in sentence 2 is refused and counted.
    type_keys $(keystrokes "$layout" "$s1")
    wait_log_lines 1
    enter_until_title 'frase 2$'
    type_keys $(keystrokes "$layout" "${s2:0:1}") "${code[x]}" $(keystrokes "$layout" "${s2:1}")
    wait_log_lines 2
    expect_log "$(printf '1\t%d\t0\t%s\n2\t%d\t1\t%s' ${#s1} "$s1" ${#s2} "$s2")"
    stop_tutor

    echo "layout $layout: text file"
    start_tutor "$layout" testo.txt
    enter_until_title 'File: testo\.txt$'
    # In a text every key is taken: an x for the l is one error.
    type_keys $(keystrokes "$layout" "${t1:0:1}") "${code[x]}" $(keystrokes "$layout" "${t1:2}")
    wait_log_lines 1
    expect_log "$(printf '0\t%d\t1\t%s' ${#t1} "$t1")"
    stop_tutor
done

if [ -n "$game_test" ]; then
    echo "game window: AltGr signs in the custom set and the training"
    QT_QPA_PLATFORM=xcb "$game_test" --gtest_filter='FrmPlayTest.Xdotool*' >"$work/game.out" 2>&1 \
        || { tail -40 "$work/game.out"; fail "the game window's X key tests failed"; }
    if grep -q 'SKIPPED' "$work/game.out" \
        || ! grep -q '^\[       OK \] FrmPlayTest.XdotoolAltGrSignsInTheCustomSetAndTheTraining' "$work/game.out"; then
        tail -40 "$work/game.out"
        fail "the game window's X key tests did not all run"
    fi
fi
if [ -n "$dialogs_test" ]; then
    echo "main window without a window manager: the hands at the welcome"
    QT_QPA_PLATFORM=xcb "$dialogs_test" --gtest_filter='TutorWithoutWindowManager.*' >"$work/dialogs.out" 2>&1 \
        || { tail -40 "$work/dialogs.out"; fail "the main window's tests without a window manager failed"; }
    if grep -q 'SKIPPED' "$work/dialogs.out" || ! grep -q '^\[       OK \] TutorWithoutWindowManager\.' "$work/dialogs.out"; then
        tail -40 "$work/dialogs.out"
        fail "the main window's tests without a window manager did not run"
    fi
fi
echo "PASS"
