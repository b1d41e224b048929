"""Square icons (128 x 128): status marks, trophies, navigation badges."""

import math

from svglib import (write, rect, circle, ellipse, path, polygon, line, g, move,
                    star_points, heart_path, arc_point, glyph, darker, lighter, _fmt)
from palette import colour

S = 128
GOLD = colour("Gold")
GOLD_D = "#E39A00"
GOLD_DD = "#B87400"


def lipped(shape, face, lip, dy=6):
    """shape(fill) -> svg; draws the darker lip offset downwards, then the face."""
    return move(0, dy, shape(lip)) + shape(face)


def round_poly(points, fill, sw=8):
    return polygon(points, fill=fill, stroke=fill, stroke_width=sw, stroke_linejoin="round")


# ---------------------------------------------------------------- glyphs (white)

def arc_d(cx, cy, r, a0, a1):
    x0, y0 = arc_point(cx, cy, r, a0)
    x1, y1 = arc_point(cx, cy, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (_fmt(x0), _fmt(y0), _fmt(r), _fmt(r), large,
                                             _fmt(x1), _fmt(y1))


def g_home(c, bg):
    # the door is a notch cut up from the bottom edge, so no second colour is needed
    return path("M64 28 L102 62 L91 62 L91 96 L76 96 L76 72 L52 72 L52 96 L37 96 L37 62 "
                "L26 62 Z", fill=c, stroke=c, stroke_width=7, stroke_linejoin="round")


def g_replay(c, bg=None, cx=64, cy=62, r=27, w=13):
    a0, a1 = -20, 255
    out = path(arc_d(cx, cy, r, a0, a1), fill="none", stroke=c, stroke_width=w,
               stroke_linecap="round")
    ex, ey = arc_point(cx, cy, r, a1)
    a = math.radians(a1)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    k = 14
    tip = (ex + tx * k * 1.2, ey + ty * k * 1.2)
    b1 = (ex + nx * k - tx * 3, ey + ny * k - ty * 3)
    b2 = (ex - nx * k - tx * 3, ey - ny * k - ty * 3)
    out += polygon([tip, b1, b2], fill=c, stroke=c, stroke_width=5, stroke_linejoin="round")
    return out


def g_next(c, bg=None):
    return polygon([(50, 34), (92, 60), (50, 86)], fill=c, stroke=c, stroke_width=12,
                   stroke_linejoin="round")


def g_back(c, bg=None):
    return path("M88 60 L42 60 M62 38 L40 60 L62 82", fill="none", stroke=c, stroke_width=14,
                stroke_linecap="round", stroke_linejoin="round")


def g_quit(c, bg=None):
    return (path(arc_d(64, 64, 28, -55, 235), fill="none", stroke=c, stroke_width=12,
                 stroke_linecap="round")
            + line(64, 28, 64, 60, stroke=c, stroke_width=12, stroke_linecap="round"))


def g_tick(c, bg=None, w=22):
    return path("M26 66 L52 92 L102 36", fill="none", stroke=c, stroke_width=w,
                stroke_linecap="round", stroke_linejoin="round")


def g_cross(c, bg=None, w=22):
    return path("M34 34 L94 94 M94 34 L34 94", fill="none", stroke=c, stroke_width=w,
                stroke_linecap="round")


def g_lock(c, bg=None):
    return (path("M42 62 V46 A22 22 0 0 1 86 46 V62", fill="none", stroke=c, stroke_width=13)
            + rect(26, 56, 76, 56, 14, fill=c)
            + (circle(64, 80, 8, fill=bg) + rect(60, 80, 8, 16, 4, fill=bg) if bg else ""))


def badge(name, face, glyph_fn):
    lip = darker(face, 0.28)
    body = circle(64, 66, 58, fill=lip)
    body += circle(64, 60, 58, fill=face)
    body += ellipse(64, 26, 34, 12, fill="#FFFFFF", opacity=0.2)
    body += move(0, 4, glyph_fn(darker(face, 0.32), face))
    body += glyph_fn("#FFFFFF", face)
    write(name, S, S, body)


def verdict(name, face, glyph_fn):
    # The white rim keeps the disc apart from a button of its own colour.
    body = circle(64, 68, 60, fill="#1A1433", opacity=0.18)
    body += circle(64, 64, 60, fill="#FFFFFF")
    body += circle(64, 64, 50, fill=face)
    body += '<g transform="translate(64 64) scale(0.64) translate(-64 -66)">%s</g>' % glyph_fn(
        "#FFFFFF", face, 24)
    write(name, S, S, body)


# ---------------------------------------------------------------- pictures

def star_icon(face, lip, shine=True):
    pts = star_points(64, 68, 57, 27)
    body = lipped(lambda f: round_poly(pts, f, 10), face, lip)
    if shine:
        body += polygon(star_points(64, 68, 30, 14), fill=lighter(face, 0.28))
        body += ellipse(44, 50, 8, 5, fill="#FFFFFF", opacity=0.6, transform="rotate(-35 44 50)")
    return body


def heart_icon(face, lip, shine=True):
    body = lipped(lambda f: path(heart_path(64, 62, 54), fill=f), face, lip)
    if shine:
        body += ellipse(38, 40, 12, 7, fill="#FFFFFF", opacity=0.5, transform="rotate(-40 38 40)")
    return body


def trophy():
    cup = "M30 14 H98 V42 C98 65 83 80 64 80 C45 80 30 65 30 42 Z"
    hl = "M32 24 H20 C14 24 11 29 11 35 C11 50 22 58 36 60"
    hr = "M96 24 H108 C114 24 117 29 117 35 C117 50 106 58 92 60"
    body = ""
    for dy, col in ((5, GOLD_DD), (0, GOLD_D)):
        body += move(0, dy, path(hl + " " + hr, fill="none", stroke=col, stroke_width=9,
                                 stroke_linecap="round"))
    body += move(0, 5, path(cup, fill=GOLD_D))
    body += path(cup, fill=GOLD)
    body += rect(56, 78, 16, 18, fill=GOLD_D)
    body += rect(40, 92, 48, 12, 5, fill=GOLD)
    body += rect(30, 104, 68, 18, 7, fill="#4B4F8F")
    body += rect(30, 116, 68, 6, 3, fill="#34386E")
    body += rect(48, 109, 32, 5, 2.5, fill=GOLD, opacity=0.9)
    body += polygon(star_points(64, 42, 16, 7.5), fill="#FFE483", stroke="#FFE483",
                    stroke_width=3, stroke_linejoin="round")
    body += rect(37, 20, 7, 30, 3.5, fill="#FFFFFF", opacity=0.45)
    return body


def cup():
    c, cd = "#FFA928", "#D4740A"
    bowl = "M26 20 H102 C102 56 88 78 64 78 C40 78 26 56 26 20 Z"
    body = ""
    for dy, col in ((5, darker(cd, 0.2)), (0, cd)):
        body += move(0, dy, circle(24, 40, 13, fill="none", stroke=col, stroke_width=8)
                     + circle(104, 40, 13, fill="none", stroke=col, stroke_width=8))
    body += move(0, 5, path(bowl, fill=cd))
    body += path(bowl, fill=c)
    body += rect(22, 14, 84, 12, 6, fill=lighter(c, 0.25))
    body += polygon([(54, 76), (74, 76), (80, 100), (48, 100)], fill=cd)
    body += rect(34, 98, 60, 22, 8, fill=darker(cd, 0.15))
    body += rect(34, 98, 60, 16, 8, fill=c)
    body += glyph("1", 58, 32, 30, "#FFFFFF", width=2.8, shadow=cd)
    body += rect(36, 30, 6, 22, 3, fill="#FFFFFF", opacity=0.45)
    return body


def clear_badge():
    face, lip = colour("Success"), colour("ButtonGreenLip")

    def rosette(f):
        out = circle(64, 62, 48, fill=f)
        for i in range(12):
            x, y = arc_point(64, 62, 46, i * 30)
            out += circle(x, y, 13, fill=f)
        return out
    body = lipped(rosette, face, lip)
    body += circle(64, 62, 40, fill=lighter(face, 0.15))
    body += circle(64, 62, 34, fill=face)
    body += xform_tick(darker(face, 0.3), 4) + xform_tick("#FFFFFF", 0)
    return body


def xform_tick(c, dy):
    return move(0, dy, path("M46 63 L59 76 L83 50", fill="none", stroke=c, stroke_width=12,
                            stroke_linecap="round", stroke_linejoin="round"))


def lock():
    body = path("M42 62 V44 A22 22 0 0 1 86 44 V62", fill="none", stroke="#7F89A6",
                stroke_width=14)
    body += path("M42 60 V44 A22 22 0 0 1 86 44 V60", fill="none", stroke="#B3BCD3",
                 stroke_width=8)
    body += lipped(lambda f: rect(22, 54, 84, 62, 18, fill=f), GOLD, GOLD_D)
    body += rect(32, 60, 64, 8, 4, fill="#FFFFFF", opacity=0.35)
    body += circle(64, 82, 9, fill="#8A5A00") + rect(60, 82, 8, 18, 4, fill="#8A5A00")
    return body


def clock():
    blue, blue_d = colour("ButtonBlue"), colour("ButtonBlueLip")
    body = rect(54, 8, 20, 12, 4, fill=blue_d) + rect(50, 4, 28, 10, 5, fill=blue)
    body += move(0, 0, rect(92, 20, 12, 16, 4, fill=blue_d, transform="rotate(40 98 28)"))
    body += circle(64, 74, 50, fill=blue_d)
    body += circle(64, 70, 50, fill=blue)
    body += circle(64, 70, 39, fill="#FFFFFF")
    x, y = arc_point(64, 70, 39, 30)
    body += path("M64 70 L64 31 A39 39 0 0 1 %s %s Z" % (_fmt(x), _fmt(y)), fill="#D7E6FF")
    for a in range(0, 360, 90):
        x1, y1 = arc_point(64, 70, 33, a)
        x2, y2 = arc_point(64, 70, 27, a)
        body += line(x1, y1, x2, y2, stroke="#9AA7C7", stroke_width=5, stroke_linecap="round")
    x, y = arc_point(64, 70, 28, 30)
    body += line(64, 70, x, y, stroke=colour("Fail"), stroke_width=6, stroke_linecap="round")
    body += line(64, 70, 64, 44, stroke=colour("TextDark"), stroke_width=7, stroke_linecap="round")
    body += circle(64, 70, 6, fill=colour("TextDark"))
    return body


def icons():
    write("icon_star", S, S, star_icon(GOLD, GOLD_D))
    write("icon_star_empty", S, S, star_icon("#D5DBEA", "#B2BBD3", shine=False))
    write("icon_heart", S, S, heart_icon("#FF4D5E", "#C7303F"))
    write("icon_heart_empty", S, S, heart_icon("#D5DBEA", "#B2BBD3", shine=False))
    tick_c, tick_d = colour("Success"), colour("ButtonGreenLip")
    write("icon_tick", S, S, move(0, 6, g_tick(tick_d)) + g_tick(tick_c))
    cross_c, cross_d = colour("Fail"), colour("ButtonRedLip")
    write("icon_cross", S, S, move(0, 6, g_cross(cross_d)) + g_cross(cross_c))
    verdict("mark_right", colour("Success"), g_tick)
    verdict("mark_wrong", colour("Fail"), g_cross)
    write("icon_clear", S, S, clear_badge())
    write("icon_lock", S, S, lock())
    write("icon_trophy", S, S, trophy())
    write("icon_cup", S, S, cup())
    write("icon_clock", S, S, clock())
    badge("icon_home", colour("ButtonBlue"), g_home)
    badge("icon_replay", colour("ButtonOrange"), g_replay)
    badge("icon_next", colour("ButtonGreen"), g_next)
    badge("icon_back", colour("ButtonPurple"), g_back)
    badge("icon_quit", colour("ButtonRed"), g_quit)
    # plain white glyphs, tintable, to lay on buttons
    for n, fn in (("home", g_home), ("replay", g_replay), ("next", g_next), ("back", g_back),
                  ("quit", g_quit), ("tick", g_tick), ("cross", g_cross), ("lock", g_lock)):
        write("glyph_" + n, S, S, move(0, 4, fn("#FFFFFF", None)))


if __name__ == "__main__":
    icons()
