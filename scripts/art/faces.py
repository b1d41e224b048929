"""Remember Faces: 24 head-and-shoulder portraits built from parts.

    python3 scripts/art/faces.py        (writes assets/sprites/face_1..24.svg)

Each face is one row of FACES below: background, skin, head shape, hair style
and colour, eyes, eyebrows, mouth, shirt and accessories. The script checks
that every two faces differ in at least three of the features a player sees
first (hair style, hair colour, skin, background, shirt, accessories), so no
two portraits can be mixed up.
"""

import itertools
import math

from svglib import (write, rect, circle, ellipse, path, polygon, line, g, move, xform,
                    darker, lighter, mix, _fmt)

INK = "#2E2535"

SKIN = {
    "s1": "#FFE1CA", "s2": "#F5C7A1", "s3": "#E5A97F",
    "s4": "#C68A5E", "s5": "#9A6340", "s6": "#6B4329",
}
HAIR = {
    "black": "#2B2530", "dark": "#55351F", "brown": "#8C5A2E", "blonde": "#EBC45A",
    "ginger": "#D9662A", "grey": "#B9BDC9", "blue": "#4A7BE0", "pink": "#F06EAA",
    "none": "#55351F",
}
BG = {
    "blue": "#8FC1FF", "pink": "#FFB3CF", "yellow": "#FFDF7A", "orange": "#FFB877",
    "purple": "#C3A6FF", "green": "#9BE3A6", "teal": "#86DCE0", "navy": "#8C96D9",
}
SHIRT = {
    "red": "#F0474F", "teal": "#1FB5A8", "blue": "#3D7FF0", "green": "#34B862",
    "pink": "#F25CA8", "navy": "#34406E", "yellow": "#F5C21B", "orange": "#FF8A2A",
    "brown": "#9A6A3E", "purple": "#8A5CE8", "grey": "#8E96AB", "black": "#3A3A46",
}

# name: (head, skin, hair style, hair colour, eyes, brows, mouth, accessories, bg, shirt)
FACES = [
    ("round", "s1", "short", "brown", "dots", "thin", "smile", (), "blue", "red"),
    ("oval", "s4", "long", "black", "round", "thin", "smile", ("earrings",), "pink", "teal"),
    ("square", "s2", "bald", "brown", "dots", "thick", "grin", ("beard",), "yellow", "blue"),
    ("round", "s5", "afro", "black", "round", "thick", "grin", (), "orange", "green"),
    ("oval", "s1", "bob", "blonde", "lashes", "thin", "smile", (), "purple", "pink"),
    ("square", "s3", "spiky", "ginger", "dots", "thick", "smirk", ("glasses",), "green", "navy"),
    ("round", "s2", "bun", "dark", "happy", "thin", "smile", ("earrings",), "teal", "yellow"),
    ("oval", "s6", "short", "black", "round", "thick", "flat", ("shades",), "yellow", "orange"),
    ("round", "s1", "side", "grey", "dots", "thick", "smile", ("moustache",), "blue", "brown"),
    ("heart", "s3", "long", "blonde", "lashes", "thin", "grin", (), "teal", "purple"),
    ("square", "s4", "short", "black", "round", "thick", "smile", ("cap",), "green", "grey"),
    ("round", "s5", "bald", "black", "happy", "thick", "grin", ("glasses",), "purple", "yellow"),
    ("oval", "s2", "ponytail", "ginger", "round", "thin", "o", ("freckles",), "orange", "blue"),
    ("round", "s6", "curly", "dark", "dots", "thick", "smile", ("beard",), "pink", "green"),
    ("heart", "s1", "bob", "black", "happy", "thin", "smile", ("shades",), "yellow", "teal"),
    ("square", "s3", "mohawk", "pink", "dots", "angled", "grin", ("earrings",), "navy", "black"),
    ("oval", "s4", "long", "brown", "lashes", "thin", "smirk", ("beanie",), "blue", "red"),
    ("round", "s2", "spiky", "black", "round", "angled", "smile", (), "teal", "orange"),
    ("square", "s5", "short", "grey", "dots", "thick", "flat", ("glasses", "beard"), "orange", "navy"),
    ("oval", "s1", "long", "ginger", "round", "thin", "smile", ("earrings", "freckles"), "green", "purple"),
    ("round", "s6", "bald", "grey", "round", "thick", "grin", ("moustache",), "teal", "pink"),
    ("heart", "s4", "bun", "blonde", "happy", "thin", "o", ("shades",), "pink", "blue"),
    ("square", "s2", "side", "blue", "lashes", "angled", "smirk", (), "yellow", "green"),
    ("oval", "s3", "ponytail", "black", "dots", "thin", "grin", ("cap",), "purple", "orange"),
]

