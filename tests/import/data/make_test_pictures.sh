#!/usr/bin/env bash
# Writes the GIF89a, PNG and JPEG pictures of the import tests with ImageMagick, the way today's
# editors write them. The tests only read the committed files (and ask ImageMagick how it decodes
# them); run this again (ImageMagick 6 and python3 needed) only to change them. Every file is
# checked for the layout its name promises.
set -euo pipefail
cd "$(dirname "$0")"

# Soft shapes with a few hard edges, like a photograph of an object on a table.
scene() {  # WIDTH HEIGHT SEED
  convert -seed "$3" -size "$1x$2" plasma:fractal -blur 0x3 \
    -fill '#203040' -draw "rectangle $(($1 / 5)),$(($2 / 4)) $(($1 / 3)),$(($2 / 2))" \
    -fill '#e0c080' -draw "circle $(($1 * 2 / 3)),$(($2 / 2)) $(($1 * 2 / 3)),$(($2 / 5))" "$4"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# GIF89a: a comment and a graphic-control block (for the transparent colour) before the image.
convert -comment "made for vek" -seed 11 -size 96x64 plasma:fractal -colors 16 \
  -transparent "$(convert -seed 11 -size 96x64 plasma:fractal -colors 16 -format '%[pixel:p{0,0}]' info:)" \
  GIF:gif89a_comment.gif

# GIF89a animation: a graphic-control block and the NETSCAPE2.0 loop block before the first
# frame; the later frames bring their own colour tables.
scene 120 80 21 "$work/a.png"
scene 120 80 22 "$work/b.png"
scene 120 80 23 "$work/c.png"
convert -delay 20 -loop 0 "$work/a.png" "$work/b.png" "$work/c.png" -colors 64 GIF:gif89a_animated.gif

# Palette PNGs: 8 bits and 4 bits an index.
scene 200 150 31 "$work/p.png"
convert "$work/p.png" +dither -colors 60 -strip PNG8:palette.png
convert "$work/p.png" +dither -colors 16 -strip -define png:bit-depth=4 PNG8:palette4.png

# True-colour PNG larger than the screen: the picture is fitted to it.
scene 360 240 41 "$work/t.png"
convert "$work/t.png" -strip PNG24:rgb.png

# 16 bits a sample, an alpha channel, stored interlaced (Adam7).
scene 96 64 51 "$work/i.png"
convert "$work/i.png" -alpha set -channel A -evaluate set 60% +channel -depth 16 -interlace PNG \
  -strip PNG64:rgba16_interlaced.png

# Interlaced palette PNG larger than the screen both ways: every row is kept through the passes,
# and the picture is fitted to the screen.
convert -size 330x260 gradient:navy-gold -swirl 120 +dither -colors 40 -interlace PNG -strip \
  PNG8:palette_interlaced.png

# Grey PNG, 8 bits.
convert -size 150x100 gradient:white-black -swirl 90 -strip -define png:color-type=0 \
  -define png:bit-depth=8 PNG:grey.png

# JPEGs: grey, colour (4:2:0, larger than the screen) and progressive colour.
scene 240 160 61 "$work/g.png"
convert "$work/g.png" -colorspace Gray -quality 85 -strip JPEG:grey.jpg
scene 400 300 71 "$work/j.png"
convert "$work/j.png" -quality 85 -sampling-factor 2x2 -strip JPEG:colour.jpg
scene 160 120 81 "$work/q.png"
convert "$work/q.png" -quality 80 -interlace JPEG -strip JPEG:progressive.jpg

# CMYK, as print workflows write it (inverted, with Adobe's marker): shown in its colours.
scene 120 80 91 "$work/k.png"
convert "$work/k.png" -colorspace CMYK -quality 85 -strip JPEG:cmyk.jpg

python3 - <<'PY'
import struct

def gif_blocks(name):
    d = open(name, "rb").read()
    assert d[:6] == b"GIF89a", name
    assert d[10] & 0x80, name + ": no global colour table"
    pos = 13 + (3 << ((d[10] & 7) + 1))
    labels = []
    while d[pos] == 0x21:
        labels.append(d[pos + 1])
        pos += 2
        while d[pos]:
            pos += d[pos] + 1
        pos += 1
    assert d[pos] == 0x2C, name
    assert not d[pos + 9] & 0x80, name + ": first image has a local table"
    return labels

assert gif_blocks("gif89a_comment.gif") == [0xF9, 0xFE], gif_blocks("gif89a_comment.gif")
# The NETSCAPE2.0 loop block and ImageMagick's own application block.
assert gif_blocks("gif89a_animated.gif") == [0xF9, 0xFF, 0xFF], gif_blocks("gif89a_animated.gif")
assert open("gif89a_animated.gif", "rb").read().count(b"\x21\xf9\x04") == 3

def ihdr(name):
    d = open(name, "rb").read()
    w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", d[16:29])
    return w, h, depth, ctype, interlace

assert ihdr("palette.png") == (200, 150, 8, 3, 0), ihdr("palette.png")
assert ihdr("palette4.png") == (200, 150, 4, 3, 0), ihdr("palette4.png")
assert ihdr("rgb.png") == (360, 240, 8, 2, 0), ihdr("rgb.png")
assert ihdr("rgba16_interlaced.png") == (96, 64, 16, 6, 1), ihdr("rgba16_interlaced.png")
assert ihdr("grey.png") == (150, 100, 8, 0, 0), ihdr("grey.png")
assert ihdr("palette_interlaced.png") == (330, 260, 8, 3, 1), ihdr("palette_interlaced.png")

def sof(name):
    d = open(name, "rb").read()
    pos = 2
    while True:
        assert d[pos] == 0xFF
        marker, length = d[pos + 1], struct.unpack(">H", d[pos + 2:pos + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            h, w, n = struct.unpack(">HHB", d[pos + 5:pos + 10])
            return marker, w, h, n
        pos += 2 + length

assert sof("grey.jpg") == (0xC0, 240, 160, 1), sof("grey.jpg")
assert sof("colour.jpg") == (0xC0, 400, 300, 3), sof("colour.jpg")
assert sof("progressive.jpg") == (0xC2, 160, 120, 3), sof("progressive.jpg")
assert sof("cmyk.jpg") == (0xC0, 120, 80, 4), sof("cmyk.jpg")
assert b"Adobe" in open("cmyk.jpg", "rb").read()
PY
ls -l gif89a_*.gif ./*.png ./*.jpg
