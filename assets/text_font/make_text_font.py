#!/usr/bin/env python3
# Derives the text screen's font "text_font.bin" from the Terminus bitmap font (8 x 16, regular),
# as Debian ships it in the package xfonts-terminus:
#     /usr/share/fonts/X11/misc/ter-u16n_unicode.pcf.gz
# Terminus Font is licensed under the SIL Open Font License 1.1 (OFL.txt beside this script);
# "Terminus Font" is a Reserved Font Name, so the derived file goes by "vek text font".
#
# A dev tool only: the build embeds the committed text_font.bin and never runs this.
#
# text_font.bin holds the 256 characters of code page 437 (the character set of the PC's text
# mode), 16 bytes each, top row first, bit 7 the leftmost pixel: 4096 bytes. Codes 1-31 and
# 127 are the code page's pictures (faces, card suits, arrows, ...), as the text mode shows them;
# code 0 and 255 are blank. A character Terminus does not have is left blank and named on
# standard error.
#
# Usage: make_text_font.py [--pcf FONT.pcf[.gz]] [--out text_font.bin] [--preview]

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "font"))
# The PCF reader, the placing of a glyph in its cell and the command line are the modeller's font
# tool's.
from make_font_dat import cell_of, font_tool_arguments, read_pcf  # noqa: E402

CELL_WIDTH = 8
CELL_HEIGHT = 16
DEFAULT_PCF = "/usr/share/fonts/X11/misc/ter-u16n_unicode.pcf.gz"

# Code page 437's pictures for the control codes, which Python's cp437 codec leaves as controls.
CONTROL_PICTURES = (
    "\u0000\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B"
    "\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194"
    "\u25B2\u25BC"
)


def unicode_of(code):
    if code < 32:
        return CONTROL_PICTURES[code]
    if code == 127:
        return "\u2302"
    if code == 255:
        return "\u00A0"
    return bytes([code]).decode("cp437")


def main():
    args = font_tool_arguments(
        DEFAULT_PCF, os.path.join(os.path.dirname(__file__), "text_font.bin")
    )

    ascent, glyphs = read_pcf(args.pcf)
    out = bytearray()
    for code in range(256):
        u = unicode_of(code)
        cell = [[0] * CELL_WIDTH for _ in range(CELL_HEIGHT)]
        if code not in (0, 32, 255):
            if ord(u) in glyphs:
                cell = cell_of(ascent, glyphs[ord(u)], CELL_WIDTH, CELL_HEIGHT)
            else:
                print(f"no glyph for code {code} (U+{ord(u):04X}); left blank", file=sys.stderr)
        if args.preview:
            print(f"{code} U+{ord(u):04X}")
            for row in cell:
                print("".join("#" if b else "." for b in row))
        for row in cell:
            out.append(sum(bit << (7 - c) for c, bit in enumerate(row)))
    if not args.preview:
        with open(args.out, "wb") as f:
            f.write(bytes(out))


if __name__ == "__main__":
    main()
