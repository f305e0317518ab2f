#!/usr/bin/env bash
# End-to-end check of an unclean end: the built game under Xvfb with a
# stored balance of 1000 deals a hand with a real click on Max Bet and is
# killed (SIGKILL). The next start asks to restore the 995 the dealt hand
# left; Enter takes the default, Restore, which stores 995 at once. That
# copy deals another hand and is stopped with SIGTERM while it is out, which
# ends it normally with 990 stored as Cash Out stores it (the stake spent),
# and the hand history tells the whole story.
#
#   unclean_end.sh <game executable>
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

stored_balance() { sed -n 's/^QTR=//p' "$XDG_CONFIG_HOME/Quintara/Daravu16 Runtime Certificate.ini" | tr -d '"\r'; }

if [ "${1:-}" = "--inside" ]; then
  game=$2 work=$3
  # shellcheck source=tests/e2e/game_window.sh
  source "$(dirname "$0")/game_window.sh"
  history="$XDG_DATA_HOME/Quintara/history.sqlite3"
  deals() { python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(\"SELECT count(*) FROM events WHERE kind = 'deal'\").fetchone()[0])" "$history" 2>/dev/null || echo 0; }

  start_game "$game" "$work/game-first.log"
  xdotool mousemove --window "$wid" 430 428 click 1   # Max Bet: five credits, and the deal
  for _ in $(seq 1 50); do [ "$(deals)" = 1 ] && break; sleep 0.2; done
  [ "$(deals)" = 1 ] || fail "the deal was not recorded"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  [ "$(stored_balance)" = 1000 ] || fail "the killed copy stored $(stored_balance)"

  start_game "$game" "$work/game-second.log"
  question=""
  for _ in $(seq 1 50); do
    question=$(xdotool search --onlyvisible --name '^Quintara$' 2>/dev/null | head -n 1 || true)
    [ -n "$question" ] && break
    sleep 0.2
  done
  [ -n "$question" ] || fail "no question to restore the balance came up"
  import -window root "$work/question.png"
  xdotool windowfocus --sync "$question"
  xdotool key Return
  for _ in $(seq 1 25); do [ "$(stored_balance)" = 995 ] && break; sleep 0.2; done
  [ "$(stored_balance)" = 995 ] || fail "Restore stored $(stored_balance), expected 995"

  # Another hand dealt, and the end comes while it is out.
  xdotool mousemove --window "$wid" 430 428 click 1
  for _ in $(seq 1 50); do [ "$(deals)" = 2 ] && break; sleep 0.2; done
  [ "$(deals)" = 2 ] || fail "the second deal was not recorded"
  kill -TERM "$pid"
  status=0
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || status=$?; break; }
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; fail "the game did not end on SIGTERM"; }
  [ "$status" = 0 ] || fail "the game ended with status $status on SIGTERM"
  exit 0
fi

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME/Quintara"
printf '[REGQTR]\nQTR=1000\nFsound=0\n' >"$XDG_CONFIG_HOME/Quintara/Daravu16 Runtime Certificate.ini"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$game" "$work"

[ "$(stored_balance)" = 990 ] || fail "SIGTERM stored $(stored_balance), expected 990"
python3 - "$XDG_DATA_HOME/Quintara/history.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
events = [tuple(r) for r in db.execute("SELECT kind, balance FROM events ORDER BY at, id")]
expected = [("start", 1000), ("deal", 995), ("start", 1000), ("restore", 995), ("deal", 990), ("cash-out", 990)]
assert events == expected, f"events {events}, expected {expected}"
print("PASS: the killed copy's 995 was restored, and SIGTERM with a hand out stored 990 as Cash Out does")
PY