SALIENT = ("hair style", "hair colour", "skin", "accessories", "background", "shirt")


def salient(f):
    head, skin, style, hc, eyes, brows, mouth, acc, bg, shirt = f
    hair_colour = "none" if style == "bald" else hc
    return (style, hair_colour, skin, tuple(sorted(acc)), bg, shirt)


def check_distinct(min_diff=3):
    for (i, a), (j, b) in itertools.combinations(enumerate(FACES, 1), 2):
        d = sum(x != y for x, y in zip(salient(a), salient(b)))
        if d < min_diff:
            raise SystemExit("face_%d and face_%d differ in only %d salient features" % (i, j, d))


# ---------------------------------------------------------------- parts

CX, CY = 100, 90          # head centre


def head_shape(kind, fill):
    if kind == "round":
        return ellipse(CX, CY, 40, 44, fill=fill)
    if kind == "oval":
        return ellipse(CX, CY, 36, 47, fill=fill)
    if kind == "square":
        return rect(CX - 40, CY - 45, 80, 90, 28, fill=fill)
    if kind == "heart":
        return path("M60 80 C60 52 78 44 100 44 C122 44 140 52 140 80 C140 108 122 134 100 134 "
                    "C78 134 60 108 60 80 Z", fill=fill)
    raise KeyError(kind)


def half_width(kind):
    return {"round": 40, "oval": 36, "square": 40, "heart": 40}[kind]


def shoulders(shirt, skin):
    y = 172
    dx = math.sqrt(96 ** 2 - (y - 100) ** 2)
    x0, x1 = 100 - dx, 100 + dx
    d = ("M%s %s C%s 150 70 142 100 142 C130 142 %s 150 %s %s A96 96 0 0 1 %s %s Z" % (
        _fmt(x0), y, _fmt(x0 + 8), _fmt(x1 - 8), _fmt(x1), y, _fmt(x0), y))
    out = path(d, fill=shirt)
    out += path("M84 143 L100 162 L116 143 Z", fill=darker(skin, 0.12))
    out += path("M80 142 C86 150 92 156 100 160 C108 156 114 150 120 142", fill="none",
                stroke=lighter(shirt, 0.3), stroke_width=5, stroke_linecap="round")
    return out


def hair_back(style, c, hw):
    if style == "long":
        return path("M55 92 C48 52 72 34 100 34 C128 34 152 52 145 92 L152 152 C140 162 122 160 "
                    "116 152 L116 110 L84 110 L84 152 C78 160 60 162 48 152 Z", fill=c)
    if style == "bob":
        return path("M54 98 C48 56 72 36 100 36 C128 36 152 56 146 98 C146 118 140 128 130 130 "
                    "L128 96 L72 96 L70 130 C60 128 54 118 54 98 Z", fill=c)
    if style == "afro":
        out = circle(100, 78, 56, fill=c)
        for a in range(150, 400, 22):
            x = 100 + 56 * math.cos(math.radians(a))
            y = 78 + 52 * math.sin(math.radians(a))
            if y < 118:
                out += circle(x, y, 14, fill=c)
        return out
    if style == "bun":
        return circle(100, 34, 17, fill=c) + ellipse(100, 44, 12, 5, fill=darker(c, 0.2))
    if style == "ponytail":
        return (path("M136 70 C160 76 166 104 156 130 C150 140 140 142 140 130 C146 110 142 92 130 80 Z",
                     fill=c)
                + ellipse(137, 74, 6, 8, fill="#FF5A64", transform="rotate(-30 137 74)"))
    return ""


