#!/usr/bin/env bash
# Checks a translation of the program: every message has its translation, none is marked
# unfinished, and lupdate over the sources finds exactly the messages the file holds (no text
# marked in the code that the translation lacks, none that the code no longer has).
# Usage: tools/check-translations.sh LUPDATE FILE.ts SOURCES.lst [lupdate option ...]
set -euo pipefail
lupdate=$1 ts=$2 sources=$3
shift 3

status=0
# Unfinished or empty translations, with their line numbers.
if grep -n -e 'type="unfinished"' -e 'type="vanished"' -e 'type="obsolete"' \
     -e '<translation></translation>' -e '<translation/>' "$ts"; then
  echo "$ts: the messages above have no finished translation" >&2
  status=1
fi

# One line per message: its context and its source text (line breaks as \n).
messages() {
  awk 'BEGIN { RS = "<context>" }
       NR > 1 {
         match($0, /<name>[^<]*<\/name>/); name = substr($0, RSTART + 6, RLENGTH - 13)
         rest = $0
         while (match(rest, /<source>[^<]*<\/source>/)) {
           source = substr(rest, RSTART + 8, RLENGTH - 17); gsub(/\n/, "\\n", source)
           print name "\t" source
           rest = substr(rest, RSTART + RLENGTH)
         }
       }' "$1" | LC_ALL=C sort
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/$(basename "$ts")"
"$lupdate" -silent "$@" "@$sources" -ts "$work/$(basename "$ts")" >/dev/null
if ! diff <(messages "$ts") <(messages "$work/$(basename "$ts")") >"$work/diff"; then
  echo "$ts and the sources differ (< only in the translation, > only in the sources);" \
       "run: cmake --build <build folder> --target update_translations, then translate" >&2
  cat "$work/diff" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "$ts: $(messages "$ts" | wc -l) messages, all translated"
exit "$status"
