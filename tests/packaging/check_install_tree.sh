#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the layout of the
# installed game.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
game="$prefix/lib/quintara"
[ -x "$game/quintara" ] || fail "no game executable in lib/quintara"
[ -x "$prefix/bin/quintara" ] || fail "no launcher in bin"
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
      HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" timeout 30 "$prefix/bin/quintara" 2>&1) \
  || fail "the installed launcher did not start the game: $out"
echo "PASS: installed tree"
