#!/usr/bin/env python3
# Derives the modeller's font file "font.dat" from the "fixed" 8x13 bitmap font of the X Window
# System, as Debian ships it in the package xfonts-base (font-misc-misc):
#     /usr/share/fonts/X11/misc/8x13B-ISO8859-1.pcf.gz   (bold, the default here)
#     /usr/share/fonts/X11/misc/8x13-ISO8859-1.pcf.gz    (regular)
# Licence of that font, from its COPYING: "Public domain font.  Share and enjoy."
#
# A dev tool only: the build and the tests use the committed font.dat and never run this.
#
# font.dat holds 36 glyph blocks, "A".."Z" then "0".."9"; each block is 13 pixel lines of eight
# characters ("1" ink, "0" paper), top row first, then one separator line; every line ends with
# CR LF, 504 lines in all.
#
# Usage: make_font_dat.py [--pcf FONT.pcf[.gz]] [--out font.dat] [--preview]

import argparse
import gzip
import os
import struct
import sys

CELL_WIDTH = 8
CELL_HEIGHT = 13
CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
DEFAULT_PCF = "/usr/share/fonts/X11/misc/8x13B-ISO8859-1.pcf.gz"

# PCF table types.
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8

# PCF format bits.
PCF_GLYPH_PAD_MASK = 3
PCF_BYTE_MASK = 1 << 2  # most significant byte first
PCF_BIT_MASK = 1 << 3  # most significant bit first
PCF_COMPRESSED_METRICS = 0x100


class Table:
    """One table of a PCF file: its format word and a reader in its byte order."""

    def __init__(self, data, offset):
        (self.format,) = struct.unpack_from("<I", data, offset)
        self.order = ">" if self.format & PCF_BYTE_MASK else "<"
        self.data = data
        self.pos = offset + 4

    def read(self, code):
        (value,) = struct.unpack_from(self.order + code, self.data, self.pos)
        self.pos += struct.calcsize(code)
        return value


def read_pcf(path):
    """Returns (font ascent, glyphs by code point), each glyph (metrics, rows of bits)."""
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x01fcp":
        sys.exit(f"{path}: not a PCF font")
    (count,) = struct.unpack_from("<I", data, 4)
    tables = {}
    for i in range(count):
        kind, _fmt, _size, offset = struct.unpack_from("<IIII", data, 8 + 16 * i)
        tables[kind] = offset

    accel_kind = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in tables else PCF_ACCELERATORS
    t = Table(data, tables[accel_kind])
    t.pos += 8  # eight flag bytes
    ascent = t.read("i")

    t = Table(data, tables[PCF_METRICS])
    metrics = []
    if t.format & PCF_COMPRESSED_METRICS:
        for _ in range(t.read("H")):
            lsb, rsb, width, asc, desc = (t.read("B") - 0x80 for _ in range(5))
            metrics.append((lsb, rsb, width, asc, desc))
    else:
        for _ in range(t.read("I")):
            lsb, rsb, width, asc, desc = (t.read("h") for _ in range(5))
            t.read("H")
            metrics.append((lsb, rsb, width, asc, desc))

    t = Table(data, tables[PCF_BITMAPS])
    glyph_count = t.read("I")
    offsets = [t.read("I") for _ in range(glyph_count)]
    t.pos += 16  # the four bitmap sizes
    bitmap_base = t.pos
    pad = 1 << (t.format & PCF_GLYPH_PAD_MASK)
    msb_bit_first = bool(t.format & PCF_BIT_MASK)
    bitmaps = []
    for index, (lsb, rsb, _w, asc, desc) in enumerate(metrics):
        width = rsb - lsb
        stride = (width + 7) // 8
        stride = (stride + pad - 1) // pad * pad
        rows = []
        for r in range(asc + desc):
            start = bitmap_base + offsets[index] + r * stride
            row = []
            for c in range(width):
                byte = data[start + c // 8]
                bit = 7 - c % 8 if msb_bit_first else c % 8
                row.append((byte >> bit) & 1)
            rows.append(row)
        bitmaps.append(rows)

    t = Table(data, tables[PCF_BDF_ENCODINGS])
    first_col, last_col, first_row, last_row, _default = (t.read("H") for _ in range(5))
    glyphs = {}
    for byte1 in range(first_row, last_row + 1):
        for byte2 in range(first_col, last_col + 1):
            index = t.read("H")
            if index != 0xFFFF:
                glyphs[byte1 * 256 + byte2] = (metrics[index], bitmaps[index])
    return ascent, glyphs


def cell_of(ascent, glyph, width=CELL_WIDTH, height=CELL_HEIGHT):
    """The glyph placed in a cell of width x height (this font's 8 x 13 unless told): baseline at
    row `ascent`, origin at column 0; what falls outside the cell is cut off."""
    (lsb, _rsb, _width, asc, _desc), rows = glyph
    cell = [[0] * width for _ in range(height)]
    for r, row in enumerate(rows):
        y = ascent - asc + r
        for c, bit in enumerate(row):
            x = lsb + c
            if bit and 0 <= x < width and 0 <= y < height:
                cell[y][x] = 1
    return cell


def font_tool_arguments(default_pcf, default_out):
    """The command line both font tools take: --pcf FONT, --out FILE, --preview."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--pcf", default=default_pcf)
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--preview", action="store_true", help="print the glyphs, write nothing")
    return parser.parse_args()


def main():
    args = font_tool_arguments(DEFAULT_PCF, os.path.join(os.path.dirname(__file__), "font.dat"))

    ascent, glyphs = read_pcf(args.pcf)
    lines = []
    for ch in CHARACTERS:
        if ord(ch) not in glyphs:
            sys.exit(f"{args.pcf}: no glyph for {ch!r}")
        cell = cell_of(ascent, glyphs[ord(ch)])
        if args.preview:
            print(ch)
            for row in cell:
                print("".join("#" if b else "." for b in row))
            continue
        lines.extend("".join(str(b) for b in row) for row in cell)
        lines.append(ch)  # the separator line: its content is never read
    if args.preview:
        return
    with open(args.out, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
