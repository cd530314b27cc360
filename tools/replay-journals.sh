#!/bin/sh
# Compares the journals that two builds of the program write for the same random sessions
# (tests/replay/journal_replay.cpp): those of the commit given and those of the work tree.
#   tools/replay-journals.sh COMMIT [SESSIONS]     (run from the repository's top folder)
# Builds the commit in a temporary work tree with this tree's replay tool, runs both on sessions
# 1..SESSIONS (3000), prints the differences and fails when there are any. A session that ends
# either build (a crash) is named and left out of the comparison.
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
# Runs every session, past those that end the program: OUTPUT gets the sessions' texts,
# OUTPUT.crashed the numbers of those that ended it.
run_all() {
    next=1
    : >"$2"
    : >"$2.crashed"
    while [ "$next" -le "$sessions" ]; do
        if QT_QPA_PLATFORM=offscreen "$1" "$next" $((sessions - next + 1)) >"$2.part" 2>/dev/null; then
            cat "$2.part" >>"$2"
            break
        fi
        last=$(grep '^#### session' "$2.part" | tail -n 1 | sed 's/.* //')
        [ -n "$last" ] || last=$next
        sed "/^#### session $last\$/,\$d" "$2.part" >>"$2"
        echo "$last" >>"$2.crashed"
        next=$((last + 1))
    done
}
# The texts without the sessions named in the files given.
leave_out() {
    awk -v list="$(tr '\n' ' ' <"$2")" 'BEGIN { n = split(list, a, " "); for (i = 1; i <= n; i++) out[a[i]] = 1 }
        /^#### session / { skip = ($3 in out) } !skip' "$1"
}
run_all "$scratch/old/build-replay/bin/journal_replay" "$scratch/old.txt"
run_all "$top/build/bin/journal_replay" "$scratch/new.txt"
for build in old new; do
    [ -s "$scratch/$build.txt.crashed" ] && echo "sessions that end the $build build:" $(cat "$scratch/$build.txt.crashed")
done
cat "$scratch/old.txt.crashed" "$scratch/new.txt.crashed" >"$scratch/crashed"
leave_out "$scratch/old.txt" "$scratch/crashed" >"$scratch/old.kept"
leave_out "$scratch/new.txt" "$scratch/crashed" >"$scratch/new.kept"
echo "$(grep -c '^#### session' "$scratch/new.kept") sessions compared, $(wc -c <"$scratch/new.kept") bytes"
if diff -u "$scratch/old.kept" "$scratch/new.kept" >"$scratch/diff.txt"; then
    echo "0 differences"
else
    echo "$(grep -c '^[-+][^-+]' "$scratch/diff.txt") lines differ:"
    head -n 200 "$scratch/diff.txt"
    exit 1
fi
