#!/usr/bin/env python3
"""Draws the calculator's pictures and writes them as Windows files.

    house.bmp        bitmap 129: 115 x 118, 24 bits; white (0xFFFFFF) is the
                     transparent colour, so the house itself never uses it
    house_150.bmp    the same at 150 % (173 x 177) and 200 % (230 x 236), for
    house_200.bmp    displays at those scales: drawn, not stretched
    loancalc.ico     icon 128: 32 x 32 and 16 x 16, 16 colours; then 20, 24,
                     40, 48, 64 and 256 pixels square in 32 bits with alpha,
                     the sizes Explorer and the task bar ask for above 100 %
    house_large.ico  icon 131: 32 x 32 and 48 x 48, 256 colours; then 64 x 64
                     in 32 bits
    wizard.bmp       the installer's welcome and finish pages' picture:
    wizard_150.bmp   164 x 314, the size NSIS asks for, and the same at 150 %
    wizard_200.bmp   (246 x 471) and 200 % (328 x 628); 24 bits

Every icon image is one house: the 16-colour house of the 16 and 32 pixel
images, laid out on their own pixel grids. The larger sizes draw the same
shapes in the same colours (house_icon), scaled from the 32 pixel layout with
every straight edge on a pixel, an outline as heavy as the size allows, and
from 48 pixels on a little more detail (roof tiles, window sills, door
panels). The picture button's house (house_vector, with its coin) is a
picture of its own, scaled from one drawing and sampled 4 x 4 per pixel.
Outer edges stay hard (a pixel is either house or background), since a soft
edge would carry the background's colour onto whatever the picture is drawn
over.

Standard library only. Run it from anywhere; it writes beside itself.
With --check it writes nothing and fails when a file differs from what it
would write.
"""

import bisect
import os
import struct
import sys
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))

# --- shapes -----------------------------------------------------------------


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def ellipse(cx, cy, rx, ry, n=48):
    import math

    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def bar(x0, y0, x1, y1, width):
    """A straight stroke from (x0, y0) to (x1, y1) with square ends."""
    import math

    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ux, uy = dx / length * width / 2, dy / length * width / 2
    nx, ny = -uy, ux
    return [
        (x0 - ux + nx, y0 - uy + ny),
        (x1 + ux + nx, y1 + uy + ny),
        (x1 + ux - nx, y1 + uy - ny),
        (x0 - ux - nx, y0 - uy - ny),
    ]


class Polygon:
    def __init__(self, points, colour):
        self.points = points
        self.colour = colour
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))
        self.edges = [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]


def render(shapes, width, height, samples):
    """Paints the shapes in order; returns rows of (r, g, b) or None (background).

    A sample point is inside a polygon when an odd number of its edges cross
    the point's row to the right of it (and the point is in the polygon's
    box). Each row of sample points is painted span by span, shape after
    shape, so the last shape that covers a point gives its colour.
    """
    polys = [Polygon(points, colour) for points, colour in shapes]
    offsets = [(i + 0.5) / samples for i in range(samples)]
    xs = [px + ox for px in range(width) for ox in offsets]
    image = []
    for py in range(height):
        rows = []
        for oy in offsets:
            y = py + oy
            line = [None] * len(xs)
            for poly in polys:
                x0, y0, x1, y1 = poly.box
                if not (y0 <= y <= y1):
                    continue
                cuts = sorted(
                    xa + (y - ya) * (xb - xa) / (yb - ya) for (xa, ya), (xb, yb) in poly.edges if (ya > y) != (yb > y)
                )
                # Between cuts[i] and cuts[i + 1] (from cuts[i] on, before
                # cuts[i + 1]) a point has len(cuts) - i - 1 cuts right of it.
                first, last = bisect.bisect_left(xs, x0), bisect.bisect_right(xs, x1)
                for i in range(len(cuts) - 2, -1, -1):
                    if (len(cuts) - i - 1) % 2 == 1:
                        lo = max(first, bisect.bisect_left(xs, cuts[i]))
                        hi = min(last, bisect.bisect_left(xs, cuts[i + 1]))
                        if lo < hi:
                            line[lo:hi] = [poly.colour] * (hi - lo)
            rows.append(line)
        row = []
        for px in range(width):
            covered = [c for line in rows for c in line[px * samples : (px + 1) * samples] if c is not None]
            if 2 * len(covered) < samples * samples:
                row.append(None)
            else:
                n = len(covered)
                row.append(tuple(round(sum(c[i] for c in covered) / n) for i in range(3)))
        image.append(row)
    return image


