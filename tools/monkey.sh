#!/usr/bin/env bash
# Drives the AddressSanitizer build of the program with random user actions for some minutes
# on a virtual X server of its own with a window manager, and reports every crash, sanitizer
# report and window freeze over one second (tools/monkey.py says how, and what it does).
# Usage: tools/monkey.sh [minutes (30)] [tools/monkey.py option ...]
#   e.g. tools/monkey.sh 10 --seed 7 --log-dir monkey-log
# TRIVIX_PROGRAM names a program to drive instead of build-asan/bin/trivix, which it builds;
# TRIVIX_DISPLAY (":14") a display number for the X server instead of the first free one.
# Exits 1 if it saw any fault.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=30
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  minutes=$1
  shift
fi
tools/deps.sh xdotool xclip python3-xlib gdb
program=${TRIVIX_PROGRAM:-}
if [ -z "$program" ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRIVIX_SANITIZE=ON -DTRIVIX_BENCH=OFF >/dev/null
  cmake --build build-asan -j "${JOBS:-$(nproc)}" --target trivix
  program=build-asan/bin/trivix
fi
tools/with-window-manager.sh /usr/bin/python3 tools/monkey.py --program "$program" --minutes "$minutes" "$@"
