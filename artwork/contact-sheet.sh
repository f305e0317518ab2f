#!/usr/bin/env bash
# Puts the generated pictures side by side in one PNG for a look:
#   artwork/contact-sheet.sh <game folder> <output.png>
# Needs ImageMagick (montage, convert).
set -euo pipefail
game=${1:?game folder, e.g. build/game}
out=${2:?output PNG}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

selectors=(JacksOrBetter TensOrBetter BonusPoker 2xBonusPoker JokerPoker 2xJokerPoker DeucesWild 2sAndJokers)
cards=()
for suit in s h d c; do for value in $(seq 1 13); do cards+=("$game/Cards/$value$suit.gif"); done; done
cards+=("$game"/Cards/{15j,16j,16s,16h,16d,16c,back}.gif)
buttons=()
for s in "${selectors[@]}"; do buttons+=("$game/buttons/$s.gif"); done
for s in "${selectors[@]}"; do buttons+=("$game/buttons/$s-down.gif"); done
buttons+=("$game"/buttons/holdbutton-{up,down,disabled}.gif "$game/images/hold.gif")

montage -background '#333' -geometry +3+3 -tile 15x "${cards[@]}" "$tmp/1.png"
montage -background '#004c07' -geometry +4+4 -tile 8x "${buttons[@]}" "$tmp/2.png"
# The 1x pictures only; the @2x drawings beside them are left out.
banners=(); for f in "$game"/Cards/[A-Z]*.gif; do [[ $f == *@2x* ]] || banners+=("$f"); done
icons=(); for f in "$game"/images/*.png; do [[ $f == *@2x* ]] || icons+=("$f"); done
montage -background '#333' -geometry +4+4 -tile 4x "${banners[@]}" "$tmp/3.png"
montage -background '#333' -geometry +4+4 -tile 8x "$game"/PayTables/*/1pay.gif "$game"/PayTables/*/5pay.gif "$tmp/4.png"
montage -background '#ff8080' -geometry +6+6 -tile 8x "${icons[@]}" "$game/images/about-logo.gif" "$tmp/5.png"
convert "$tmp"/{1,2,3,4,5}.png "$game/images/background.gif" -background '#333' -gravity center -append "$out"
echo "$out"