def rgb(value):
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


# --- the drawings -------------------------------------------------------------

# The 16 standard colours, in the order of the 16-colour palette.
VGA = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]  # fmt: skip
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = (rgb(c) for c in VGA[:8])
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = (rgb(c) for c in VGA[8:])


def house_32():
    s = []
    s.append((rect(3, 28, 29, 31), GREEN))  # lawn
    s.append((rect(21, 4, 25, 14), BLACK))  # chimney
    s.append((rect(22, 5, 24, 14), MAROON))
    s.append((rect(5, 14, 27, 29), BLACK))  # walls
    s.append((rect(6, 15, 26, 28), WHITE))
    s.append((rect(6, 15, 26, 17), SILVER))  # shadow under the eaves
    s.append(([(1, 16), (16, 1), (31, 16)], BLACK))  # roof
    s.append(([(3.5, 15), (16, 2.5), (28.5, 15)], RED))
    s.append(([(3.5, 15), (28.5, 15), (27.5, 14), (4.5, 14)], MAROON))  # eave
    s.append((rect(14, 7, 18, 11), NAVY))  # attic window
    s.append((rect(15, 8, 17, 10), AQUA))
    s.append((rect(13, 19, 19, 28), BLACK))  # door
    s.append((rect(14, 20, 18, 28), OLIVE))
    s.append((rect(16, 23, 17, 24), YELLOW))
    for x in (7, 21):  # windows with a cross
        s.append((rect(x, 19, x + 5, 24), NAVY))
        s.append((rect(x + 1, 20, x + 4, 23), AQUA))
        s.append((rect(x + 2, 20, x + 3, 23), NAVY))
        s.append((rect(x + 1, 21, x + 4, 22), NAVY))
    return s


def house_16():
    s = []
    s.append((rect(1, 14, 15, 16), GREEN))  # lawn
    s.append((rect(11, 1, 14, 6), BLACK))  # chimney
    s.append((rect(12, 2, 13, 6), MAROON))
    s.append((rect(2, 7, 14, 15), BLACK))  # walls
    s.append((rect(3, 8, 13, 14), WHITE))
    s.append(([(0, 8), (8, 0), (16, 8)], BLACK))  # roof
    s.append(([(2, 7.5), (8, 1.5), (14, 7.5)], RED))
    s.append((rect(7, 9, 10, 15), BLACK))  # door
    s.append((rect(8, 10, 9, 14), OLIVE))
    s.append((rect(4, 9, 6, 12), NAVY))  # window
    s.append((rect(4, 10, 6, 11), AQUA))
    s.append((rect(11, 9, 13, 12), NAVY))
    s.append((rect(11, 10, 13, 11), AQUA))
    return s