def hair_front(style, c, hw, skin):
    d = darker(c, 0.22)
    if style == "short":
        return path("M58 86 C54 52 76 38 100 38 C124 38 146 52 142 86 C136 70 124 62 100 62 "
                    "C80 62 66 70 58 86 Z", fill=c)
    if style in ("bun", "ponytail"):
        return path("M58 84 C56 52 76 40 100 40 C124 40 144 52 142 84 C132 66 118 58 100 58 "
                    "C82 58 68 66 58 84 Z", fill=c) + \
            path("M100 42 C98 50 98 54 100 58", fill="none", stroke=d, stroke_width=2.5,
                 stroke_linecap="round")
    if style == "spiky":
        pts = [(58, 82), (56, 56), (68, 60), (68, 38), (84, 48), (92, 26), (104, 44), (118, 28),
               (122, 48), (138, 40), (138, 60), (144, 82), (128, 66), (100, 60), (72, 66)]
        return polygon(pts, fill=c, stroke=c, stroke_width=4, stroke_linejoin="round")
    if style == "long":
        return path("M58 88 C54 54 76 40 100 40 C126 40 146 54 142 88 C132 70 114 58 92 58 "
                    "C80 64 66 76 58 88 Z", fill=c)
    if style == "bob":
        return path("M58 80 C58 54 76 40 100 40 C124 40 142 54 142 80 C128 76 114 72 100 72 "
                    "C86 72 72 76 58 80 Z", fill=c)
    if style == "afro":
        out = ""
        for i in range(7):
            x = 64 + i * 12
            out += circle(x, 56 + abs(i - 3) * 3, 11, fill=c)
        return out
    if style == "curly":
        out = path("M58 84 C56 56 76 44 100 44 C124 44 144 56 142 84 Z", fill=c)
        for i in range(8):
            a = math.radians(190 + i * 23)
            out += circle(100 + 42 * math.cos(a), 78 + 36 * math.sin(a), 11, fill=c)
        return out
    if style == "side":
        return path("M58 86 C54 56 74 38 102 38 C128 38 146 54 142 84 C140 70 132 60 118 56 "
                    "C100 62 78 66 58 86 Z", fill=c) + \
            path("M118 56 C112 48 106 44 96 42", fill="none", stroke=d, stroke_width=3,
                 stroke_linecap="round")
    if style == "mohawk":
        return path("M90 64 C86 44 92 24 100 16 C108 24 114 44 110 64 Z", fill=c)
    if style == "bald":
        return ellipse(86, 56, 12, 6, fill="#FFFFFF", opacity=0.35, transform="rotate(-25 86 56)")
    raise KeyError(style)


def eye(kind, x, y):
    if kind == "dots":
        return circle(x, y, 5, fill=INK) + circle(x + 1.6, y - 1.6, 1.6, fill="#FFFFFF")
    if kind in ("round", "lashes"):
        out = ellipse(x, y, 8, 8.5, fill="#FFFFFF") + circle(x + 0.5, y + 1, 4.8, fill=INK)
        out += circle(x + 2.2, y - 0.8, 1.7, fill="#FFFFFF")
        if kind == "lashes":
            s = 1 if x > CX else -1
            out += path("M%s %s L%s %s M%s %s L%s %s" % (
                _fmt(x + s * 6), _fmt(y - 6), _fmt(x + s * 10), _fmt(y - 10),
                _fmt(x + s * 2), _fmt(y - 8.5), _fmt(x + s * 4), _fmt(y - 13)),
                fill="none", stroke=INK, stroke_width=2.4, stroke_linecap="round")
        return out
    if kind == "happy":
        return path("M%s %s Q%s %s %s %s" % (_fmt(x - 7), _fmt(y + 2), _fmt(x), _fmt(y - 7),
                                              _fmt(x + 7), _fmt(y + 2)),
                    fill="none", stroke=INK, stroke_width=3.6, stroke_linecap="round")
    raise KeyError(kind)


