#!/usr/bin/env bash
# Drives the AddressSanitizer build of the program with random user actions for some minutes
# on a virtual X server of its own with a window manager, and reports every crash, sanitizer
# report, window freeze over one second and saved LaTeX file that does not compile
# (tools/monkey.py says how, and what it does).
# Usage: tools/monkey.sh [minutes (30)] [tools/monkey.py option ...]
#   e.g. tools/monkey.sh 10 --seed 7 --log-dir monkey-log
# The program is built with AddressSanitizer and UBSan, optimised as a release (-O2 -g, in
# build-asan-opt): freezes are measured as a user would meet them, not in code left unoptimised
# (TRIVIX_MONKEY_BUILD=Debug builds it at -O0 instead, in build-asan, as `make asan-test` does).
# The program runs on a nested X server (Xephyr) inside a virtual one (Xvfb), so that its screen
# can change size while it runs, as a monitor's does (RandR).
# TRIVIX_PROGRAM names a program to drive instead, which is not built;
# TRIVIX_DISPLAY (":14") a display number for the virtual X server instead of the first free one,
# TRIVIX_NESTED_DISPLAY (":15") one for the nested server the program runs on.
# Exits 1 if it saw any fault.
set -euo pipefail
cd "$(dirname "$0")/.."

# On the virtual server: the nested one, its window manager, the driver.
if [ "${1:-}" = --on-x-server ]; then
  shift
  ready=$(mktemp -u)
  mkfifo "$ready"
  Xephyr ${TRIVIX_NESTED_DISPLAY:-} -displayfd 3 -screen 1280x1024 -resizeable -nolisten tcp \
    3>"$ready" >"${TRIVIX_NESTED_LOG:-/dev/null}" 2>&1 &
  nested=$!
  cleanup() {
    kill "$nested" 2>/dev/null || true
    rm -f "$ready"
  }
  trap cleanup EXIT
  number=""
  read -r -t 20 number <"$ready" || true
  [ -n "$number" ] || { echo "monkey: the nested X server did not start" >&2; exit 1; }
  DISPLAY=":$number" tools/with-window-manager.sh --on-x-server /usr/bin/python3 tools/monkey.py "$@"
  exit
fi

minutes=30
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  minutes=$1
  shift
fi
# The driver's tools, the nested X server, xrandr, localedef's locale sources, and pdflatex with
# the Cyrillic fonts for the saved journals.
tools/deps.sh xdotool xclip python3-xlib gdb xserver-xephyr x11-xserver-utils locales \
  texlive-latex-base texlive-lang-cyrillic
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
export TRIVIX_NESTED_LOG=${TRIVIX_NESTED_LOG:-$(mktemp --suffix=-xephyr.log)}
echo "monkey: the window manager's output goes to $TRIVIX_WM_LOG, the nested X server's to $TRIVIX_NESTED_LOG"
tools/with-x-server.sh "$0" --on-x-server --program "$program" --minutes "$minutes" "$@"