def house_icon(n, detail):
    """The house of house_32 drawn for an n x n icon (or picture).

    Each straight edge of the 32 pixel layout is scaled and put on a pixel;
    the outline is three quarters of a 32nd of the size, at least a pixel.
    With detail, the roof gets rows of tiles, the windows sills and the door
    two panels, each kept clear of the middle of its area.
    """
    import math

    s = n / 32
    t = max(1, round(s * 0.75))
    P = lambda v: round(v * s)

    def box(x0, y0, x1, y1):
        return rect(P(x0), P(y0), P(x1), P(y1))

    def framed(x0, y0, x1, y1, frame, fill, bottom=True):
        """A frame t pixels wide round its fill; without bottom, no frame there."""
        X0, Y0, X1, Y1 = P(x0), P(y0), P(x1), P(y1)
        return [(rect(X0, Y0, X1, Y1), frame), (rect(X0 + t, Y0 + t, X1 - t, Y1 - t if bottom else Y1), fill)]

    s_ = []
    s_.append((box(3, 28, 29, 31.5), GREEN))  # lawn
    s_ += framed(21, 4, 25, 14, BLACK, MAROON)  # chimney
    if detail:
        s_.append((rect(P(21) - t, P(4) - t, P(25) + t, P(4) + t), BLACK))  # its cap
    s_ += framed(5, 14, 27, 29, BLACK, WHITE)  # walls
    s_.append((rect(P(5) + t, P(14) + t, P(27) - t, P(17)), SILVER))  # shadow under the eaves
    # The roof: a triangle with 45 degree sides, its fill inset by t.
    s_.append(([(1 * s, 16 * s), (16 * s, 1 * s), (31 * s, 16 * s)], BLACK))
    base = 16 * s - t
    left, apex = s + t * (1 + math.sqrt(2)), s + t * math.sqrt(2)
    s_.append(([(left, base), (16 * s, apex), (32 * s - left, base)], RED))
    if detail:
        # Rows of tiles, away from the attic window's middle and from the
        # roof's lower half, where the roof's colour is sampled.
        line = max(1, round(s / 3))
        for y in (5.5, 8.5, 11):
            Y = P(y)
            x = 17 * s + t * math.sqrt(2) - (Y + line)  # the fill's left side at the line's foot
            if 32 * s - x - x > 2 * line:
                s_.append((rect(math.ceil(x), Y, math.floor(32 * s - x), Y + line), MAROON))
    eave = t
    s_.append(([(left, base), (32 * s - left, base), (32 * s - left - eave, base - eave), (left + eave, base - eave)], MAROON))
    if n >= 24:  # too small below that, as in the 16 pixel house
        s_ += framed(14, 7, 18, 11, NAVY, AQUA)  # attic window
    # The door reaches down to the walls' frame.
    X0, Y0, X1, Y1 = P(13), P(19), P(19), P(29) - t
    s_.append((rect(X0, Y0, X1, Y1), BLACK))
    s_.append((rect(X0 + t, Y0 + t, X1 - t, Y1), OLIVE))
    if detail and n >= 64:
        thin = max(1, round(s / 4))
        for y0, y1 in ((20.8, 22.4), (24.6, 27.4)):
            px0, py0, px1, py1 = X0 + t + P(0.8), P(y0), X1 - t - P(0.8), P(y1)
            s_.append((rect(px0, py0, px1, py1), BLACK))
            s_.append((rect(px0 + thin, py0 + thin, px1 - thin, py1 - thin), OLIVE))
    knob = max(1, round(s))
    s_.append((rect(P(16), P(23), P(16) + knob, P(23) + knob), YELLOW))
    for x in (7, 21):  # windows with a cross
        X0, Y0, X1, Y1 = P(x), P(19), P(x + 5), P(24)
        s_.append((rect(X0, Y0, X1, Y1), NAVY))
        if X1 - X0 < 6:
            # No room for a cross: a band of glass, as in the 16 pixel house.
            s_.append((rect(X0, Y0 + t, X1, Y1 - t), AQUA))
        else:
            s_.append((rect(X0 + t, Y0 + t, X1 - t, Y1 - t), AQUA))
            vx, hy = round((x + 2.5) * s - t / 2), round(21.5 * s - t / 2)
            s_.append((rect(vx, Y0 + t, vx + t, Y1 - t), NAVY))
            s_.append((rect(X0 + t, hy, X1 - t, hy + t), NAVY))
        if detail:
            s_.append((rect(X0 - t, Y1, X1 + t, Y1 + t), SILVER))  # sill
    return s_


