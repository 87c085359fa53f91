#!/usr/bin/env python3
"""Draws Velnor's three pictures and the desktop icons, pixel by pixel.

    python3 assets/make_pictures.py

writes, next to this script:
    logo.jpg          130 x 45 baseline JFIF, 3 components, no chroma subsampling
                      (encoded by cjpeg from Debian's libjpeg-turbo-progs)
    exitarrow.bmp     16 x 16, 8 bits per pixel, 256-entry palette, uncompressed;
                      its bottom-left pixel holds the colour drawn transparent
    velnor.ico        one 32 x 32 image, 16 colours, with its AND mask
    icons/velnor-N.png for N in 16, 32, 48, 64, 128, 256 (RGBA)

Only the standard library is used apart from cjpeg, and nothing random or
time-dependent goes in, so the same script always writes the same files.
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The program's palette.
DARK_BLUE = (35, 78, 129)
CYAN_GREY = (155, 205, 205)
WHITE = (255, 255, 255)


# --------------------------------------------------------------------------
# Anti-aliased drawing for the logo: shapes are coverage functions sampled on
# a 5 x 5 grid inside each pixel.

SUB = 5


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(qx * qx + qy * qy)


class Stroke:
    """A polyline drawn with a round pen of the given width."""

    def __init__(self, points, width):
        self.points = points
        self.half = width / 2.0
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.box = (min(xs) - self.half, min(ys) - self.half, max(xs) + self.half, max(ys) + self.half)

    def inside(self, x, y):
        x0, y0, x1, y1 = self.box
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        pts = self.points
        for i in range(len(pts) - 1):
            if _segment_distance(x, y, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]) <= self.half:
                return True
        return False


class RoundRect:
    def __init__(self, x0, y0, x1, y1, radius):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, radius
        self.box = (x0, y0, x1, y1)

    def inside(self, x, y):
        if x < self.x0 or x > self.x1 or y < self.y0 or y > self.y1:
            return False
        cx = min(max(x, self.x0 + self.r), self.x1 - self.r)
        cy = min(max(y, self.y0 + self.r), self.y1 - self.r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= self.r * self.r


class Rect:
    def __init__(self, x0, y0, x1, y1):
        self.box = (x0, y0, x1, y1)

    def inside(self, x, y):
        x0, y0, x1, y1 = self.box
        return x0 <= x <= x1 and y0 <= y <= y1


def arc(cx, cy, rx, ry, start_deg, end_deg, steps_per_turn=96):
    """Points of an elliptic arc; angles counter-clockwise as on paper (y grows down on screen)."""
    turns = abs(end_deg - start_deg) / 360.0
    n = max(2, int(math.ceil(turns * steps_per_turn)))
    pts = []
    for i in range(n + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / n)
        pts.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return pts


class Canvas:
    def __init__(self, width, height, background):
        self.w, self.h = width, height
        self.px = [[list(background) for _ in range(width)] for _ in range(height)]

    def fill(self, shape, colour, opacity=1.0):
        x0, y0, x1, y1 = shape.box
        for y in range(max(0, int(y0) - 1), min(self.h, int(y1) + 2)):
            for x in range(max(0, int(x0) - 1), min(self.w, int(x1) + 2)):
                hits = 0
                for sy in range(SUB):
                    for sx in range(SUB):
                        if shape.inside(x + (sx + 0.5) / SUB, y + (sy + 0.5) / SUB):
                            hits += 1
                if hits:
                    a = opacity * hits / (SUB * SUB)
                    p = self.px[y][x]
                    for c in range(3):
                        p[c] = p[c] * (1 - a) + colour[c] * a

    def rgb_rows(self):
        return [[tuple(int(round(v)) for v in p) for p in row] for row in self.px]


# --------------------------------------------------------------------------
# The wordmark "Velnor": a geometric sans drawn with a round pen. Each glyph is
# a list of centre lines in a box whose origin is the left end of the baseline;
# y is negative above the baseline.

PEN = 3.3
CAP = 21.0      # height of V
XH = 15.0       # x-height
ASC = 22.5      # height of l


def glyph_V(h):
    w = 17.0
    return w, [[(h + 0.2, -CAP + h), (w / 2, -h), (w - h - 0.2, -CAP + h)]]


def glyph_e(h):
    w = 12.6
    cx, cy = w / 2, -XH / 2
    rx, ry = w / 2 - h, XH / 2 - h
    return w, [arc(cx, cy, rx, ry, 0, 322), [(h, cy), (w - h, cy)]]


def glyph_l(h):
    return 2 * h, [[(h, -ASC + h), (h, -h)]]


def glyph_n(h):
    w = 11.6
    r = w / 2 - h
    top = -XH + h
    return w, [[(h, top), (h, -h)], arc(w / 2, top + r, r, r, 180, 0) + [(w - h, -h)]]


def glyph_o(h):
    w = 13.2
    return w, [arc(w / 2, -XH / 2, w / 2 - h, XH / 2 - h, 0, 360)]


def glyph_r(h):
    w = 8.2
    r = 5.0
    top = -XH + h
    return w, [[(h, top), (h, -h)], arc(h + r, top + r, r, r, 180, 62)]


GLYPHS = {"V": glyph_V, "e": glyph_e, "l": glyph_l, "n": glyph_n, "o": glyph_o, "r": glyph_r}
# Space after each letter; V and e sit closer, as a designer would kern them.
ADVANCE_GAP = {"V": 1.2, "e": 2.9, "l": 2.9, "n": 2.9, "o": 2.6, "r": 0.0}


def wordmark_strokes(word, left, baseline):
    h = PEN / 2
    strokes = []
    x = left
    for ch in word:
        width, lines = GLYPHS[ch](h)
        for line in lines:
            strokes.append(Stroke([(x + px, baseline + py) for px, py in line], PEN))
        x += width + ADVANCE_GAP[ch]
    return strokes, x - left


def wordmark_width(word):
    h = PEN / 2
    return sum(GLYPHS[ch](h)[0] + ADVANCE_GAP[ch] for ch in word)


def draw_logo():
    c = Canvas(130, 45, WHITE)
    # Emblem: a dark-blue tile with a cyan-grey "C" and two white "+" stacked
    # beside it: C and C++ side by side, the course's subject.
    c.fill(RoundRect(4, 5, 40, 40, 6.5), DARK_BLUE)
    c.fill(Stroke(arc(18.5, 22.5, 8.6, 9.6, 42, 318), 4.4), CYAN_GREY)
    for cy in (16.5, 28.5):
        c.fill(Rect(30.0, cy - 1.0, 37.0, cy + 1.0), WHITE)
        c.fill(Rect(32.5, cy - 3.5, 34.5, cy + 3.5), WHITE)
    # Wordmark, centred in the room right of the emblem.
    room_left, room_right = 46.0, 127.0
    left = room_left + (room_right - room_left - wordmark_width("Velnor")) / 2
    baseline = 30.0
    strokes, width = wordmark_strokes("Velnor", left, baseline)
    for s in strokes:
        c.fill(s, DARK_BLUE)
    # A cyan-grey rule under the word, ending in a dark-blue dot.
    c.fill(RoundRect(left, 35.0, left + width - 6.0, 37.4, 1.2), CYAN_GREY)
    c.fill(RoundRect(left + width - 3.8, 34.8, left + width - 0.4, 37.6, 1.4), DARK_BLUE)
    return c.rgb_rows()


def write_ppm(path, rows):
    h, w = len(rows), len(rows[0])
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h))
        f.write(bytes(v for row in rows for p in row for v in p))


def write_logo(path):
    rows = draw_logo()
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, "logo.ppm")
        write_ppm(ppm, rows)
        # Baseline (not progressive), 1x1 sampling for all three components:
        # the thin strokes of the wordmark keep their colour edges.
        subprocess.run(
            ["cjpeg", "-quality", "95", "-sample", "1x1,1x1,1x1", "-baseline", "-dct", "int", "-outfile", path, ppm],
            check=True,
        )


# --------------------------------------------------------------------------
# Exit arrow: 16 x 16 pixel art on lavender, 8-bit BMP.

LAVENDER = (192, 192, 255)
ARROW_OUTLINE = (0, 0, 0)
ARROW_SHADOW = (128, 128, 128)
# Blues from the top row of the arrow to its bottom row: light to dark.
ARROW_TOP = (170, 210, 255)
ARROW_BOTTOM = (10, 40, 150)


def arrow_fill_mask():
    """Inside of the arrow: a shaft and a head pointing right, rows 2 to 13."""
    inside = [[False] * 16 for _ in range(16)]
    for y in range(16):
        for x in range(16):
            cx, cy = x + 0.5, y + 0.5
            shaft = 2.0 <= cx <= 8.0 and 5.5 <= cy <= 10.5
            # Head: a triangle with its back edge at x = 7.5 from y = 2 to 14 and
            # its tip at (14, 8).
            head = False
            if 7.5 <= cx <= 14.0:
                half = 6.0 * (14.0 - cx) / 6.5
                head = abs(cy - 8.0) <= half
            inside[y][x] = shaft or head
    return inside


def draw_arrow():
    fill = arrow_fill_mask()
    img = [[LAVENDER for _ in range(16)] for _ in range(16)]
    outline = [[False] * 16 for _ in range(16)]
    for y in range(16):
        for x in range(16):
            if fill[y][x]:
                continue
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    if 0 <= y + dy < 16 and 0 <= x + dx < 16 and fill[y + dy][x + dx]:
                        outline[y][x] = True
    shape = [[fill[y][x] or outline[y][x] for x in range(16)] for y in range(16)]
    # Shadow: the shape moved one pixel left and one down, behind it.
    for y in range(16):
        for x in range(16):
            if shape[y][x] and x - 1 >= 0 and y + 1 < 16 and not shape[y + 1][x - 1]:
                img[y + 1][x - 1] = ARROW_SHADOW
    rows = [y for y in range(16) if any(fill[y])]
    top, bottom = rows[0], rows[-1]
    for y in range(16):
        t = (y - top) / (bottom - top)
        blue = tuple(int(round(a + (b - a) * t)) for a, b in zip(ARROW_TOP, ARROW_BOTTOM))
        for x in range(16):
            if fill[y][x]:
                img[y][x] = blue
            elif outline[y][x]:
                img[y][x] = ARROW_OUTLINE
    # Keep the background colour at the bottom-left pixel: it is the one the
    # program takes as transparent.
    assert img[15][0] == LAVENDER
    return img


def write_bmp8(path, img):
    h, w = len(img), len(img[0])
    palette = []
    for row in img:
        for p in row:
            if p not in palette:
                palette.append(p)
    assert len(palette) <= 256
    index = {p: i for i, p in enumerate(palette)}
    stride = (w + 3) & ~3
    pixels = bytearray()
    for row in reversed(img):  # bottom-up rows
        line = bytes(index[p] for p in row)
        pixels += line + b"\0" * (stride - w)
    pal = bytearray()
    for i in range(256):
        r, g, b = palette[i] if i < len(palette) else (0, 0, 0)
        pal += bytes((b, g, r, 0))
    offset = 14 + 40 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    # BITMAPINFOHEADER: 8 bits, BI_RGB, 256 palette entries, 96 dpi.
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(pixels), 3780, 3780, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + pal + pixels)


# --------------------------------------------------------------------------
# Application icon: blue tower blocks with small windows, 32 x 32 in 16
# colours. Built from rectangles on the 32 grid so that the 16-colour image
# and the larger PNGs are the same drawing.

ICON_PALETTE = [
    (0, 0, 0),          # 0  transparent (masked) pixels and nothing else
    (16, 34, 74),       # 1  outline
    (35, 78, 129),      # 2  dark blue, shaded faces
    (56, 112, 168),     # 3  mid blue, lit faces
    (96, 150, 206),     # 4  light blue, edge highlight
    (150, 192, 236),    # 5  pale blue, unlit windows
    (255, 222, 102),    # 6  lit windows
    (155, 205, 205),    # 7  cyan-grey, roof trim
    (228, 60, 44),      # 8  beacon
    (96, 104, 116),     # 9  pavement
    (62, 68, 80),       # 10 pavement edge
    (24, 56, 100),      # 11 windows in shade
    (200, 222, 246),    # 12 glint
    (255, 255, 255),    # 13 white
    (128, 128, 128),    # 14 grey
    (192, 192, 192),    # 15 light grey
]


def _lit(x, y):
    # A fixed pattern of lit and dark windows; no randomness.
    return (x * 7 + y * 13 + (x * y) % 5) % 3 != 0


def draw_tower(img, x0, y0, x1, y1, body, shade, window_cols, window_rows):
    """A block from (x0, y0) to (x1, y1) inclusive: outline, lit front, shaded right side, windows."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y == y0
            img[y][x] = 1 if edge else body
    side = x1 - 3
    for y in range(y0 + 1, y1 + 1):
        for x in range(side, x1):
            img[y][x] = shade
        img[y][x0 + 1] = 4
    for x in range(x0 + 1, x1):
        img[y0 + 1][x] = 7
    for r, wy in enumerate(window_rows):
        for c, wx in enumerate(window_cols):
            colour = 6 if _lit(c + x0, r + y0) else 5
            for y in (wy, wy + 1):
                img[y][wx] = colour
        for y in (wy, wy + 1):
            img[y][side + 1] = 11


