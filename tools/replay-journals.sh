#!/bin/sh
# Compares the journals that two builds of the program write for the same random sessions
# (tests/replay/journal_replay.cpp): those of the commit given and those of the work tree.
#   tools/replay-journals.sh COMMIT [SESSIONS]     (run from the repository's top folder)
# Builds the commit in a temporary work tree with this tree's replay tool, runs both on sessions
# 1..SESSIONS (3000), prints the differences and fails when there are any.
set -eu
commit=$1
sessions=${2:-3000}
top=$(pwd)
scratch=$(mktemp -d)
trap 'git -C "$top" worktree remove --force "$scratch/old" >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
git -C "$top" worktree add --detach "$scratch/old" "$commit" >/dev/null 2>&1
mkdir -p "$scratch/old/tests/replay"
cp "$top/tests/replay/journal_replay.cpp" "$scratch/old/tests/replay/"
if ! grep -q journal_replay "$scratch/old/tests/CMakeLists.txt"; then
    cat >> "$scratch/old/tests/CMakeLists.txt" <<'CMAKE'
add_executable(journal_replay ${CMAKE_CURRENT_SOURCE_DIR}/replay/journal_replay.cpp)
target_link_libraries(journal_replay PRIVATE journal ops)
CMAKE
fi
for tree in "$scratch/old" "$top"; do
    build=$tree/build-replay
    [ "$tree" = "$top" ] && build=$top/build
    cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j "$(nproc)" --target journal_replay >/dev/null
done
QT_QPA_PLATFORM=offscreen "$scratch/old/build-replay/bin/journal_replay" 1 "$sessions" >"$scratch/old.txt"
QT_QPA_PLATFORM=offscreen "$top/build/bin/journal_replay" 1 "$sessions" >"$scratch/new.txt"
echo "$(grep -c '^#### session' "$scratch/new.txt") sessions, $(wc -c <"$scratch/new.txt") bytes"
if diff -u "$scratch/old.txt" "$scratch/new.txt" >"$scratch/diff.txt"; then
    echo "0 differences"
else
    echo "$(grep -c '^[-+][^-+]' "$scratch/diff.txt") lines differ:"
    head -n 200 "$scratch/diff.txt"
    exit 1
fi