def house_vector(w, h, coin):
    """The detailed house in a w x h box; every colour is off pure white."""
    X = lambda v: v * w
    Y = lambda v: v * h
    R = lambda *pts: [(X(a), Y(b)) for a, b in pts]
    line = max(1.0, w / 60)  # outline width
    outline = rgb(0x3A2418)
    roof, roof_dark = rgb(0xC8382A), rgb(0x8E2318)
    wall, wall_shade = rgb(0xF4E3C1), rgb(0xD9C29A)
    glass, glass_light = rgb(0x5FA8D8), rgb(0xBFE3F7)
    frame = rgb(0xF7F3EA)
    door, door_dark = rgb(0x8A4B22), rgb(0x5E3214)
    brick = rgb(0xA34A2C)
    grass, grass_dark = rgb(0x5BAE3C), rgb(0x3E8A29)
    gold, gold_dark = rgb(0xF2C230), rgb(0xB07D10)

    s = []
    # lawn
    s.append((ellipse(X(0.5), Y(0.935), X(0.47), Y(0.06)), grass_dark))
    s.append((ellipse(X(0.5), Y(0.925), X(0.455), Y(0.045)), grass))
    # chimney, behind the roof
    s.append((R((0.66, 0.12), (0.78, 0.12), (0.78, 0.42), (0.66, 0.42)), outline))
    s.append((rect(X(0.66) + line, Y(0.12) + line, X(0.78) - line, Y(0.42)), brick))
    s.append((rect(X(0.64), Y(0.10), X(0.80), Y(0.145)), outline))
    # walls
    s.append((R((0.16, 0.46), (0.84, 0.46), (0.84, 0.92), (0.16, 0.92)), outline))
    s.append((rect(X(0.16) + line, Y(0.46), X(0.84) - line, Y(0.92) - line), wall))
    s.append((rect(X(0.16) + line, Y(0.46), X(0.84) - line, Y(0.53)), wall_shade))
    # roof: a dark outline, the tiles, a darker eave
    s.append((R((0.03, 0.53), (0.5, 0.08), (0.97, 0.53)), outline))
    s.append((R((0.09, 0.505), (0.5, 0.115), (0.91, 0.505)), roof))
    s.append((R((0.09, 0.505), (0.91, 0.505), (0.86, 0.46), (0.14, 0.46)), roof_dark))
    # round attic window
    s.append((ellipse(X(0.5), Y(0.33), X(0.075), Y(0.075)), outline))
    s.append((ellipse(X(0.5), Y(0.33), X(0.075) - line, Y(0.075) - line), glass))
    s.append((ellipse(X(0.48), Y(0.31), X(0.03), Y(0.03)), glass_light))
    # door with a step and a knob
    s.append((R((0.42, 0.63), (0.58, 0.63), (0.58, 0.92), (0.42, 0.92)), outline))
    s.append((rect(X(0.42) + line, Y(0.63) + line, X(0.58) - line, Y(0.92) - line), door))
    s.append((rect(X(0.455), Y(0.67), X(0.545), Y(0.76)), door_dark))
    s.append((ellipse(X(0.545), Y(0.80), X(0.017) + 0.4, Y(0.017) + 0.4), gold))
    # two windows with a cross bar
    for x0 in (0.22, 0.64):
        x1 = x0 + 0.14
        s.append((R((x0, 0.60), (x1, 0.60), (x1, 0.76), (x0, 0.76)), outline))
        s.append((rect(X(x0) + line, Y(0.60) + line, X(x1) - line, Y(0.76) - line), frame))
        s.append((rect(X(x0) + 2 * line, Y(0.60) + 2 * line, X(x1) - 2 * line, Y(0.76) - 2 * line), glass))
        s.append((rect(X(x0) + 2 * line, Y(0.60) + 2 * line, X(x0 + 0.06), Y(0.66)), glass_light))
        xm, ym = (X(x0) + X(x1)) / 2, (Y(0.60) + Y(0.76)) / 2
        s.append((rect(xm - line / 2, Y(0.60), xm + line / 2, Y(0.76)), frame))
        s.append((rect(X(x0), ym - line / 2, X(x1), ym + line / 2), frame))
    if coin:
        cx, cy, r = X(0.86), Y(0.83), X(0.12)
        s.append((ellipse(cx, cy, r, r), gold_dark))
        s.append((ellipse(cx, cy, r - line, r - line), gold))
        stroke = max(1.0, r / 5)
        ink = gold_dark
        s.append((bar(cx - r * 0.42, cy - r * 0.55, cx, cy - r * 0.02, stroke), ink))  # the "Y" of the yen sign
        s.append((bar(cx + r * 0.42, cy - r * 0.55, cx, cy - r * 0.02, stroke), ink))
        s.append((rect(cx - stroke / 2, cy - r * 0.05, cx + stroke / 2, cy + r * 0.6), ink))
        s.append((rect(cx - r * 0.38, cy + r * 0.05, cx + r * 0.38, cy + r * 0.05 + stroke * 0.8), ink))
        s.append((rect(cx - r * 0.38, cy + r * 0.3, cx + r * 0.38, cy + r * 0.3 + stroke * 0.8), ink))
    return s


