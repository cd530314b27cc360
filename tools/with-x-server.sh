#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, 1280 x 1024, and ends the server after it.
# Usage: tools/with-x-server.sh command [argument ...]
# The server takes the first free display, or the one TRIVIX_DISPLAY names (":14").
# TRIVIX_X_SERVER names another server program that takes Xvfb's arguments (Xvfb otherwise).
#
# A server that names its display can still exit at once (several starting together may all
# pick the same free display): one is taken only once a client has talked to it, and another
# is started in its place, up to five times.
set -euo pipefail

server=${TRIVIX_X_SERVER:-Xvfb}
for tool in "$server" xdpyinfo; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed (tools/deps.sh installs it)" >&2; exit 1; }
done

xvfb=""
ready=$(mktemp -u)
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -f "$ready"
}
trap cleanup EXIT

# alive pid: true while the process runs (an exited child not yet waited for counts as gone).
alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# start: one server, its pid in $xvfb; true once a client has connected to the display it named.
start() {
  rm -f "$ready"
  mkfifo "$ready"
  # The server picks a free display itself and writes its number once it takes connections.
  "$server" ${TRIVIX_DISPLAY:-} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  xvfb=$!
  number=""
  read -r -t 20 number <"$ready" || true
  [ -n "$number" ] || return 1
  # The client's answer counts only if this server still runs after it (another may have
  # taken the display it named).
  for _ in 1 2 3; do
    alive "$xvfb" || return 1
    xdpyinfo -display ":$number" >/dev/null 2>&1 && alive "$xvfb" && return 0
    sleep 0.2
  done
  return 1
}

for attempt in 1 2 3 4 5; do
  start && break
  echo "the virtual X server (attempt $attempt) named display :${number:-?} and did not take a client" >&2
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
  [ "$attempt" -lt 5 ] || { echo "the virtual X server did not start" >&2; exit 1; }
done
export DISPLAY=":$number"
"$@"
