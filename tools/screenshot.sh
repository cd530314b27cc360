#!/usr/bin/env bash
# Starts the program under a virtual X server and saves a picture of its main window.
# Usage: tools/screenshot.sh [build folder] [output png]   (defaults: build docs/mainwindow.png)
set -euo pipefail

build=${1:-build}
output=${2:-docs/mainwindow.png}
program="$build/bin/trivix"
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }
mkdir -p "$(dirname "$output")"
output=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")

display=""
for n in $(seq 50 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display in :50..:99" >&2; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

for _ in $(seq 50); do xwininfo -display "$display" -root >/dev/null 2>&1 && break; sleep 0.1; done

# Started from bin/, as `make run` does (it finds its cursor at bin/../Skull.ani).
(cd "$build/bin" && DISPLAY=$display LC_ALL=C.UTF-8 exec ./trivix) >/dev/null 2>&1 &
app=$!

# The main window is the top-level window whose name is its caption; wait until it is mapped.
window=""
for _ in $(seq 100); do
  window=$(xwininfo -display "$display" -root -tree 2>/dev/null |
           awk '/Cведение/ && / [0-9]+x[0-9]+\+/ { print $1; exit }')
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the main window did not appear" >&2; exit 1; }
sleep 1  # let it paint
DISPLAY=$display import -window "$window" "$output"
echo "saved $output"
