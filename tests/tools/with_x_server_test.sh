#!/usr/bin/env bash
# tools/with-x-server.sh against servers that fail in the ways real ones do: one that names a
# display and exits (as Xvfb may when several start at once), one that names a display no
# client can reach, one that names none. Each case states the wrapper's exit status, whether
# the command ran (on a display a client reaches), how many servers were started; and none of
# them may still run after the wrapper.
# Usage: tests/tools/with_x_server_test.sh   (run by ctest)
set -uo pipefail
wrapper="$(cd "$(dirname "$0")/../.." && pwd)/tools/with-x-server.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fake server: each start counts itself in $work/starts, then behaves as the case says for
# the start numbers listed in FAKE_FAILING ("1 2" = the first two), and as the real Xvfb after.
cat >"$work/server" <<'FAKE'
#!/usr/bin/env bash
echo start >>"$FAKE_DIR/starts"
echo $$ >>"$FAKE_DIR/pids"   # kept by the exec below: the server's own pid
n=$(wc -l <"$FAKE_DIR/starts")
fd=""
for ((i = 1; i <= $#; i++)); do [ "${!i}" = -displayfd ] && { j=$((i + 1)); fd=${!j}; }; done
if [[ " $FAKE_FAILING " == *" $n "* ]]; then
  case $FAKE_MODE in
    exits) echo 1999 >&"$fd"; exit 1 ;;          # names a display, then is gone
    unreachable) echo 1999 >&"$fd"; exec sleep 60 ;;  # runs, but nobody answers on :1999
    silent) exit 1 ;;                            # names no display
  esac
fi
exec Xvfb "$@"
FAKE
chmod +x "$work/server"

failures=0
# run_case NAME MODE FAILING EXPECTED_STATUS EXPECTED_RAN EXPECTED_STARTS
run_case() {
  local name=$1 mode=$2 failing=$3 want_status=$4 want_ran=$5 want_starts=$6
  rm -f "$work/starts" "$work/ran" "$work/pids"
  FAKE_DIR=$work FAKE_MODE=$mode FAKE_FAILING=$failing TRIVIX_X_SERVER="$work/server" TRIVIX_DISPLAY= \
    "$wrapper" bash -c 'xdpyinfo -display "$DISPLAY" >/dev/null && echo "$DISPLAY" >"$0/ran"' "$work" \
    >"$work/out" 2>&1
  local status=$? ran=no starts=0
  [ -e "$work/ran" ] && ran=yes
  [ -e "$work/starts" ] && starts=$(wc -l <"$work/starts")
  [ "$status" -ne 0 ] && status=fail || status=ok
  # Every server started, good or rejected, is gone once the wrapper has.
  local left=""
  sleep 0.2
  for pid in $(cat "$work/pids" 2>/dev/null); do
    state=$(ps -o stat= -p "$pid" 2>/dev/null) && [[ $state != Z* ]] && left="$left $pid"
  done
  if [ "$status" != "$want_status" ] || [ "$ran" != "$want_ran" ] || [ "$starts" != "$want_starts" ] || [ -n "$left" ]; then
    echo "FAIL $name: status $status (want $want_status), command ran: $ran (want $want_ran), servers started: $starts (want $want_starts), still running:${left:- none}"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

#        name                                   mode         failing     status ran starts
run_case "a good server at once"                exits        ""          ok     yes 1
run_case "the first names a display and exits"  exits        "1"         ok     yes 2
run_case "four in a row exit, the fifth holds"  exits        "1 2 3 4"   ok     yes 5
run_case "every one exits"                      exits        "1 2 3 4 5" fail   no  5
run_case "the first's display takes no client"  unreachable  "1"         ok     yes 2
run_case "the first names no display"           silent       "1"         ok     yes 2
run_case "none names a display"                 silent       "1 2 3 4 5" fail   no  5

[ "$failures" -eq 0 ]
