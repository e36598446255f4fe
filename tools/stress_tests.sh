#!/usr/bin/env bash
# Runs the whole test suite again and again on a busy machine, to find the tests whose result
# depends on timing: ctest --repeat until-fail:N at twice as many jobs as cores, while a heavy job
# keeps every core busy; optionally with a printer (a private CUPS server with a default queue).
# Run it before a change to waits, timers or windows lands.
#
#   tools/stress_tests.sh [-n RUNS] [-j JOBS] [--no-load] [--printer] [--build DIR] [-- CTEST-ARGS]
#
#   -n RUNS      every test must pass RUNS times in a row (default 10)
#   -j JOBS      tests run at once (default twice the number of cores)
#   --no-load    no heavy job beside the tests (the machine is busy enough already)
#   --printer    a private cupsd with a default PDF queue for the run (needs cups and cups-client;
#                the system's own CUPS server is never touched)
#   --build DIR  the sanitizer build to test (default build-test, built first)
#   CTEST-ARGS   passed to ctest, for example -R lessons
# Exits with ctest's status; the log of every failed test is printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=10
jobs=$((2 * $(nproc)))
load=1
printer=0
build="$root/build-test"
ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --no-load) load=0; shift ;;
    --printer) printer=1; shift ;;
    --build) build=$2; shift 2 ;;
    --) shift; ctest_args=("$@"); break ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

work=$(mktemp -d /tmp/tastivia-stress.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTASTIVIA_SANITIZE=ON -DTASTIVIA_WERROR=ON >/dev/null
fi
cmake --build "$build"

# A private CUPS server: its own configuration, spool, socket and port under $work, one queue
# that prints into a file, made the default; CUPS_SERVER points the tests' CUPS library at it.
if [ "$printer" = 1 ]; then
  for tool in cupsd lpadmin lpstat; do
    command -v "$tool" >/dev/null || PATH="$PATH:/usr/sbin"
    command -v "$tool" >/dev/null || { echo "--printer needs $tool (apt-get install cups cups-client)" >&2; exit 2; }
  done
  cups="$work/cups"
  mkdir -p "$cups"/{conf,spool,cache,state,log,tmp,out}
  chmod 1777 "$cups/tmp" "$cups/out"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  cat >"$cups/conf/cupsd.conf" <<EOF
Listen $cups/cups.sock
Listen 127.0.0.1:$port
Browsing Off
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  user=$(id -un)
  group=$(id -gn)
  cat >"$cups/conf/cups-files.conf" <<EOF
ServerRoot $cups/conf
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/tmp
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
FileDevice Yes
Sandboxing Relaxed
EOF
  if [ "$(id -u)" -ne 0 ]; then
    printf 'User %s\nGroup %s\n' "$user" "$group" >>"$cups/conf/cups-files.conf"
  fi
  mkdir -p "$cups/conf/ppd"
  cupsd -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" &
  pids+=($!)
  export CUPS_SERVER="$cups/cups.sock"
  # The tests' limit of a wait (tests/tutor/xserver.sh).
  hang_limit=$(. "$root/tests/tutor/xserver.sh" && echo "$hang_limit")
  end=$((SECONDS + hang_limit))
  while [ "$SECONDS" -lt "$end" ]; do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
  done
  lpstat -r >/dev/null || { echo "the private cupsd did not start:" >&2; cat "$cups/log/error_log" >&2; exit 1; }
  # A queue that writes what it gets into a file: enough for Qt to see a default printer.
  lpadmin -p Stress_PDF -E -v "file://$cups/out/printed.prn" -m raw 2>/dev/null ||
    lpadmin -p Stress_PDF -E -v "file://$cups/out/printed.prn"
  lpadmin -d Stress_PDF
  # Asked as the tests ask, with a home of their own: a default printer of the user's own does not count.
  mkdir -p "$work/home"
  echo "printer: $(HOME="$work/home" lpstat -d) on $CUPS_SERVER"
fi

# The heavy job: one busy process per core, at the tests' own priority.
if [ "$load" = 1 ]; then
  for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    pids+=($!)
  done
  echo "load: $(nproc) busy processes"
fi

echo "ctest --repeat until-fail:$runs -j $jobs ${ctest_args[*]}"
start=$(date +%s)
status=0
(cd "$build" && ctest --output-on-failure --repeat "until-fail:$runs" -j "$jobs" "${ctest_args[@]}") || status=$?
echo "stress run: $(($(date +%s) - start)) s, status $status"
exit "$status"
