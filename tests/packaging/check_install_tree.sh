#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the layout of the
# installed game.
#
#   check_install_tree.sh <build dir> <command dir> <game dir>
# with the two folders relative to the prefix (games, lib/games/quintara).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
commands=$2
gamedir=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
game="$prefix/$gamedir"
[ -x "$game/quintara" ] || fail "no game executable in $gamedir"
[ -x "$prefix/$commands/quintara" ] || fail "no launcher in $commands"
for command in "$prefix/$commands"/*; do
  page="$prefix/share/man/man6/$(basename "$command").6.gz"
  [ -s "$page" ] || fail "no manual page for $(basename "$command")"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page of $(basename "$command") has faults: $warnings"
done
for f in copyright changelog.gz; do
  [ -s "$prefix/share/doc/quintara/$f" ] || fail "missing share/doc/quintara/$f"
done
for f in Cards/back.gif Cards/16s.gif "Cards/Full House.gif" buttons/holdbutton-up.gif \
         PayTables/DeucesWildPays/5pay.gif "Sounds/startup/35.wav" Sounds/misc/7.wav \
         images/background.gif help/index.html; do
  [ -s "$game/$f" ] || fail "missing $f beside the installed game"
done
desktop-file-validate "$prefix/share/applications/org.quintara.Quintara.desktop"
for size in 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.quintara.Quintara.png"
  [ -s "$icon" ] || fail "missing ${size}x${size} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $icon is not ${size}x${size}"
done
[ -s "$prefix/share/metainfo/org.quintara.Quintara.metainfo.xml" ] || fail "missing AppStream metadata"

# The launcher works from anywhere: it starts the game from its own folder.
out=$(cd / && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QUINTARA_FIRST_PAINT_PROBE=1 \
      HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" timeout 30 "$prefix/$commands/quintara" 2>&1) \
  || fail "the installed launcher did not start the game: $out"

# The features' modules are installed beside the game: the recorder's,
# opened after the first paint and not before it, and the windows'.
for name in quintara-recorder.so quintara-windows.so; do
  [ -s "$game/$name" ] || fail "no $name beside the installed game"
  # The game opens it only when it matches the record beside it.
  [ "$(cat "$game/$name.check" 2>/dev/null)" = "$(printf 'size %s\nsha256 %s' \
      "$(stat -c %s "$game/$name")" "$(sha256sum "$game/$name" | cut -d' ' -f1)")" ] \
    || fail "the installed $name does not match $name.check beside it"
done
out=$(cd / && bash "$here/../features/first_paint_maps.sh" "$game/quintara" 2>&1) \
  || fail "the installed game's features' module: $out"

# The strategy advisor is installed beside the game with its own launcher.
[ -x "$game/quintara-analyze" ] || fail "no quintara-analyze in $gamedir"
[ -x "$prefix/$commands/quintara-analyze" ] || fail "no quintara-analyze launcher in $commands"
best=$(cd / && timeout 60 "$prefix/$commands/quintara-analyze" "Jacks or Better" 1s 13s 12s 11s 10s 2>&1) \
  || fail "the installed quintara-analyze did not run: $best"
echo "$best" | grep -q '^ *1 *800\.000000  1s 13s 12s 11s 10s$' \
  || fail "quintara-analyze does not hold a dealt royal for 800: $best"
# The manual page's examples, as man shows them, run when typed as shown.
examples=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$prefix/share/man/man6/quintara-analyze.6.gz" 2>/dev/null \
           | sed -n '/^EXAMPLES/,/^SEE ALSO/p' | sed -n 's/^ *\(quintara-analyze .*\)$/\1/p')
[ "$(echo "$examples" | grep -c '"')" -ge 2 ] || fail "the manual page shows its examples without quotes: $examples"
# They run in a folder of their own, where an example may leave a file,
# with a settings folder of their own (--variant reads the player's tables).
mkdir "$prefix/examples"
while IFS= read -r example; do
  out=$(cd "$prefix/examples" && HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" \
        PATH="$prefix/$commands:$PATH" timeout 120 bash -c "$example" 2>&1) \
    || fail "the manual page's example fails as typed: $example: $out"
done <<< "$examples"
# The name without its quotes is refused with a message that says to quote it.
if out=$(cd / && timeout 60 "$prefix/$commands/quintara-analyze" --game Jacks or Better 2>&1); then
  fail "quintara-analyze took an unquoted game name: $out"
fi
echo "$out" | grep -q 'quotes, as in --game "Jacks or Better"' \
  || fail "an unquoted game name is not told to be quoted: $out"
echo "PASS: installed tree"