def draw_icon32():
    img = [[0] * 32 for _ in range(32)]
    # Back right block, back left block, then the tall one in front of both.
    draw_tower(img, 20, 12, 29, 28, 3, 2, [22, 24], list(range(15, 27, 3)))
    draw_tower(img, 2, 9, 11, 28, 3, 2, [4, 6], list(range(12, 27, 3)))
    draw_tower(img, 10, 4, 21, 28, 3, 2, [12, 14, 16], list(range(7, 27, 3)))
    # Antenna with its beacon.
    for y in range(1, 4):
        img[y][15] = 1
    img[0][15] = 8
    # Pavement along the foot.
    for x in range(1, 31):
        img[29][x] = 9
        img[30][x] = 10
    return img


def icon_rgba(img):
    return [[(0, 0, 0, 0) if i == 0 else ICON_PALETTE[i] + (255,) for i in row] for row in img]


def write_ico(path, img):
    h, w = len(img), len(img[0])
    pixels = bytearray()
    for row in reversed(img):
        for x in range(0, w, 2):
            pixels.append((row[x] << 4) | row[x + 1])
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(img):
        bits = 0
        for x in range(w):
            bits = (bits << 1) | (1 if row[x] == 0 else 0)
        mask += bits.to_bytes(w // 8, "big") + b"\0" * (mask_stride - w // 8)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in ICON_PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 4, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = info + pal + pixels + mask
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(head + entry + image)


def scale_rgba(src, size):
    """Area-average resampling (premultiplied alpha); an exact multiple stays pixel for pixel."""
    n = len(src)
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            # Source rectangle covered by this target pixel.
            sx0, sx1 = x * n / size, (x + 1) * n / size
            sy0, sy1 = y * n / size, (y + 1) * n / size
            acc = [0.0, 0.0, 0.0, 0.0]
            area = 0.0
            for yy in range(int(sy0), min(n, int(math.ceil(sy1)))):
                fy = min(sy1, yy + 1) - max(sy0, yy)
                for xx in range(int(sx0), min(n, int(math.ceil(sx1)))):
                    fx = min(sx1, xx + 1) - max(sx0, xx)
                    wgt = fx * fy
                    r, g, b, a = src[yy][xx]
                    acc[0] += r * a * wgt
                    acc[1] += g * a * wgt
                    acc[2] += b * a * wgt
                    acc[3] += a * wgt
                    area += wgt
            alpha = acc[3] / area
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[c] / acc[3])) for c in range(3)) + (int(round(alpha)),))
        out.append(row)
    return out


