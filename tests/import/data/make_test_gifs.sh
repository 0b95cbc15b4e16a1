#!/usr/bin/env bash
# Writes the GIF87a pictures of the import tests with ImageMagick, an encoder of its own, so that
# the decoder is tested on files nobody here encoded. The tests only read the committed files;
# run this again (ImageMagick 6 and python3 needed) only to change them. Every file is checked
# for the "GIF87a" signature and for having no extension blocks.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT


# Two colours: a ring with a square hole (colour table of 2 entries, 1 bit a pixel).
convert -size 48x32 xc:white +antialias -fill black -draw "circle 24,16 24,5" \
  -fill white -draw "rectangle 20,12 28,20" -colors 2 -strip GIF87:two.gif

# Sixteen colours (codes start at 5 bits and widen).
convert -seed 5 -size 64x48 plasma:fractal -colors 16 -strip GIF87:sixteen.gif

# 256 distinct colours in random order: nearly every code is new, so the 4,096-entry table fills
# and the encoder clears it.
python3 - "$work/noise.ppm" <<'PY'
import random, sys
random.seed(3)
w = h = 72
palette = [((i * 37) % 256, (i * 91 + 17) % 256, 255 - i) for i in range(256)]
indices = (list(range(256)) * (w * h // 256 + 1))[: w * h]
random.shuffle(indices)
with open(sys.argv[1], "wb") as f:
    f.write(b"P6 %d %d 255\n" % (w, h) + b"".join(bytes(palette[i]) for i in indices))
PY
convert "$work/noise.ppm" -strip GIF87:full256.gif

# 50 wide at left 300: the right 30 columns lie off the screen.
convert -size 50x40 gradient:white-navy -colors 8 -page 350x40+300+0 -strip GIF87:right_edge.gif

# 260 rows: the last 60 lie below the screen.
convert -size 24x260 gradient:orange-purple -colors 16 -strip GIF87:tall.gif

# One pixel.
convert -size 1x1 xc:'#336699' -strip GIF87:one.gif

# A full-screen picture to crop: soft shapes in 48 colours.
convert -seed 7 -size 320x200 plasma:fractal -blur 0x4 +dither -colors 48 -strip GIF87:picture.gif

# Stored interlaced: rows 0, 8, 16, … first.
convert -size 64x40 gradient:green-black -colors 16 -interlace GIF -strip GIF87:interlaced.gif

# A small icon sheet with known bits (see the iconmake tests): white background; in icon 1,
# column 3 gives the bytes 10, 13, 26, 0; icon 8 has a diagonal; icon 18's last column is drawn
# in three shades.
python3 - "$work/sheet.pgm" <<'PY'
import sys
w, h = 192, 96
px = [[255] * w for _ in range(h)]
def column(x, top, byte, shade=0):
    for k in range(8):
        if not byte & (128 >> k):
            px[top + k][x] = shade
for b, byte in enumerate([10, 13, 26, 0]):
    column(3, 8 * b, byte)
for c in range(32):
    px[32 + c][32 + c] = 90
for r in range(32):
    px[64 + r][160 + 31] = (0, 90, 170)[r % 3]
with open(sys.argv[1], "wb") as f:
    f.write(b"P5 %d %d 255\n" % (w, h) + bytes(v for row in px for v in row))
PY
convert "$work/sheet.pgm" -strip GIF87:sheet.gif

# The signature, then a walk over the blocks: one image and the trailer, no "!" extension.
# (The GIF89a pictures beside them are make_test_pictures.sh's.)
gifs=(two.gif sixteen.gif full256.gif right_edge.gif tall.gif one.gif picture.gif interlaced.gif
  sheet.gif)
python3 - "${gifs[@]}" <<'PY'
import sys
for name in sys.argv[1:]:
    d = open(name, "rb").read()
    assert d[:6] == b"GIF87a", name + ": not GIF87a"
    pos = 13 + ((3 << ((d[10] & 7) + 1)) if d[10] & 0x80 else 0)
    images = 0
    while d[pos] != 0x3B:
        assert d[pos] == 0x2C, "%s: block 0x%02x at %d" % (name, d[pos], pos)
        images += 1
        pos += 10 + ((3 << ((d[pos + 9] & 7) + 1)) if d[pos + 9] & 0x80 else 0) + 1
        while d[pos]:
            pos += d[pos] + 1
        pos += 1
    assert images == 1, name
PY
ls -l "${gifs[@]}"
