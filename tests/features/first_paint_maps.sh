#!/usr/bin/env bash
# The game's first paint maps none of the libraries that only its features'
# windows need (Qt Charts, Qt SQL and its SQLite driver, Qt PrintSupport),
# nor the sound system (SDL, which the start-up sound brings up right after),
# and the features' module with those libraries is opened right after it.
#
#   first_paint_maps.sh <game executable>
#
# The game copies /proc/self/maps at its first paint (cFirstPaintProbe with
# QUINTARA_FIRST_PAINT_MAPS) and goes on running; its /proc/PID/maps is then
# read until the module and the history's SQLite driver are in it.
set -euo pipefail
game=$1
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p -m 0700 "$work/runtime"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} SDL_AUDIODRIVER=dummy \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" HOME="$work" \
  QUINTARA_FIRST_PAINT_PROBE=1 QUINTARA_FIRST_PAINT_MAPS="$work/first-paint.maps" \
  "$game" > "$work/out.txt" 2>&1 &
pid=$!

for ((i = 0; i < 300; i++)); do
  [ -s "$work/first-paint.maps" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended before its first paint: $(cat "$work/out.txt")"
  sleep 0.1
done
[ -s "$work/first-paint.maps" ] || fail "no first paint within 30 s"
grep -q 'libQt6Widgets' "$work/first-paint.maps" || fail "the copied map does not look like the game's"

heavy='libQt6Charts|libQt6Sql|libQt6PrintSupport|libqsqlite|quintara-features\.so|libSDL2'
if grep -Eo "/[^ ]*($heavy)[^ ]*" "$work/first-paint.maps" | sort -u > "$work/mapped.txt" && [ -s "$work/mapped.txt" ]; then
  fail "mapped at the first paint: $(tr '\n' ' ' < "$work/mapped.txt")"
fi
echo "PASS: nothing of $heavy mapped at the first paint"

# After it: the module, its libraries and, once the history opens its file,
# the SQLite driver.
for ((i = 0; i < 300; i++)); do
  maps=$(cat "/proc/$pid/maps" 2>/dev/null) || fail "the game ended: $(cat "$work/out.txt")"
  missing=
  for wanted in quintara-features.so libQt6Charts libQt6Sql libqsqlite libSDL2; do
    grep -q "$wanted" <<< "$maps" || missing="$missing $wanted"
  done
  [ -z "$missing" ] && break
  sleep 0.1
done
[ -z "$missing" ] || fail "not loaded after the first paint:$missing ($(cat "$work/out.txt"))"
echo "PASS: the features' module, Qt Charts, Qt SQL and its SQLite driver, and SDL loaded after the first paint"
