#!/usr/bin/env bash
# Runs a command on a virtual X server of 1280 x 1024 whose windows a window manager with thin
# borders (openbox) frames, as a desktop would frame the program's windows.
# Usage: tools/with-window-manager.sh command [argument ...]
# The server takes the first free display, or the one TRIVIX_DISPLAY names (":14").
set -euo pipefail

# First the server (tools/with-x-server.sh runs this script again on it).
if [ "${1:-}" != "--on-x-server" ]; then
  exec "$(dirname "$0")/with-x-server.sh" "$0" --on-x-server "$@"
fi
shift
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT
# The window manager runs its start-up command once it manages the screen.
managing=$(mktemp -u)
# TRIVIX_WM_LOG names a file for the window manager's own output (none kept otherwise).
openbox --sm-disable --startup "touch $managing" >"${TRIVIX_WM_LOG:-/dev/null}" 2>&1 &
wm=$!
for _ in $(seq 200); do [ -e "$managing" ] && break; sleep 0.05; done
[ -e "$managing" ] || { echo "the window manager did not start" >&2; exit 1; }
rm -f "$managing"
"$@"
