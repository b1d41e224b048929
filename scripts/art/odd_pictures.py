"""Odd One Out pictures: twelve categories, each an odd picture (index 0) and
four look-alikes (1 to 4) that differ from it in one detail, on a card.

    python3 scripts/art/odd_pictures.py

Each look-alike changes one shape (a part added, removed, turned or moved),
never only a colour shade: the odd one is found by looking, not at a glance.
Files: assets/sprites/ooo_<category>_<0..4>.svg
"""

import math

from svglib import (write, rect, circle, ellipse, path, polygon, line, g, move, xform,
                    star_points, heart_path, darker, lighter, _fmt)

S = 128
INK = "#2E3350"
GOLD, GOLD_D = "#FFC928", "#E39A00"
RED, RED_D = "#FF5A64", "#C73845"
BLUE, BLUE_D = "#3D8BFF", "#2A63C9"
ORANGE, ORANGE_D = "#FF9B2F", "#D06B12"
PURPLE, PURPLE_D = "#9A66FF", "#6E43CC"
GREEN, GREEN_D = "#34C46C", "#228F4D"
GREY, GREY_D = "#8A93B3", "#5A6180"
WHITE = "#FFFFFF"


def card(body):
    """The picture on a white card with a soft lip."""
    return (rect(4, 8, 120, 118, 22, fill="#C4CDE6") + rect(4, 2, 120, 118, 22, fill=WHITE)
            + body)


def stroke(d, c, w, **kw):
    return path(d, fill="none", stroke=c, stroke_width=w, stroke_linecap="round",
                stroke_linejoin="round", **kw)


# ---------------------------------------------------------------- categories
# Each takes the name of its one difference ("" for the odd picture).

def bomb(diff):
    out = ellipse(62, 112, 34, 5, fill="#1A1433", opacity=0.12)
    out += circle(60, 74, 34, fill="#3A3F58")
    if diff != "noshine":
        out += ellipse(47, 60, 10, 6.5, fill=WHITE, opacity=0.55, transform="rotate(-35 47 60)")
    cap = GOLD if diff == "goldcap" else GREY
    out += rect(49, 34, 24, 12, 3, fill=cap) + rect(49, 42, 24, 4, 2, fill=darker(cap))
    if diff == "leftfuse":
        out += stroke("M58 34 C56 22 46 22 40 16", "#A0703C", 5)
        tip = (38, 14)
    else:
        out += stroke("M64 34 C66 22 76 22 82 16", "#A0703C", 5)
        tip = (84, 14)
    if diff != "nospark":
        out += polygon(star_points(tip[0], tip[1], 11, 4.5, n=6), fill=ORANGE)
        out += circle(tip[0], tip[1], 4, fill=GOLD)
    return out


def message(diff):
    rx = 6 if diff == "square" else 20
    out = rect(16, 22, 96, 66, rx, fill=BLUE)
    if diff == "righttail":
        out += polygon([(84, 84), (100, 84), (102, 106)], fill=BLUE, stroke=BLUE,
                       stroke_width=4, stroke_linejoin="round")
    else:
        out += polygon([(28, 84), (44, 84), (26, 106)], fill=BLUE, stroke=BLUE,
                       stroke_width=4, stroke_linejoin="round")
    out += rect(26, 28, 40, 6, 3, fill=WHITE, opacity=0.35)
    if diff == "lines":
        out += rect(34, 46, 60, 8, 4, fill=WHITE) + rect(34, 62, 40, 8, 4, fill=WHITE)
    else:
        xs = (50, 78) if diff == "twodots" else (40, 64, 88)
        for x in xs:
            out += circle(x, 56, 8, fill=WHITE)
    return out


def cup(diff):
    out = ""
    if diff != "nosaucer":
        out += ellipse(60, 106, 44, 9, fill="#C4CDE6") + ellipse(60, 103, 44, 8, fill="#E8EDF8")
    hx = 28 if diff == "lefthandle" else 92
    out += circle(hx, 72, 13, fill="none", stroke=RED_D, stroke_width=7)
    out += path("M30 50 L90 50 L84 98 C83 102 80 104 76 104 L44 104 C40 104 37 102 36 98 Z",
                fill=RED)
    out += ellipse(60, 50, 30, 6, fill=RED_D) + ellipse(60, 50, 26, 4, fill="#6B3A1E")
    if diff != "noband":
        out += path("M33 70 L87 70 L86 80 L34 80 Z", fill=WHITE, opacity=0.9)
    steam = (60,) if diff == "onesteam" else (48, 72)
    for x in steam:
        out += stroke("M%d 40 C%d 34 %d 30 %d 24 C%d 18 %d 14 %d 10" % (
            x, x - 6, x + 6, x, x - 6, x + 6, x), "#B7C1DB", 5)
    return out


