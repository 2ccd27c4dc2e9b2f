#!/usr/bin/env python3
"""Writes the two 24-bit test bitmaps of picture_test.rc: the same pattern as
PatternPixel in test_support.cpp (white border and hole, coloured elsewhere).
The files are kept in the tree; run this only to change them."""
import struct


def pattern(x, y, w, h):
    if x < 6 or y < 6 or x >= w - 6 or y >= h - 6:
        return (255, 255, 255)
    if abs(x - w // 2) < 10 and abs(y - h // 2) < 10:
        return (255, 255, 255)
    return ((20 + 2 * x) & 0xFF, (40 + 3 * y) & 0xFF, 0x80)


def write(path, w, h):
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(h - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(w):
            r, g, b = pattern(x, y, w, h)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    with open(path, "wb") as f:
        f.write(file_header + header + pixels)


write("picture_in.bmp", 40, 30)
write("picture_out.bmp", 24, 20)