def brow(kind, x, y, c):
    s = 1 if x > CX else -1
    if kind == "thin":
        return path("M%s %s Q%s %s %s %s" % (_fmt(x - 8), _fmt(y + 2), _fmt(x), _fmt(y - 4),
                                              _fmt(x + 8), _fmt(y + 2)),
                    fill="none", stroke=c, stroke_width=3, stroke_linecap="round")
    if kind == "thick":
        return rect(x - 9, y - 3, 18, 6.5, 3.2, fill=c)
    if kind == "angled":
        return line(x - s * 8, y + 3, x + s * 8, y - 4, stroke=c, stroke_width=4.5,
                    stroke_linecap="round")
    raise KeyError(kind)


def mouth(kind, y=114):
    if kind == "smile":
        return path("M88 %d Q100 %d 112 %d" % (y - 3, y + 9, y - 3), fill="none", stroke=INK,
                    stroke_width=3.6, stroke_linecap="round")
    if kind == "grin":
        return (path("M86 %d Q100 %d 114 %d Z" % (y - 5, y + 16, y - 5), fill="#8C2B3A")
                + path("M88 %d L112 %d L110 %d L90 %d Z" % (y - 5, y - 5, y - 1, y - 1),
                       fill="#FFFFFF")
                + ellipse(100, y + 5, 6, 2.6, fill="#FF7A8A"))
    if kind == "flat":
        return line(91, y, 109, y, stroke=INK, stroke_width=3.6, stroke_linecap="round")
    if kind == "o":
        return ellipse(100, y + 1, 5.5, 7, fill="#8C2B3A")
    if kind == "smirk":
        return path("M89 %d Q102 %d 112 %d" % (y + 1, y + 5, y - 5), fill="none", stroke=INK,
                    stroke_width=3.6, stroke_linecap="round")
    raise KeyError(kind)


def beard(c):
    return path("M60 92 C60 128 80 142 100 142 C120 142 140 128 140 92 C136 108 128 116 118 118 "
                "C112 110 88 110 82 118 C72 116 64 108 60 92 Z", fill=c)


def moustache(c):
    return path("M100 106 C92 100 82 102 80 110 C88 108 94 110 100 110 C106 110 112 108 120 110 "
                "C118 102 108 100 100 106 Z", fill=c)


def glasses(kind):
    if kind == "glasses":
        return (circle(85, 92, 12, fill="#FFFFFF", opacity=0.25, stroke="#3A3F73", stroke_width=3.5)
                + circle(115, 92, 12, fill="#FFFFFF", opacity=0.25, stroke="#3A3F73",
                         stroke_width=3.5)
                + line(97, 91, 103, 91, stroke="#3A3F73", stroke_width=3.5)
                + line(73, 89, 62, 86, stroke="#3A3F73", stroke_width=3)
                + line(127, 89, 138, 86, stroke="#3A3F73", stroke_width=3))
    # shades: dark square lenses
    return (rect(72, 83, 25, 17, 6, fill="#2A2E4A") + rect(103, 83, 25, 17, 6, fill="#2A2E4A")
            + line(97, 88, 103, 88, stroke="#2A2E4A", stroke_width=3.5)
            + rect(76, 86, 8, 3, 1.5, fill="#FFFFFF", opacity=0.5)
            + rect(107, 86, 8, 3, 1.5, fill="#FFFFFF", opacity=0.5)
            + line(72, 88, 62, 86, stroke="#2A2E4A", stroke_width=3)
            + line(128, 88, 138, 86, stroke="#2A2E4A", stroke_width=3))


