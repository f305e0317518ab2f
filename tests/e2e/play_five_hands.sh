#!/usr/bin/env bash
# End-to-end check of a deal on five hands: the built game under Xvfb with a
# settings folder of its own set to five hands, three deals played with real
# mouse clicks (Max Bet, hold two cards, Draw), Cash Out, and the hand
# history read back: every deal has its five hands in place with the held
# cards shared, and the credits add up deal by deal and to the stored balance.
#
#   play_five_hands.sh <game executable>
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${1:-}" = "--inside" ]; then
  game=$2 work=$3
  # shellcheck source=tests/e2e/game_window.sh
  source "$(dirname "$0")/game_window.sh"
  start_game "$game" "$work/game.log"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" = 833 ] || fail "window width $WIDTH"
  band=$(( HEIGHT - 467 ))
  [ "$band" -gt 0 ] || fail "the window did not grow for five hands (${WIDTH}x${HEIGHT})"
  click() { xdotool mousemove --window "$wid" "$1" $(( $2 + band )) click 1; }
  for _ in 1 2 3; do
    click 430 428            # Max Bet: five credits on each of five hands, and the deal
    sleep 2.5
    click 78 230             # hold the first two cards
    click 188 230
    click 508 428            # Draw
    sleep 4
  done
  click 60 428               # Cash Out
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && fail "the game did not end after Cash Out"
  exit 0
fi

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME/Quintara"
printf '[REGQTR]\nQTR=1000\nFsound=0\n\n[Hands]\nhands=5\n' >"$XDG_CONFIG_HOME/Quintara/Daravu16 Runtime Certificate.ini"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x900x24" bash "$0" --inside "$game" "$work"

history="$XDG_DATA_HOME/Quintara/history.sqlite3"
[ -s "$history" ] || fail "no hand history at $history"
stored=$(sed -n 's/^QTR=//p' "$XDG_CONFIG_HOME/Quintara/Daravu16 Runtime Certificate.ini" | tr -d '"\r')
python3 - "$history" "$stored" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
stored = int(sys.argv[2])
deals = db.execute("SELECT id, hands, bet, balance_before, won, paid_beyond, balance FROM deals ORDER BY id").fetchall()
assert len(deals) == 3, f"{len(deals)} deals recorded, expected 3"
balance = 1000
for deal_id, hands, bet, before, won, beyond, after in deals:
    assert hands == 5 and bet == 5, (hands, bet)
    assert before == balance, f"deal {deal_id} starts from {before}, the balance was {balance}"
    assert before - hands * bet + won == after + beyond, f"deal {deal_id}: ledger does not hold"
    rows = db.execute("SELECT deal_place, dealt, held, final, payout, balance FROM hands WHERE deal_id = ? ORDER BY deal_place",
                      (deal_id,)).fetchall()
    assert [r[0] for r in rows] == [1, 2, 3, 4, 5], rows
    assert sum(r[4] for r in rows) == won, f"deal {deal_id}: hands pay {sum(r[4] for r in rows)}, deal won {won}"
    dealt = rows[0][1].split()
    held = rows[0][2]
    assert held == "11000", f"the clicks held {held}"
    for place, d, h, final, _, bal in rows:
        cards = final.split()
        assert d == rows[0][1] and h == held and bal == after
        assert len(set(cards)) == 5, f"a card twice in hand {place}: {final}"
        for i in range(5):
            if held[i] == "1":
                assert cards[i] == dealt[i], f"hand {place} lost held card {dealt[i]}"
            else:
                assert cards[i] not in dealt, f"hand {place} drew {cards[i]}, a card of the deal"
    balance = after
assert stored == balance, f"Cash Out stored {stored}, the last deal left {balance}"
print(f"PASS: three five-hand deals, ledger holds, stored balance {stored}")
PY
