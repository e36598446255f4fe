#!/usr/bin/env bash
# Window tests that need an X server, on one of their own without a window manager: the tests of
# <test program> that <gtest filter> names run on the xcb platform, and each must run and pass. A
# program that runs only on an X server must have no test outside its X runs ($TASTIVIA_X_RUNS).
# Usage: xvfb_gtest.sh <test program> <gtest filter> [tool the tests need...]
# Exit 77 (skipped) without Xvfb or one of the named tools.
set -u
program=$1
filter=$2
shift 2
. "$(dirname "$0")/xserver.sh"
skip_without Xvfb "$@"
export LC_ALL=C.UTF-8 LANG=C.UTF-8
check_every_test_runs "$program"

begin_run

start_xserver 1024x768x24

name=$(basename "$program")
QT_QPA_PLATFORM=xcb "${ends_with_script[@]}" "$program" --gtest_filter="$filter" >"$work/out" 2>&1
status=$?
cat "$work/out"
case "$status" in
0) ;;
77) fail "$name skipped a test of $filter" ;;
*) fail "$name --gtest_filter=$filter exited with $status" ;;
esac
grep -q '^\[       OK \] ' "$work/out" || fail "$name: no test matched $filter"
echo "PASS"
