"""Small helpers for writing the game's SVG sprites by hand in Python.

Everything here emits only the SVG subset that nanosvg (inside SDL2_image)
understands: rect (with rx), circle, ellipse, path, polygon, line, groups with
transforms, and linear/radial gradients whose coordinates are in percent.
No text, filters, masks, CSS classes or <use>.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")


# ---------------------------------------------------------------- colours

def hex_to_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    """Blend colour a towards colour b by t (0..1)."""
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex([x + (y - x) * t for x, y in zip(ra, rb)])


def darker(c, t=0.25):
    return mix(c, "#1A1433", t)


def lighter(c, t=0.35):
    return mix(c, "#FFFFFF", t)


# ---------------------------------------------------------------- elements

def _fmt(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, _fmt(v)))
    return (" " + " ".join(out)) if out else ""


def rect(x, y, w, h, rx=0, **kw):
    if rx:
        kw = dict(rx=rx, ry=rx, **kw)
    return "<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\"%s/>" % (
        _fmt(x), _fmt(y), _fmt(w), _fmt(h), _attrs(kw))


def circle(cx, cy, r, **kw):
    return "<circle cx=\"%s\" cy=\"%s\" r=\"%s\"%s/>" % (
        _fmt(cx), _fmt(cy), _fmt(r), _attrs(kw))


def ellipse(cx, cy, rx, ry, **kw):
    return "<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\"%s/>" % (
        _fmt(cx), _fmt(cy), _fmt(rx), _fmt(ry), _attrs(kw))


def path(d, **kw):
    return "<path d=\"%s\"%s/>" % (d, _attrs(kw))


def polygon(points, **kw):
    pts = " ".join("%s,%s" % (_fmt(float(x)), _fmt(float(y))) for x, y in points)
    return "<polygon points=\"%s\"%s/>" % (pts, _attrs(kw))


def line(x1, y1, x2, y2, **kw):
    return "<line x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\"%s/>" % (
        _fmt(x1), _fmt(y1), _fmt(x2), _fmt(y2), _attrs(kw))


def g(*children, **kw):
    return "<g%s>%s</g>" % (_attrs(kw), "".join(children))


def move(dx, dy, *children, **kw):
    return g(*children, transform="translate(%s %s)" % (_fmt(dx), _fmt(dy)), **kw)


def xform(t, *children, **kw):
    return g(*children, transform=t, **kw)


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=100):
    """stops: list of (offset percent, colour[, opacity])."""
    s = "".join(
        "<stop offset=\"%s%%\" stop-color=\"%s\"%s/>" % (
            _fmt(o), c, (" stop-opacity=\"%s\"" % _fmt(st[0])) if st else "")
        for o, c, *st in stops)
    return ("<linearGradient id=\"%s\" x1=\"%s%%\" y1=\"%s%%\" x2=\"%s%%\" y2=\"%s%%\">%s"
            "</linearGradient>") % (gid, _fmt(x1), _fmt(y1), _fmt(x2), _fmt(y2), s)


def rad_grad(gid, stops, cx=50, cy=50, r=50):
    s = "".join(
        "<stop offset=\"%s%%\" stop-color=\"%s\"%s/>" % (
            _fmt(o), c, (" stop-opacity=\"%s\"" % _fmt(st[0])) if st else "")
        for o, c, *st in stops)
    return ("<radialGradient id=\"%s\" cx=\"%s%%\" cy=\"%s%%\" r=\"%s%%\" fx=\"%s%%\" fy=\"%s%%\">%s"
            "</radialGradient>") % (gid, _fmt(cx), _fmt(cy), _fmt(r), _fmt(cx), _fmt(cy), s)


def document(w, h, body, defs=""):
    d = ("<defs>%s</defs>" % defs) if defs else ""
    return ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%s\" height=\"%s\" "
            "viewBox=\"0 0 %s %s\">%s%s</svg>\n") % (_fmt(w), _fmt(h), _fmt(w), _fmt(h), d, body)


WRITTEN = []
SLICES = {}


def write(name, w, h, body, defs="", slice=None):
    """Write assets/sprites/<name>.svg; slice = [l, t, r, b] 9-slice borders."""
    os.makedirs(SPRITES, exist_ok=True)
    with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
        f.write(document(w, h, body, defs))
    WRITTEN.append(name)
    if slice:
        SLICES[name] = list(slice)


# ---------------------------------------------------------------- geometry

def star_points(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def regular_points(cx, cy, R, n, rot=-90):
    return [(cx + R * math.cos(math.radians(rot + i * 360.0 / n)),
             cy + R * math.sin(math.radians(rot + i * 360.0 / n))) for i in range(n)]


def arc_point(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def heart_path(cx, cy, s):
    def p(x, y):
        return "%s %s" % (_fmt(cx + x * s), _fmt(cy + y * s))
    return ("M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        p(0, 0.95),
        p(-0.55, 0.58), p(-1.0, 0.22), p(-1.0, -0.28),
        p(-1.0, -0.68), p(-0.72, -0.92), p(-0.42, -0.92),
        p(-0.18, -0.92), p(-0.04, -0.78), p(0, -0.6),
        p(0.04, -0.78), p(0.18, -0.92), p(0.42, -0.92),
        p(0.72, -0.92), p(1.0, -0.68), p(1.0, -0.28),
        p(1.0, 0.22), p(0.55, 0.58), p(0, 0.95)))


# ---------------------------------------------------------------- stroke glyphs
# Digits, a few letters and signs drawn as strokes in a 10 x 16 box, so numbers
# and letters inside pictures are shapes, not text.

GLYPHS = {
    "0": "M5 0 C1.2 0 0 4 0 8 C0 12 1.2 16 5 16 C8.8 16 10 12 10 8 C10 4 8.8 0 5 0 Z",
    "1": "M1.5 3.5 L6 0 L6 16",
    "2": "M0.5 4 C0.5 1.6 2.4 0 5 0 C7.6 0 9.5 1.6 9.5 4.2 C9.5 6.8 7.4 8.6 5.2 10.4 L0.5 16 L9.8 16",
    "3": "M0.6 2.2 C1.8 0.7 3.3 0 5 0 C7.6 0 9.4 1.6 9.4 4 C9.4 6.4 7.6 7.6 4.8 7.6 C8 7.6 10 9.2 10 11.9 C10 14.5 7.8 16 5 16 C3 16 1.4 15.3 0 13.9",
    "4": "M7.5 16 L7.5 0 L0 11 L10 11",
    "5": "M9.2 0 L1.5 0 L0.8 7 C2 6.3 3.4 6 5 6 C8 6 10 8.1 10 11 C10 14 7.9 16 5 16 C3 16 1.4 15.3 0 13.9",
    "6": "M8.8 1.2 C7.8 0.4 6.5 0 5.1 0 C1.6 0 0 4 0 9 C0 13.2 2 16 5 16 C8 16 10 13.9 10 11 C10 8 8 6.2 5.1 6.2 C2.6 6.2 0.6 7.6 0 9.4",
    "7": "M0 0 L10 0 L3.6 16",
    "8": "M5 7.5 C2.6 7.5 1 6 1 3.8 C1 1.5 2.8 0 5 0 C7.2 0 9 1.5 9 3.8 C9 6 7.4 7.5 5 7.5 C2 7.5 0 9.3 0 11.8 C0 14.3 2.2 16 5 16 C7.8 16 10 14.3 10 11.8 C10 9.3 8 7.5 5 7.5 Z",
    "9": "M1.2 14.8 C2.2 15.6 3.5 16 4.9 16 C8.4 16 10 12 10 7 C10 2.8 8 0 5 0 C2 0 0 2.1 0 5 C0 8 2 9.8 4.9 9.8 C7.4 9.8 9.4 8.4 10 6.6",
    "A": "M0 16 L5 0 L10 16 M2 10.4 L8 10.4",
    "B": "M0.5 8 L0.5 0 L5.4 0 C7.8 0 9 1.6 9 3.9 C9 6.2 7.6 8 5.4 8 L0.5 8 L0.5 16 L5.8 16 C8.4 16 10 14.4 10 12 C10 9.6 8.4 8 5.8 8",
    "C": "M10 3 C8.8 1 7.2 0 5.5 0 C2 0 0 3.6 0 8 C0 12.4 2 16 5.5 16 C7.2 16 8.8 15 10 13",
    "D": "M0.5 0 L0.5 16 L4.5 16 C8 16 10 12.6 10 8 C10 3.4 8 0 4.5 0 Z",
    "E": "M9.5 0 L0.5 0 L0.5 16 L9.5 16 M0.5 8 L7.5 8",
    "O": "M5 0 C1.6 0 0 3.6 0 8 C0 12.4 1.6 16 5 16 C8.4 16 10 12.4 10 8 C10 3.6 8.4 0 5 0 Z",
    "R": "M0.5 16 L0.5 0 L5.4 0 C8 0 9.5 1.8 9.5 4.4 C9.5 7 8 8.8 5.4 8.8 L0.5 8.8 M5 8.8 L9.8 16",
    "W": "M0 0 L2.4 16 L5 5 L7.6 16 L10 0",
    "+": "M5 2.5 L5 13.5 M-0.5 8 L10.5 8",
    "-": "M-0.5 8 L10.5 8",
    "x": "M0.8 3.8 L9.2 12.2 M9.2 3.8 L0.8 12.2",
    "/": "M1 14 L9 2",
    "=": "M0 5 L10 5 M0 11 L10 11",
    "?": "M0.8 3.8 C0.8 1.4 2.6 0 5 0 C7.5 0 9.3 1.5 9.3 3.8 C9.3 6.6 5 7.4 5 10.6 M5 15.6 L5 15.7",
}


def glyph(ch, x, y, h, colour, width=None, shadow=None, dy=None):
    """Draw one stroke glyph with its box's top-left at (x, y), h tall."""
    s = h / 16.0
    width = width if width is not None else 2.6
    out = ""
    d = GLYPHS[ch]
    if shadow:
        out += path(d, fill="none", stroke=shadow, stroke_width=width,
                    stroke_linecap="round", stroke_linejoin="round",
                    transform="translate(%s %s) scale(%s)" % (
                        _fmt(x), _fmt(y + (dy if dy is not None else h * 0.07)), _fmt(s)))
    out += path(d, fill="none", stroke=colour, stroke_width=width,
                stroke_linecap="round", stroke_linejoin="round",
                transform="translate(%s %s) scale(%s)" % (_fmt(x), _fmt(y), _fmt(s)))
    return out


def text_glyphs(txt, cx, cy, h, colour, width=None, shadow=None, gap=0.35):
    """Centre a short string of glyphs on (cx, cy)."""
    w1 = h * 10 / 16.0
    total = len(txt) * w1 + (len(txt) - 1) * gap * w1
    x = cx - total / 2
    out = ""
    for ch in txt:
        if ch != " ":
            out += glyph(ch, x, cy - h / 2, h, colour, width, shadow)
        x += w1 * (1 + gap)
    return out
