#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, 1280 x 1024, and ends the server after it.
# Without Xvfb it says so and exits with 77, which ctest counts as a skipped test.
# Usage: tools/with-x-server.sh command [argument ...]
# The server takes the first free display, or the one TRIVIX_DISPLAY names (":14").
set -euo pipefail

command -v Xvfb >/dev/null 2>&1 || { echo "skipped: Xvfb is not installed (tools/deps.sh installs it)"; exit 77; }
# The server picks a free display itself and writes its number once it takes connections.
ready=$(mktemp -u)
mkfifo "$ready"
Xvfb ${TRIVIX_DISPLAY:-} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  rm -f "$ready"
}
trap cleanup EXIT
number=""
read -r -t 20 number <"$ready" || true
[ -n "$number" ] || { echo "the virtual X server did not start" >&2; exit 1; }
export DISPLAY=":$number"
"$@"
