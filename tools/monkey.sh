#!/usr/bin/env bash
# Drives the AddressSanitizer build of the program with random user actions for some minutes
# on a virtual X server of its own with a window manager, and reports every crash, sanitizer
# report and window freeze over one second (tools/monkey.py says how, and what it does).
# Usage: tools/monkey.sh [minutes (30)] [tools/monkey.py option ...]
#   e.g. tools/monkey.sh 10 --seed 7 --log-dir monkey-log
# The program is built with AddressSanitizer and UBSan, optimised as a release (-O2 -g, in
# build-asan-opt): freezes are measured as a user would meet them, not in code left unoptimised
# (TRIVIX_MONKEY_BUILD=Debug builds it at -O0 instead, in build-asan, as `make asan-test` does).
# TRIVIX_PROGRAM names a program to drive instead, which is not built;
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
  build_type=${TRIVIX_MONKEY_BUILD:-RelWithDebInfo}
  folder=build-asan-opt
  [ "$build_type" = Debug ] && folder=build-asan
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE="$build_type" -DTRIVIX_SANITIZE=ON -DTRIVIX_BENCH=OFF >/dev/null
  cmake --build "$folder" -j "${JOBS:-$(nproc)}" --target trivix
  program=$folder/bin/trivix
fi
export TRIVIX_WM_LOG=${TRIVIX_WM_LOG:-$(mktemp --suffix=-openbox.log)}
echo "monkey: the window manager's output goes to $TRIVIX_WM_LOG"
tools/with-window-manager.sh /usr/bin/python3 tools/monkey.py --program "$program" --minutes "$minutes" "$@"