def headphone(diff):
    out = stroke("M28 76 L28 58 C28 34 44 20 64 20 C84 20 100 34 100 58 L100 76", INK, 9)
    if diff == "cushion":
        out += stroke("M44 28 C56 22 72 22 84 28", "#B7C1DB", 8)
    if diff == "cable":
        out += stroke("M26 100 C26 112 40 114 46 120", INK, 4)
    pad = "#F3F5FC" if diff == "lightpads" else "#4A4E63"
    for x in (28, 100):
        if diff == "roundcups":
            out += circle(x, 84, 19, fill=RED) + circle(x + (8 if x < 64 else -8), 84, 11, fill=pad)
        else:
            out += rect(x - 15, 64, 30, 42, 10, fill=RED)
            out += rect(x - 5 + (3 if x < 64 else -3), 70, 10, 30, 5, fill=pad)
    return out


def heart(diff):
    body = path(heart_path(64, 66, 44), fill=RED) + path(heart_path(64, 66, 44), fill="none",
                                                         stroke=RED_D, stroke_width=4)
    if diff == "noshine":
        pass
    elif diff == "rightshine":
        body += ellipse(86, 46, 10, 7, fill=WHITE, opacity=0.7, transform="rotate(35 86 46)")
    else:
        body += ellipse(42, 46, 10, 7, fill=WHITE, opacity=0.7, transform="rotate(-35 42 46)")
    if diff == "tilted":
        body = xform("rotate(-16 64 66)", body)
    if diff == "sparkle":
        body += polygon(star_points(104, 24, 12, 4, n=4), fill=GOLD)
    return body


def key(diff):
    out = ""
    teeth = (62, 76) if diff == "twoteeth" else (62, 74, 86)
    up = diff == "teethup"
    out += rect(44, 58, 66, 12, 4, fill=GOLD_D)
    for x in teeth:
        if up:
            out += rect(x, 46, 8, 14, 2, fill=GOLD_D)
        else:
            out += rect(x, 68, 8, 16, 2, fill=GOLD_D)
    out += rect(100, 56, 12, 16, 3, fill=GOLD_D)
    out += circle(34, 64, 24, fill=GOLD)
    if diff == "squarehole":
        out += rect(25, 55, 18, 18, 3, fill=WHITE)
    else:
        out += circle(34, 64, 9, fill=WHITE)
    out += ellipse(26, 52, 7, 4, fill=WHITE, opacity=0.5, transform="rotate(-35 26 52)")
    if diff == "ring":
        out += circle(16, 92, 14, fill="none", stroke=GREY, stroke_width=5)
    return out


def medal(diff):
    left, right = BLUE, (BLUE if diff == "oneribbon" else RED)
    out = polygon([(34, 10), (56, 10), (72, 62), (50, 62)], fill=left)
    out += polygon([(94, 10), (72, 10), (56, 62), (78, 62)], fill=right)
    if diff == "stripe":
        out += polygon([(43, 10), (47, 10), (63, 62), (59, 62)], fill=WHITE)
        out += polygon([(85, 10), (81, 10), (65, 62), (69, 62)], fill=WHITE)
    out += circle(64, 84, 31, fill=GOLD_D) + circle(64, 82, 31, fill=GOLD)
    out += circle(64, 82, 23, fill="none", stroke=GOLD_D, stroke_width=3)
    if diff == "nostar":
        pass
    elif diff == "circle":
        out += circle(64, 82, 12, fill=GOLD_D)
    else:
        out += polygon(star_points(64, 83, 15, 6.5), fill=GOLD_D)
    return out


def note(diff):
    c = PURPLE
    out = ""
    hollow = diff == "hollow"

    def head(x, y):
        if hollow:
            return ellipse(x, y, 17, 12, fill="none", stroke=c, stroke_width=6,
                           transform="rotate(-22 %d %d)" % (x, y))
        return ellipse(x, y, 17, 12, fill=c, transform="rotate(-22 %d %d)" % (x, y))
    if diff == "beamed":
        out += head(38, 96) + head(90, 86)
        out += rect(50, 24, 7, 72, 3, fill=c) + rect(102, 14, 7, 72, 3, fill=c)
        out += polygon([(50, 24), (109, 14), (109, 28), (50, 38)], fill=c)
        return out
    out += head(52, 96)
    out += rect(64, 18, 7, 78, 3, fill=c)
    if diff != "noflag":
        out += path("M68 18 C72 34 96 38 92 64 C90 50 80 44 68 42 Z", fill=c)
    if diff == "doubleflag":
        out += path("M68 38 C72 52 96 56 92 80 C90 68 80 62 68 60 Z", fill=c)
    return out


def radio(diff):
    out = ""
    if diff == "handle":
        out += stroke("M34 40 C34 22 94 22 94 40", INK, 6)
    if diff == "noantenna":
        pass
    elif diff == "leftantenna":
        out += stroke("M40 42 L18 12", GREY_D, 5) + circle(18, 12, 5, fill=GREY_D)
    else:
        out += stroke("M88 42 L110 12", GREY_D, 5) + circle(110, 12, 5, fill=GREY_D)
    out += rect(12, 44, 104, 68, 14, fill=ORANGE_D) + rect(12, 40, 104, 68, 14, fill=ORANGE)
    out += circle(42, 74, 20, fill="#4A4E63")
    for dx in (-9, 0, 9):
        for dy in (-9, 0, 9):
            out += circle(42 + dx, 74 + dy, 2.6, fill="#8A93B3")
    out += rect(70, 52, 36, 16, 4, fill="#FFF3D6") + rect(86, 52, 3, 16, 1, fill=RED)
    knobs = (88,) if diff == "oneknob" else (78, 98)
    for x in knobs:
        out += circle(x, 88, 7, fill="#4A4E63")
    return out


