#!/usr/bin/env bash
# End-to-end check of what a screen reader sees: the built game runs under
# Xvfb in a private D-Bus session with its own AT-SPI accessibility bus, and
# screen_reader.py reads its accessible tree with pyatspi and plays one hand
# through accessible actions only.
#
#   screen_reader.sh <game executable>
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = "--inside" ]; then
  game=$2 work=$3
  # The accessibility bus of this session; the registry starts on it when
  # the first client asks for it.
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
  launcher=$!
  for _ in $(seq 1 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  # The reader listens first, then the game starts.
  /usr/bin/python3 "$here/screen_reader.py" "$work/listening" &
  reader=$!
  for _ in $(seq 1 100); do
    [ -s "$work/listening" ] && break
    kill -0 "$reader" 2>/dev/null || break
    sleep 0.1
  done
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$game" >"$work/game.log" 2>&1 &
  pid=$!
  status=0
  wait "$reader" || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$launcher" 2>/dev/null || true
  if [ "$status" != 0 ]; then
    echo "--- game output" >&2
    cat "$work/game.log" >&2
  fi
  exit "$status"
fi

game=${1:?game executable}
[ -x "$game" ] || fail "no game at $game"
command -v dbus-run-session >/dev/null || fail "dbus-run-session missing (package dbus)"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi-bus-launcher missing (package at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi missing (package python3-pyatspi)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash "$0" --inside "$(realpath "$game")" "$work"
