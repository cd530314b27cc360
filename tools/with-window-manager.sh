#!/usr/bin/env bash
# Runs a command on a virtual X server of 1280 x 1024 whose windows a window manager with thin
# borders (openbox) frames, as a desktop would frame the program's windows.
# Usage: tools/with-window-manager.sh command [argument ...]
# The server takes the first free display, or the one TRIVIX_DISPLAY names (":14").
set -euo pipefail

# The server writes its display's number once it takes connections.
ready=$(mktemp -u)
mkfifo "$ready"
Xvfb ${TRIVIX_DISPLAY:-} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -f "$ready"
}
trap cleanup EXIT
number=""
read -r -t 20 number <"$ready" || true
[ -n "$number" ] || { echo "the virtual X server did not start" >&2; exit 1; }
export DISPLAY=":$number"
# The window manager runs its start-up command once it manages the screen.
managing=$(mktemp -u)
openbox --sm-disable --startup "touch $managing" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 200); do [ -e "$managing" ] && break; sleep 0.05; done
[ -e "$managing" ] || { echo "the window manager did not start" >&2; exit 1; }
rm -f "$managing"
"$@"