def shield(diff):
    if diff == "flat":
        outline = "M20 20 L108 20 L108 60 C108 88 88 106 64 116 C40 106 20 88 20 60 Z"
    else:
        outline = "M64 10 C80 20 94 22 108 22 L108 60 C108 88 88 106 64 116 C40 106 20 88 20 60 L20 22 C34 22 48 20 64 10 Z"
    out = path(outline, fill=BLUE_D)
    out += xform("translate(64 63) scale(0.82) translate(-64 -63)",
                 path(outline, fill=BLUE))
    if diff == "split":
        out += xform("translate(64 63) scale(0.82) translate(-64 -63)",
                     path("M64 10 L64 116 C88 106 108 88 108 60 L108 22 C94 22 80 20 64 10 Z",
                          fill=BLUE_D, opacity=0.55))
    if diff == "cross":
        out += rect(57, 38, 14, 52, 3, fill=WHITE) + rect(42, 54, 44, 14, 3, fill=WHITE)
    else:
        out += polygon(star_points(64, 62, 22, 9), fill=WHITE)
    if diff == "dot":
        out += circle(64, 97, 6.5, fill=GOLD)
    return out


def sofa(diff):
    c, d = PURPLE, PURPLE_D
    out = ""
    if diff != "nolegs":
        for x in (24, 100):
            out += rect(x - 1, 96, 9, 15, 2, fill="#6E4A2E")
    out += rect(24, 36, 80, 42, 12, fill=d)
    n = 3 if diff == "threecushions" else 2
    w = 76 / n
    for i in range(n):
        out += rect(26 + i * w, 38, w - 4, 36, 9, fill=lighter(c, 0.15))
    out += rect(22, 72, 84, 26, 8, fill=c)
    arm_rx = 3 if diff == "squarearms" else 10
    out += rect(10, 56, 20, 44, arm_rx, fill=d) + rect(98, 56, 20, 44, arm_rx, fill=d)
    if diff == "pillow":
        out += rect(30, 52, 22, 20, 6, fill=GOLD, transform="rotate(-12 41 62)")
    return out


def telephone(diff):
    out = rect(20, 52, 88, 58, 16, fill=RED_D) + rect(20, 48, 88, 58, 16, fill=RED)
    if diff != "nocord":
        out += stroke("M108 84 C116 84 114 92 120 92 C114 98 122 102 116 110", INK, 3)
    if diff == "keypad":
        for r in range(3):
            for k in range(3):
                out += rect(48 + k * 12, 60 + r * 12, 9, 9, 2, fill=WHITE)
    else:
        out += circle(64, 78, 21, fill=WHITE)
        for i in range(8):
            a = math.radians(-90 + i * 36)
            out += circle(64 + 14 * math.cos(a), 78 + 14 * math.sin(a), 3.4, fill="#4A4E63")
        if diff != "nocentre":
            out += circle(64, 78, 5, fill=RED_D)
    handset = (rect(14, 30, 100, 16, 8, fill=INK) + rect(12, 24, 26, 24, 8, fill=INK)
               + rect(90, 24, 26, 24, 8, fill=INK))
    if diff == "tilted":
        handset = xform("rotate(-14 64 36)", handset)
    out += handset
    return out


CATEGORIES = [
    ("bomb", bomb, ["noshine", "leftfuse", "nospark", "goldcap"]),
    ("message", message, ["righttail", "twodots", "square", "lines"]),
    ("cup", cup, ["lefthandle", "onesteam", "noband", "nosaucer"]),
    ("headphone", headphone, ["roundcups", "cable", "lightpads", "cushion"]),
    ("heart", heart, ["rightshine", "noshine", "sparkle", "tilted"]),
    ("key", key, ["twoteeth", "squarehole", "teethup", "ring"]),
    ("medal", medal, ["nostar", "oneribbon", "circle", "stripe"]),
    ("note", note, ["noflag", "beamed", "hollow", "doubleflag"]),
    ("radio", radio, ["leftantenna", "noantenna", "oneknob", "handle"]),
    ("shield", shield, ["flat", "cross", "split", "dot"]),
    ("sofa", sofa, ["threecushions", "nolegs", "squarearms", "pillow"]),
    ("telephone", telephone, ["keypad", "nocord", "nocentre", "tilted"]),
]


def odd_pictures():
    for name, draw, diffs in CATEGORIES:
        for i, diff in enumerate([""] + diffs):
            write("ooo_%s_%d" % (name, i), S, S, card(draw(diff)))


if __name__ == "__main__":
    odd_pictures()
