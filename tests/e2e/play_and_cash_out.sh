#!/usr/bin/env bash
# End-to-end check of the installed game: start it under Xvfb with an empty
# home folder, play one hand with real mouse clicks (Max Bet, hold two cards,
# Deal), cash out, and check what the player saw and what was stored.
#
#   play_and_cash_out.sh <build dir> [command dir]
#                                           install from the build dir and test
#                                           the launcher in <command dir> (games)
#   play_and_cash_out.sh --installed <exe>  test an already installed launcher
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${1:-}" = "--inside" ]; then
  shift
  game=$1 work=$2

  # Client-area coordinates of the controls the player uses.
  click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
  max_bet() { click 430 428; }
  deal() { click 508 428; }
  cash_out() { click 60 428; }
  card() { click $((78 + 110 * $1)) 230; }

  # shellcheck source=tests/e2e/game_window.sh
  source "$(dirname "$0")/game_window.sh"

  # The balance label, as the player sees it (client area 632,440 65x13).
  snap_balance() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    import -window root -crop "65x13+$((X + 632))+$((Y + 440))" +repage "$work/$1.png"
  }

  wait_exit() {
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
      sleep 0.2
    done
    fail "the game did not end"
  }

  start_game "$game" "$work/game-first.log"
  [ "$(xdotool getwindowname "$wid")" = "Quintara 2.1" ] || fail "window title"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" = 833 ] && [ "$HEIGHT" = 467 ] || fail "window size ${WIDTH}x${HEIGHT}, expected 833x467"

  max_bet
  sleep 2.5   # five cards revealed at the start-up pace
  card 0
  card 2
  import -window root "$work/held.png"
  deal
  sleep 2.5
  snap_balance before
  cash_out
  status=0
  wait_exit || status=$?
  [ "$status" = 0 ] || fail "the game exited with status $status after Cash Out"

  ini=$(grep -rl '^QTR=' "$XDG_CONFIG_HOME" 2>/dev/null | head -n 1 || true)
  [ -n "$ini" ] || fail "Cash Out stored no balance under $XDG_CONFIG_HOME"
  stored=$(sed -n 's/^QTR=//p' "$ini" | tr -d '"\r')
  [[ "$stored" =~ ^-?[0-9]+$ ]] || fail "stored balance '$stored' is not a number"
  # A first start has 100 credits; Max Bet stakes 5, the best hand pays 4000.
  [ "$stored" -ge 95 ] && [ "$stored" -le 4095 ] || fail "stored balance $stored is impossible after one hand"

  # The next start shows the stored balance: it must look exactly like the
  # balance shown before Cash Out.
  start_game "$game" "$work/game-second.log"
  snap_balance after
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 25); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; fail "the game ignored SIGTERM"; }
  wait "$pid" 2>/dev/null || true
  diff_pixels=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
  [ "$diff_pixels" = 0 ] || fail "balance shown before Cash Out differs from the stored $stored shown at the next start ($diff_pixels pixels)"
  echo "PASS: stored balance $stored matches the balance shown before Cash Out"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${1:-}" = "--installed" ]; then
  game=$2
else
  build=$1
  cmake --install "$build" --prefix "$work/prefix" >/dev/null
  game="$work/prefix/${2:-games}/quintara"
fi
[ -x "$game" ] || fail "no game at $game"

export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$XDG_CONFIG_HOME"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$game" "$work"
