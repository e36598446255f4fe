#!/usr/bin/env bash
# The real tutor under its own X server (US keymap), typed with raw X key codes: sentences and a
# text that need Shift, AltGr and dead keys, on one of the Swiss layouts. Each sentence ends after
# its keystrokes (the next one is then offered); the text's report, made into a PDF as a user
# would, counts its keys and the error typed on purpose.
# Usage: typing_xvfb.sh sentences|text <layout: 0 Swiss German, 1 Swiss French> <Tastivia_CH> <data folder>
# Exit 77 (skipped) without Xvfb, xdotool or pdftotext.
set -u
phase=$1
layout=$2
exe=$3
data=$4
. "$(dirname "$0")/xserver.sh"
skip_without Xvfb xdotool pdftotext
export LC_ALL=C.UTF-8 LANG=C.UTF-8
begin_run tutor_pid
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
    local pattern=$1 end=$((SECONDS + hang_limit))
    while [ "$SECONDS" -lt "$end" ]; do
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

# The desktop's viewer, as the tutor finds it: it keeps the report handed to it.
mkdir -p "$work/bin"
printf '#!/bin/sh\ncp "${1#file://}" "%s/opened.part" && mv "%s/opened.part" "%s/opened.pdf"\n' \
    "$work" "$work" "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

run=0
# Starts the tutor with a fresh copy of the program folder, the layout stored by the user-name
# dialog and an exercise file of Esercizi named on the command line.
start_tutor() {
    local layout=$1 exercise=$2
    run=$((run + 1))
    home="$work/home$run"
    cp -r "$data" "$home"
    mkdir -p "$home/Esercizi" "$work/runtime$run"
    chmod 700 "$work/runtime$run"
    cp "$work/$exercise" "$home/Esercizi/"
    # An existing settings file: no first-run window; sounds off, the layout chosen last.
    printf '[Options]\r\nSong=0\r\nKeyboardLayout=%s\r\n' "$layout" >"$home/Tastivia.ini"
    TASTIVIA_HOME="$home" XDG_RUNTIME_DIR="$work/runtime$run" \
        QT_QPA_PLATFORM=xcb "${ends_with_script[@]}" "$exe" "/$exercise" >"$work/tutor$run.out" 2>&1 &
    tutor_pid=$!
    main_wid=""
    local wid w end=$((SECONDS + hang_limit))
    while [ "$SECONDS" -lt "$end" ]; do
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

# Sentences (Windows-1252 sentence file, five a level): AltGr signs, Shift, the circumflex dead key
# and ü, which is plain on the Swiss German layout and shifted on the Swiss French one.
s1='Mail: a@b.ch #12 ¦ 5€'
s2='Une fête, über alles.'
{
    printf '"=============================================="\r\n\r\n'
    printf '[Livello1]\r\n'
    printf '1=%s\r\n' "$s1"
    printf '2=%s\r\n' "$s2"
    printf '3=%s\r\n' "$s1"
} | iconv -f UTF-8 -t WINDOWS-1252 >"$work/tasti.qzk" || fail "iconv"
# A text file takes every character, capital accented letters included.
t1='Èlan: fête über 5€, a@b #1 ¦ ok.'
printf '%s\r\n' "$t1" >"$work/testo.txt"

case "$phase" in
sentences)
    echo "layout $layout: sentences"
    start_tutor "$layout" tasti.qzk
    enter_until_title 'frase 1$'
    type_keys $(keystrokes "$layout" "$s1")
    enter_until_title 'frase 2$'
    # One wrong key after the first right one is refused: the sentence still ends after its keys.
    type_keys $(keystrokes "$layout" "${s2:0:1}") "${code[x]}" $(keystrokes "$layout" "${s2:1}")
    enter_until_title 'frase 3$'
    stop_tutor
    ;;
text)
    echo "layout $layout: text file"
    start_tutor "$layout" testo.txt
    enter_until_title 'File: testo\.txt$'
    # In a text every key is taken: an x for the l is one error.
    type_keys $(keystrokes "$layout" "${t1:0:1}") "${code[x]}" $(keystrokes "$layout" "${t1:2}")
    # The report comes when the text ends, its PDF button the default: Enter makes the PDF, which
    # goes to the viewer.
    report_wid=""
    end=$((SECONDS + hang_limit))
    while [ "$SECONDS" -lt "$end" ]; do
        for wid in $(xdotool search --all --onlyvisible --pid "$tutor_pid" --name '.' 2>/dev/null); do
            [ "$wid" != "$main_wid" ] && report_wid=$wid
        done
        [ -n "$report_wid" ] && break
        sleep 0.2
    done
    [ -n "$report_wid" ] || fail "no report after the text"
    end=$((SECONDS + hang_limit))
    while [ "$SECONDS" -lt "$end" ]; do
        [ -s "$work/opened.pdf" ] && break
        xdotool windowfocus "$report_wid" 2>/dev/null
        type_keys "$ENTER"
        for _ in $(seq 20); do
            [ -s "$work/opened.pdf" ] && break
            sleep 0.1
        done
    done
    [ -s "$work/opened.pdf" ] || fail "no report was opened"
    report=$(pdftotext -enc UTF-8 "$work/opened.pdf" - | tr -s ' \t' ' ')
    for want in "Numero battute: ${#t1}" "Battute esatte: $((${#t1} - 1))" "Numero errori: 1"; do
        [[ "$report" == *"$want"* ]] || fail "the report lacks '$want':
$report"
    done
    stop_tutor
    ;;
*)
    fail "unknown phase $phase"
    ;;
esac
echo "PASS"
