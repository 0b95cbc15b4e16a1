#!/usr/bin/env bash
# Draws the two backdrop pictures of the manual's first model (a house seen from the front and
# from the side) as GIF87a files, the form picgrab reads without a question. They are committed;
# this is how they were made.
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert
# The house stands in the square (20, 20)-(119, 119) that picgrab's frame reaches with twenty
# presses of 6 and twenty of 2.
"$IM" -size 320x200 xc:'#7fb0e0' +antialias \
  -fill '#3c8c3c' -draw 'rectangle 0,120 319,199' \
  -fill '#e8d8b0' -stroke black -draw 'rectangle 35,65 104,119' \
  -fill '#b03020' -draw 'polygon 28,65 70,30 111,65' \
  -fill '#603018' -draw 'rectangle 62,95 77,119' \
  -fill '#c0e0ff' -draw 'circle 70,80 70,74' \
  +antialias -colors 32 +dither /tmp/vek-house-front.png
"$IM" -size 320x200 xc:'#7fb0e0' +antialias \
  -fill '#3c8c3c' -draw 'rectangle 0,120 319,199' \
  -fill '#e0d0a8' -stroke black -draw 'rectangle 45,65 94,119' \
  -fill '#b03020' -draw 'polygon 40,65 70,30 99,65' \
  -fill '#c0e0ff' -draw 'rectangle 62,78 77,93' \
  +antialias -colors 32 +dither /tmp/vek-house-side.png
# One palette for both, so that the two pictures keep their colours on the one screen.
"$IM" /tmp/vek-house-front.png /tmp/vek-house-side.png +append -unique-colors /tmp/vek-house-palette.png
for view in front side; do
  "$IM" /tmp/vek-house-$view.png +dither -remap /tmp/vek-house-palette.png gif87:house-$view.gif
done
rm -f /tmp/vek-house-front.png /tmp/vek-house-side.png /tmp/vek-house-palette.png
