#!/usr/bin/env bash
# Writes the seed pictures of picture_decoder_fuzz with ImageMagick: small files of every kind
# the target reads, so that the fuzzer starts from inside each format. Run again only to change
# them (ImageMagick 6 needed).
set -euo pipefail
cd "$(dirname "$0")/picture_decoder_fuzz"
src() { convert -seed 3 -size 24x16 plasma:fractal "$@"; }
convert -comment seed -seed 3 -size 24x16 plasma:fractal -colors 16 GIF:gif89a_comment.gif
convert -delay 10 -loop 0 -seed 4 -size 12x8 plasma:fractal plasma:fractal -colors 8 GIF:gif89a_animated.gif
src -colors 4 -strip GIF87:gif87a.gif
src +dither -colors 16 -strip PNG8:palette.png
src +dither -colors 4 -strip -define png:bit-depth=2 PNG8:palette2.png
src -strip PNG24:rgb.png
src -alpha set -depth 16 -interlace PNG -strip PNG64:rgba16_interlaced.png
src -colorspace Gray -threshold 50% -depth 1 -strip -define png:bit-depth=1 -define png:color-type=0 PNG:grey1.png
src -colorspace Gray -alpha set -strip -define png:color-type=4 PNG:grey_alpha.png
src -colorspace Gray -quality 75 -strip JPEG:grey.jpg
src -quality 75 -strip JPEG:colour.jpg
src -quality 75 -interlace JPEG -strip JPEG:progressive.jpg
convert -size 24x16 xc:cyan -colorspace CMYK -quality 75 -strip JPEG:cmyk.jpg
# A phone's photograph turned a quarter: colour.jpg with an EXIF block of orientation 6.
python3 - <<'PY'
import struct
d = open("colour.jpg", "rb").read()
tiff = b"MM" + struct.pack(">HIH", 42, 8, 1) + struct.pack(">HHIHH", 0x0112, 3, 1, 6, 0) + struct.pack(">I", 0)
app1 = b"Exif\0\0" + tiff
seg = b"\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1
open("exif_rotated.jpg", "wb").write(d[:2] + seg + d[2:])
PY
ls -l