def wizard(w, h):
    """The installer's picture: the icon's house on a lawn under a pale sky."""
    n = round(w * 0.8)
    x0, y0 = (w - n) / 2, h * 0.70 - n * 28 / 32
    house = [([(x0 + x, y0 + y) for x, y in points], colour) for points, colour in house_icon(n, detail=True)]
    ground = rgb(0xA8D88C)
    sun = rgb(0xFFE58A)
    shapes = [(ellipse(w * 0.22, h * 0.12, w * 0.1, w * 0.1), sun), (rect(0, h * 0.70, w, h), ground)] + house
    image = render(shapes, w, h, 4)
    top, bottom = rgb(0xC9E3F8), rgb(0xFFFFFF)
    for y, row in enumerate(image):
        f = min(1.0, y / (h * 0.70))
        sky = tuple(round(a + (b - a) * f) for a, b in zip(top, bottom))
        image[y] = [sky if c is None else c for c in row]
    return image


# --- colour reduction ------------------------------------------------------------


def median_cut(colours, count):
    """Reduces a Counter of colours to at most count palette entries."""
    boxes = [list(colours.items())]
    while len(boxes) < count:
        box = max((b for b in boxes if len(b) > 1), key=lambda b: sum(n for _, n in b), default=None)
        if box is None:
            break
        ranges = [max(c[i] for c, _ in box) - min(c[i] for c, _ in box) for i in range(3)]
        axis = ranges.index(max(ranges))
        box.sort(key=lambda e: e[0][axis])
        total, half, split = sum(n for _, n in box), 0, 1
        for i, (_, n) in enumerate(box[:-1]):
            half += n
            if 2 * half >= total:
                split = i + 1
                break
        boxes.remove(box)
        boxes += [box[:split], box[split:]]
    palette = []
    for box in boxes:
        total = sum(n for _, n in box)
        palette.append(tuple(round(sum(c[i] * n for c, n in box) / total) for i in range(3)))
    return palette


def nearest(palette, colour):
    return min(range(len(palette)), key=lambda i: sum((palette[i][k] - colour[k]) ** 2 for k in range(3)))


# --- file formats -------------------------------------------------------------------


def row_bytes(bits_per_row):
    return (bits_per_row + 31) // 32 * 4


def dib(image, bpp, palette):
    """BITMAPINFOHEADER, palette and rows bottom-up; an icon's adds its AND mask."""
    height, width = len(image), len(image[0])
    out = bytearray()
    for row in reversed(image):
        bits = bytearray()
        if bpp == 24:
            for c in row:
                r, g, b = c if c is not None else (255, 255, 255)
                bits += bytes((b, g, r))
        elif bpp == 32:
            for c in row:
                bits += bytes((c[2], c[1], c[0], 255)) if c is not None else bytes(4)
        else:
            index = {c: i for i, c in enumerate(palette)}
            values = [0 if c is None else index[c] if c in index else nearest(palette, c) for c in row]
            if bpp == 8:
                bits += bytes(values)
            else:
                for i in range(0, width, 2):
                    bits.append(values[i] << 4 | (values[i + 1] if i + 1 < width else 0))
        bits += bytes(row_bytes(width * bpp) - len(bits))
        out += bits
    return out