def cap(c="#3D7FF0"):
    return (path("M56 74 C56 44 76 30 100 30 C124 30 144 44 144 74 Z", fill=c)
            + path("M92 66 C116 62 150 64 172 72 C174 78 166 80 156 80 C136 78 112 76 92 76 Z",
                   fill=darker(c, 0.2))
            + path("M100 31 L100 72", fill="none", stroke=darker(c, 0.15), stroke_width=2.5)
            + circle(100, 31, 4, fill=darker(c, 0.2))
            + rect(66, 40, 8, 20, 4, fill="#FFFFFF", opacity=0.3))


def beanie(c="#F5C21B"):
    return (path("M58 74 C56 42 76 30 100 30 C124 30 144 42 142 74 Z", fill=c)
            + rect(54, 64, 92, 16, 8, fill=darker(c, 0.15))
            + "".join(line(62 + i * 10, 68, 62 + i * 10, 76, stroke=darker(c, 0.3),
                           stroke_width=2.5, stroke_linecap="round") for i in range(8))
            + circle(100, 28, 10, fill="#FFFFFF"))


def face_svg(f):
    head, sk, style, hc, eyes, brows, mouth_kind, acc, bg, shirt = f
    skin = SKIN[sk]
    hair = HAIR[hc]
    hw = half_width(head)
    out = circle(100, 100, 96, fill=BG[bg])
    out += circle(100, 100, 96, fill="none", stroke="#FFFFFF", stroke_width=4, opacity=0.5)
    out += shoulders(SHIRT[shirt], skin)
    out += hair_back(style, hair, hw)
    out += rect(86, 118, 28, 30, 10, fill=darker(skin, 0.12))
    for s in (-1, 1):
        out += ellipse(CX + s * (hw + 1), CY + 4, 7, 10, fill=skin)
        out += ellipse(CX + s * (hw + 1), CY + 4, 3.5, 6, fill=darker(skin, 0.15))
    out += head_shape(head, skin)
    # cheeks
    out += ellipse(76, 106, 7, 4, fill="#FF7A8A", opacity=0.3)
    out += ellipse(124, 106, 7, 4, fill="#FF7A8A", opacity=0.3)
    if "freckles" in acc:
        for x, y in ((72, 102), (78, 106), (74, 109), (122, 102), (128, 106), (126, 109)):
            out += circle(x, y, 1.7, fill=darker(skin, 0.35))
    brow_c = darker(hair, 0.15) if style != "bald" else darker(skin, 0.5)
    for s in (-1, 1):
        out += eye(eyes, CX + s * 15, 92)
        out += brow(brows, CX + s * 15, 78, brow_c)
    # nose
    out += path("M97 102 Q100 106 104 102", fill="none", stroke=darker(skin, 0.28), stroke_width=3,
                stroke_linecap="round")
    if "beard" in acc:
        out += beard(hair)
    out += mouth(mouth_kind)
    if "moustache" in acc:
        out += moustache(hair)
    out += hair_front(style, hair, hw, skin)
    if "cap" in acc:
        out += cap()
    if "beanie" in acc:
        out += beanie()
    if "glasses" in acc:
        out += glasses("glasses")
    if "shades" in acc:
        out += glasses("shades")
    if "earrings" in acc:
        for s in (-1, 1):
            out += circle(CX + s * (hw + 2), CY + 17, 4.5, fill="#FFC928", stroke="#E39A00",
                          stroke_width=1.5)
    return out


def faces():
    check_distinct()
    for i, f in enumerate(FACES, 1):
        write("face_%d" % i, 200, 200, face_svg(f))


if __name__ == "__main__":
    faces()
