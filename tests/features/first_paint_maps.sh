#!/usr/bin/env bash
# The game's first paint maps none of the libraries that only its features
# need (Qt Charts, Qt SQL and its SQLite driver, Qt PrintSupport), nor the
# sound system (SDL, which the start-up sound brings up right after); the
# recorder's module with Qt SQL is opened right after it, and the windows'
# module with Qt Charts and Qt PrintSupport is not, as long as no window of
# it has been opened.
#
#   first_paint_maps.sh <game executable>
#
# The game copies /proc/self/maps at its first paint (cFirstPaintProbe with
# QUINTARA_FIRST_PAINT_MAPS) and goes on running; its /proc/PID/maps is then
# read until the recorder's module and the history's SQLite driver are in
# it, and again a while later.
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

heavy='libQt6Charts|libQt6Sql|libQt6PrintSupport|libqsqlite|quintara-recorder\.so|quintara-windows\.so|libSDL2'
if grep -Eo "/[^ ]*($heavy)[^ ]*" "$work/first-paint.maps" | sort -u > "$work/mapped.txt" && [ -s "$work/mapped.txt" ]; then
  fail "mapped at the first paint: $(tr '\n' ' ' < "$work/mapped.txt")"
fi
echo "PASS: nothing of $heavy mapped at the first paint"

# After it: the recorder's module, Qt SQL and, once the history opens its
# file, the SQLite driver.
for ((i = 0; i < 300; i++)); do
  maps=$(cat "/proc/$pid/maps" 2>/dev/null) || fail "the game ended: $(cat "$work/out.txt")"
  missing=
  for wanted in quintara-recorder.so libQt6Sql libqsqlite libSDL2; do
    grep -q "$wanted" <<< "$maps" || missing="$missing $wanted"
  done
  [ -z "$missing" ] && break
  sleep 0.1
done
[ -z "$missing" ] || fail "not loaded after the first paint:$missing ($(cat "$work/out.txt"))"
echo "PASS: the recorder's module, Qt SQL and its SQLite driver, and SDL loaded after the first paint"

# The windows' libraries wait for a window of theirs, however long the
# table stands.
sleep 1
maps=$(cat "/proc/$pid/maps" 2>/dev/null) || fail "the game ended: $(cat "$work/out.txt")"
windows='libQt6Charts|libQt6PrintSupport|quintara-windows\.so'
if grep -Eo "/[^ ]*($windows)[^ ]*" <<< "$maps" | sort -u > "$work/windows.txt" && [ -s "$work/windows.txt" ]; then
  fail "mapped with no window opened: $(tr '\n' ' ' < "$work/windows.txt")"
fi
echo "PASS: nothing of $windows mapped while no window of theirs is open"