def draw_icon16():
    """At 16 px the 32 px drawing turns to mush; the same scene, redrawn on the small grid."""
    img = [[0] * 16 for _ in range(16)]

    def block(x0, y0, x1, y1, windows):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                img[y][x] = 1 if x in (x0, x1) or y == y0 else 3
        for y in range(y0 + 1, y1 + 1):
            img[y][x1 - 1] = 2
        for wx, wy, lit in windows:
            img[wy][wx] = 6 if lit else 5

    block(10, 7, 14, 14, [(12, 9, True), (12, 11, False), (12, 13, True)])
    block(1, 5, 6, 14, [(2, 7, True), (4, 7, False), (2, 9, False), (4, 9, True), (2, 11, True), (4, 11, True),
                        (2, 13, False), (4, 13, True)])
    block(5, 2, 11, 14, [(7, 4, True), (9, 4, False), (7, 6, False), (9, 6, True), (7, 8, True), (9, 8, True),
                         (7, 10, True), (9, 10, False), (7, 12, False), (9, 12, True)])
    img[1][8] = 1
    img[0][8] = 8
    for x in range(1, 15):
        img[15][x] = 9
    return img


def write_png(path, rgba):
    h, w = len(rgba), len(rgba[0])
    raw = bytearray()
    for row in rgba:
        raw.append(0)
        for p in row:
            raw += bytes(p)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    write_logo(os.path.join(HERE, "logo.jpg"))
    write_bmp8(os.path.join(HERE, "exitarrow.bmp"), draw_arrow())
    icon = draw_icon32()
    write_ico(os.path.join(HERE, "velnor.ico"), icon)
    icons = os.path.join(HERE, "icons")
    os.makedirs(icons, exist_ok=True)
    rgba32 = icon_rgba(icon)
    for size in (16, 32, 48, 64, 128, 256):
        if size == 16:
            pic = icon_rgba(draw_icon16())
        else:
            pic = scale_rgba(rgba32, size)
        write_png(os.path.join(icons, "velnor-%d.png" % size), pic)
    return 0


if __name__ == "__main__":
    sys.exit(main())
