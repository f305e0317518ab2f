# Sourced by the end-to-end scripts, inside Xvfb.
#
#   start_game <game> <log file>
# starts the game and waits for its visible window, first paint included:
# sets pid and wid, or fails naming what went wrong (fail comes from the
# script that sources this file).
start_game() {
  "$1" >"$2" 2>&1 &
  pid=$!
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --name '^Quintara 2\.1$' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$2" >&2; fail "the game exited at start-up"; }
    sleep 0.2
  done
  [ -n "$wid" ] || fail "no window titled 'Quintara 2.1' appeared"
  sleep 1.5  # start-up sound and first paint
}