def and_mask(image):
    width = len(image[0])
    out = bytearray()
    for row in reversed(image):
        bits = bytearray(row_bytes(width))
        for x, c in enumerate(row):
            if c is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bits
    return out


def info_header(width, height, bpp, image_size, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0, image_size, 0, 0, colours, 0)


def palette_bytes(palette, entries):
    out = bytearray()
    for r, g, b in palette + [(0, 0, 0)] * (entries - len(palette)):
        out += bytes((b, g, r, 0))
    return out


OUTPUT = {}  # file name -> bytes


def write_bmp(path, image):
    height, width = len(image), len(image[0])
    pixels = dib(image, 24, None)
    header = info_header(width, height, 24, len(pixels), 0)
    offset = 14 + len(header)
    OUTPUT[path] = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + header + pixels


def icon_image(image, bpp, palette):
    height, width = len(image), len(image[0])
    xor = dib(image, bpp, palette)
    mask = and_mask(image)
    entries = 1 << bpp if bpp <= 8 else 0
    header = info_header(width, 2 * height, bpp, len(xor) + len(mask), 0)
    return header + palette_bytes(palette, entries) + xor + mask


def write_ico(path, images):
    """images: (image, bpp, palette) per size."""
    blobs = [icon_image(*entry) for entry in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for (image, bpp, _), blob in zip(images, blobs):
        height, width = len(image), len(image[0])
        colours = 1 << bpp if bpp < 8 else 0
        out += struct.pack("<BBBBHHII", width % 256, height % 256, colours, 0, 1, bpp, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    OUTPUT[path] = bytes(out)


# --- main ------------------------------------------------------------------------------


def main():
    house = render(house_vector(115, 118, coin=True), 115, 118, 4)
    assert all(c != (255, 255, 255) for row in house for c in row if c is not None), "house uses the transparent white"
    write_bmp("house.bmp", house)
    # The larger houses are drawn at their own size, as the 100 % one is.
    for name, percent in (("house_150.bmp", 150), ("house_200.bmp", 200)):
        w, h = (size * percent // 100 + (size * percent % 100 >= 50) for size in (115, 118))
        scaled = render(house_vector(w, h, coin=True), w, h, 4)
        assert all(c != (255, 255, 255) for row in scaled for c in row if c is not None), name
        write_bmp(name, scaled)

    vga = [rgb(c) for c in VGA]
    small = [render(house_32(), 32, 32, 1), render(house_16(), 16, 16, 1)]
    for image in small:
        assert all(c in vga for row in image for c in row if c is not None)
    # The larger sizes of the program's icon: the same house, in full colour
    # with a hard-edged alpha, with detail from 48 pixels on.
    larger = [(render(house_icon(n, detail=n >= 48), n, n, 1 if n < 40 else 4), 32, []) for n in (20, 24, 40, 48, 64, 256)]
    write_ico("loancalc.ico", [(image, 4, vga) for image in small] + larger)

    # The About box's larger house: the same one with its detail at every
    # size, 32 pixels for 100 %, 48 for 150 % and 64 for 200 %.
    def indexed(n):
        image = render(house_icon(n, detail=True), n, n, 4)
        colours = Counter(c for row in image for c in row if c is not None)
        # Entry 0 is black: masked pixels must be black for the background to show through.
        palette = [(0, 0, 0)] + (sorted(colours) if len(colours) <= 255 else median_cut(colours, 255))
        return image, 8, palette

    larger = render(house_icon(64, detail=True), 64, 64, 4)
    write_ico("house_large.ico", [indexed(32), indexed(48), (larger, 32, [])])

    for name, percent in (("wizard.bmp", 100), ("wizard_150.bmp", 150), ("wizard_200.bmp", 200)):
        write_bmp(name, wizard(*(size * percent // 100 for size in (164, 314))))

    check = "--check" in sys.argv[1:]
    stale = []
    for name, data in OUTPUT.items():
        path = os.path.join(HERE, name)
        if check:
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        sys.exit("out of date, run make_images.py: " + ", ".join(stale))


if __name__ == "__main__":
    main()
