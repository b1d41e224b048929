"""Game pieces: Quick Search tiles, tintable shapes, Quick Decision cards,
Memory Power icons, and the chickens, balls and grid cells of other games."""

import math

from svglib import (write, rect, circle, ellipse, path, polygon, line, g, move, xform,
                    star_points, regular_points, heart_path, arc_point, glyph, lin_grad,
                    rad_grad, darker, lighter, mix, _fmt)
from palette import colour


def lipped(shape, face, lip, dy=6):
    return move(0, dy, shape(lip)) + shape(face)


def rp(points, fill, sw=10, **kw):
    """Polygon with rounded corners (stroked in its own colour)."""
    return polygon(points, fill=fill, stroke=fill, stroke_width=sw, stroke_linejoin="round", **kw)


# ---------------------------------------------------------------- tiles

def tiles():
    for i in range(1, 8):
        face = colour("Tile%d" % i)
        lip = darker(face, 0.28)
        body = rect(0, 0, 96, 96, 22, fill=lip)
        body += rect(0, 0, 96, 88, 22, fill=face)
        body += rect(5, 5, 86, 78, 18, fill=lighter(face, 0.1))
        body += rect(9, 11, 78, 70, 15, fill=face)
        body += rect(14, 5, 50, 6, 3, fill="#FFFFFF", opacity=0.35)
        write("tile_%d" % i, 96, 96, body)
    # blank tintable tile
    body = rect(0, 0, 96, 96, 22, fill="#BDBDBD") + rect(0, 0, 96, 88, 22, fill="#FFFFFF")
    write("tile", 96, 96, body)


# ---------------------------------------------------------------- shapes (tinted)

def shapes():
    def emit(name, shape, shine):
        # grey lip below, a grey rim, a near-white face and a white shine: all
        # greyscale so the tint colours the whole picture.
        body = move(0, 7, shape("#B2B2B2", 14))
        body += shape("#A4A4A4", 14)
        body += shape("#EEEEEE", 6)
        body += shine
        write("shape_" + name, 128, 128, body)

    def sh_circle(c, sw):
        return circle(64, 60, 50 + sw / 2 - 3, fill=c)

    def sh_square(c, sw):
        d = sw / 2 - 3
        return rect(16 - d, 12 - d, 96 + 2 * d, 96 + 2 * d, 18 + d, fill=c)

    tri = [(64, 14), (114, 102), (14, 102)]

    def sh_tri(c, sw):
        return rp(tri, c, sw + 10)

    star = star_points(64, 64, 52, 23)

    def sh_star(c, sw):
        return rp(star, c, sw + 2)

    def sh_heart(c, sw):
        return path(heart_path(64, 58, 52), fill=c, stroke=c, stroke_width=sw,
                    stroke_linejoin="round")

    hexa = regular_points(64, 60, 48, 6, rot=-90)

    def sh_hex(c, sw):
        return rp(hexa, c, sw + 4)

    shine = lambda x, y, rx, ry, rot: ellipse(x, y, rx, ry, fill="#FFFFFF", opacity=0.95,
                                              transform="rotate(%d %d %d)" % (rot, x, y))
    emit("circle", sh_circle, shine(40, 36, 14, 8, -40))
    emit("square", sh_square, shine(38, 32, 14, 7, -30))
    emit("triangle", sh_tri, shine(52, 52, 9, 5, -60))
    emit("star", sh_star, shine(46, 52, 8, 5, -35))
    emit("heart", sh_heart, shine(36, 38, 12, 7, -40))
    emit("hexagon", sh_hex, shine(42, 34, 13, 7, -30))


# ---------------------------------------------------------------- cards

def card_frame(inner=True):
    body = rect(0, 6, 120, 154, 16, fill="#B9C2DA")
    body += rect(0, 0, 120, 154, 16, fill="#FFFFFF")
    if inner:
        body += rect(7, 7, 106, 140, 11, fill="#F4F7FD")
    return body


def obj_apple():
    red, redd = "#F0384A", "#B8213A"
    apple = ("M60 58 C50 48 30 48 24 64 C18 80 26 112 44 122 C52 126 56 122 60 120 "
             "C64 122 68 126 76 122 C94 112 102 80 96 64 C90 48 70 48 60 58 Z")
    out = move(0, 5, path(apple, fill=redd)) + path(apple, fill=red)
    out += ellipse(40, 74, 7, 12, fill="#FFFFFF", opacity=0.5, transform="rotate(20 40 74)")
    out += path("M60 58 C60 48 62 40 67 34", fill="none", stroke="#7A4B25", stroke_width=6,
                stroke_linecap="round")
    out += path("M66 44 C72 30 88 28 94 34 C88 46 76 50 66 44 Z", fill="#3DBE5A")
    out += path("M68 43 C76 39 84 36 90 35", fill="none", stroke="#2A9446", stroke_width=2.5,
                stroke_linecap="round")
    return out


def obj_fish():
    b, bd = "#2FA9F2", "#1D78C2"
    body = "M24 80 C36 56 70 50 92 80 C70 110 36 104 24 80 Z"
    tail = [(90, 80), (110, 62), (110, 98)]
    out = move(0, 5, path(body, fill=bd) + rp(tail, bd, 8))
    out += rp(tail, "#FF9F2E", 8)
    out += path(body, fill=b)
    out += path("M52 60 C58 48 70 48 76 62 Z", fill="#FF9F2E")
    out += path("M44 64 C50 72 50 88 44 96", fill="none", stroke="#FFFFFF", stroke_width=4,
                stroke_linecap="round", opacity=0.55)
    out += path("M58 60 C64 72 64 90 58 100", fill="none", stroke="#FFFFFF", stroke_width=4,
                stroke_linecap="round", opacity=0.55)
    out += circle(34, 76, 6, fill="#FFFFFF") + circle(33, 76, 3, fill="#1E2240")
    return out


def obj_sun():
    out = ""
    for i in range(12):
        a = i * 30
        x1, y1 = arc_point(60, 80, 36, a)
        x2, y2 = arc_point(60, 80, 50, a)
        out += line(x1, y1, x2, y2, stroke="#FF9B2F", stroke_width=8, stroke_linecap="round")
    out += circle(60, 83, 30, fill="#F2A300")
    out += circle(60, 80, 30, fill="#FFD21A")
    out += ellipse(48, 68, 8, 5, fill="#FFFFFF", opacity=0.6, transform="rotate(-35 48 68)")
    return out


def obj_moon():
    c, cd = "#8A8CFF", "#5B5BD6"
    moon = "M70 34 C44 36 28 58 30 82 C32 108 54 128 80 126 C90 125 98 121 104 116 " \
           "C80 118 60 100 58 78 C56 58 64 44 70 34 Z"
    out = move(0, 5, path(moon, fill=cd)) + path(moon, fill=c)
    out += ellipse(44, 70, 5, 11, fill="#FFFFFF", opacity=0.45, transform="rotate(15 44 70)")
    out += rp(star_points(88, 56, 12, 5), "#FFC928", 3)
    out += rp(star_points(100, 88, 7, 3), "#FFC928", 2)
    return out


def obj_car():
    o, od = "#FF8A1F", "#C85F05"
    out = path("M30 76 L40 56 C42 52 46 50 50 50 L74 50 C78 50 82 52 84 56 L94 76 Z",
               fill=od)
    out += path("M38 74 L46 58 C47 56 49 55 51 55 L60 55 L60 74 Z", fill="#BFE6FF")
    out += path("M65 74 L65 55 L73 55 C75 55 77 56 78 58 L86 74 Z", fill="#BFE6FF")
    out += rect(14, 76, 92, 28, 12, fill=od)
    out += rect(14, 72, 92, 28, 12, fill=o)
    out += rect(20, 76, 22, 6, 3, fill="#FFFFFF", opacity=0.4)
    out += rect(98, 80, 8, 8, 3, fill="#FFE483") + rect(14, 80, 7, 8, 3, fill="#FF4F5A")
    for x in (38, 84):
        out += circle(x, 102, 14, fill="#2E3350") + circle(x, 102, 6, fill="#C9D1E6")
    return out


def obj_house():
    out = rect(30, 72, 60, 52, 4, fill="#E9BE86")
    out += rect(30, 68, 60, 52, 4, fill="#FFE0B3")
    out += rp([(60, 34), (100, 72), (20, 72)], "#8B4B2E", 10)
    out += rp([(60, 34), (100, 68), (20, 68)], "#B8603A", 10)
    out += rect(74, 40, 10, 20, 2, fill="#8B4B2E")
    out += rect(52, 92, 16, 28, 4, fill="#3D8BFF") + circle(64, 107, 2, fill="#FFFFFF")
    out += rect(36, 80, 12, 12, 2, fill="#BFE6FF") + rect(72, 80, 12, 12, 2, fill="#BFE6FF")
    return out


def obj_tree():
    out = rect(54, 92, 12, 34, 4, fill="#8B5A2B")
    crown = lambda c: (circle(60, 58, 26, fill=c) + circle(40, 78, 22, fill=c)
                       + circle(80, 78, 22, fill=c) + circle(60, 86, 20, fill=c))
    out += move(0, 5, crown("#1E8A3E")) + crown("#34C46C")
    out += circle(50, 50, 7, fill="#FFFFFF", opacity=0.35)
    out += circle(44, 80, 4, fill="#FF5A64") + circle(74, 64, 4, fill="#FF5A64") \
        + circle(66, 90, 4, fill="#FF5A64")
    return out


def obj_umbrella():
    p, pd = "#F2449B", "#B82672"
    canopy = "M16 84 C18 58 38 42 60 42 C82 42 102 58 104 84 Z"
    out = path("M60 84 L60 116 C60 124 48 124 48 116", fill="none", stroke="#5A4A6E",
               stroke_width=6, stroke_linecap="round")
    out += move(0, 4, path(canopy, fill=pd)) + path(canopy, fill=p)
    out += path("M60 42 C50 54 46 70 46 84 L74 84 C74 70 70 54 60 42 Z", fill="#FFB3DA")
    for x in (16, 46, 74):
        out += path("M%d 84 C%d 90 %d 90 %d 84 Z" % (x, x + 5, x + 25, x + 30), fill=pd)
    out += line(60, 42, 60, 34, stroke="#5A4A6E", stroke_width=5, stroke_linecap="round")
    return out


CARD_OBJECTS = [obj_apple, obj_fish, obj_sun, obj_moon, obj_car, obj_house, obj_tree,
                obj_umbrella]


def cards():
    for i, fn in enumerate(CARD_OBJECTS, 1):
        dx = -7 if fn is obj_fish else 0
        write("card_%d" % i, 120, 160, card_frame() + move(dx, -4, fn()))
    # the back: a purple card with a soft lattice and a question mark seal
    defs = lin_grad("cb", [(0, "#8B6BFF"), (100, "#5B6CE0")])
    body = rect(0, 6, 120, 154, 16, fill="#3A3F8C")
    body += rect(0, 0, 120, 154, 16, fill="url(#cb)")
    body += rect(7, 7, 106, 140, 11, fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.5)
    for yy in range(22, 150, 22):
        for xx in range(20, 110, 22):
            off = 11 if (yy // 22) % 2 else 0
            if 14 < xx + off < 106:
                body += rp([(xx + off, yy - 5), (xx + off + 5, yy), (xx + off, yy + 5),
                            (xx + off - 5, yy)], "#FFFFFF", 2, opacity=0.18)
    body += circle(60, 80, 28, fill="#3A3F8C", opacity=0.35)
    body += circle(60, 77, 28, fill="#FFFFFF")
    body += glyph("?", 53, 65, 24, "#7A62F0", width=3.2)
    write("card_back", 120, 160, body, defs)


# ---------------------------------------------------------------- Memory Power icons

MP = [
    ("star", "#FFC21A"), ("heart", "#F2394B"), ("moon", "#5467E8"), ("sun", "#FF8C1A"),
    ("leaf", "#2FB457"), ("drop", "#33B5F5"), ("bolt", "#9B5CF6"), ("note", "#F25CB0"),
    ("anchor", "#2C4A7A"), ("key", "#A8692E"), ("bell", "#9BCB2D"), ("fish", "#14B5A5"),
]


def mp_shape(kind, c):
    """The silhouette of one Memory Power icon in colour c (128 box)."""
    if kind == "star":
        return rp(star_points(64, 66, 56, 26), c, 10)
    if kind == "heart":
        return path(heart_path(64, 62, 54), fill=c)
    if kind == "moon":
        return path("M74 10 C40 12 14 38 14 70 C14 100 38 122 70 122 C90 122 106 112 116 98 "
                    "C80 102 54 78 54 48 C54 32 62 18 74 10 Z", fill=c, stroke=c,
                    stroke_width=4, stroke_linejoin="round")
    if kind == "sun":
        out = ""
        for i in range(8):
            a = i * 45 + 22.5
            out += rp([arc_point(64, 64, 58, a), arc_point(64, 64, 36, a - 14),
                       arc_point(64, 64, 36, a + 14)], c, 8)
        return out + circle(64, 64, 34, fill=c)
    if kind == "leaf":
        return (path("M22 106 C16 62 46 20 110 16 C112 80 76 112 22 106 Z", fill=c)
                + path("M14 116 L30 98", fill="none", stroke=c, stroke_width=10,
                       stroke_linecap="round"))
    if kind == "drop":
        return path("M64 8 C78 34 104 58 104 82 C104 104 86 120 64 120 C42 120 24 104 24 82 "
                    "C24 58 50 34 64 8 Z", fill=c)
    if kind == "bolt":
        return rp([(74, 6), (24, 72), (58, 72), (48, 122), (104, 50), (68, 50), (84, 6)], c, 8)
    if kind == "note":
        return (ellipse(38, 100, 20, 15, fill=c, transform="rotate(-20 38 100)")
                + ellipse(92, 88, 20, 15, fill=c, transform="rotate(-20 92 88)")
                + rect(48, 24, 10, 78, 4, fill=c) + rect(102, 12, 10, 78, 4, fill=c)
                + rp([(50, 24), (112, 12), (112, 34), (50, 46)], c, 6))
    if kind == "anchor":
        return (circle(64, 20, 12, fill="none", stroke=c, stroke_width=9)
                + rect(58, 30, 12, 80, 6, fill=c) + rect(36, 40, 56, 11, 5.5, fill=c)
                + path("M18 74 C20 100 40 116 64 116 C88 116 108 100 110 74", fill="none",
                       stroke=c, stroke_width=11, stroke_linecap="round")
                + rp([(18, 58), (6, 80), (30, 80)], c, 6) + rp([(110, 58), (98, 80), (122, 80)], c, 6))
    if kind == "key":
        return xform("rotate(-45 64 64)",
                     circle(34, 64, 26, fill=c), rect(50, 56, 70, 16, 6, fill=c),
                     rect(90, 64, 12, 26, 4, fill=c), rect(106, 64, 12, 20, 4, fill=c))
    if kind == "bell":
        return (path("M64 14 C40 14 30 34 30 58 L30 78 L16 96 L112 96 L98 78 L98 58 "
                     "C98 34 88 14 64 14 Z", fill=c, stroke=c, stroke_width=6,
                     stroke_linejoin="round")
                + circle(64, 106, 13, fill=c) + circle(64, 12, 8, fill=c))
    if kind == "fish":
        return (path("M10 64 C28 30 76 26 100 64 C76 102 28 98 10 64 Z", fill=c)
                + rp([(94, 64), (120, 38), (120, 90)], c, 8))
    raise KeyError(kind)


def mp_detail(kind, c):
    """Lighter inner details drawn on top of the face."""
    hl = lighter(c, 0.45)
    W = "#FFFFFF"
    if kind == "star":
        return polygon(star_points(64, 66, 28, 13), fill=lighter(c, 0.3)) + \
            ellipse(44, 48, 8, 5, fill=W, opacity=0.6, transform="rotate(-35 44 48)")
    if kind == "heart":
        return ellipse(38, 40, 12, 7, fill=W, opacity=0.5, transform="rotate(-40 38 40)")
    if kind == "moon":
        return ellipse(32, 62, 6, 16, fill=W, opacity=0.4, transform="rotate(10 32 62)") + \
            circle(40, 96, 5, fill=darker(c, 0.18)) + circle(56, 104, 3, fill=darker(c, 0.18))
    if kind == "sun":
        return circle(64, 64, 24, fill=lighter(c, 0.3)) + \
            ellipse(54, 52, 7, 4, fill=W, opacity=0.6, transform="rotate(-35 54 52)")
    if kind == "leaf":
        return path("M28 100 C48 76 70 52 100 26", fill="none", stroke=hl, stroke_width=5,
                    stroke_linecap="round") + \
            path("M50 76 L44 56 M66 60 L62 40 M62 64 L84 60 M46 80 L70 82", fill="none",
                 stroke=hl, stroke_width=4, stroke_linecap="round")
    if kind == "drop":
        return ellipse(48, 84, 8, 16, fill=W, opacity=0.55, transform="rotate(20 48 84)")
    if kind == "bolt":
        return polygon([(72, 18), (40, 64), (54, 64)], fill=W, opacity=0.35)
    if kind == "note":
        return ellipse(32, 96, 6, 4, fill=W, opacity=0.5, transform="rotate(-20 32 96)") + \
            ellipse(86, 84, 6, 4, fill=W, opacity=0.5, transform="rotate(-20 86 84)")
    if kind == "anchor":
        return circle(64, 20, 4, fill="none")
    if kind == "key":
        return xform("rotate(-45 64 64)", circle(30, 64, 10, fill="#FFFFFF"),
                     rect(56, 60, 56, 5, 2.5, fill=W, opacity=0.35))
    if kind == "bell":
        return rect(40, 40, 8, 34, 4, fill=W, opacity=0.45) + \
            rect(24, 86, 80, 5, 2.5, fill=darker(c, 0.2))
    if kind == "fish":
        return circle(32, 58, 7, fill=W) + circle(31, 58, 3.5, fill="#1E2240") + \
            path("M58 42 C66 54 66 74 58 86", fill="none", stroke=hl, stroke_width=5,
                 stroke_linecap="round")
    return ""


def mp_icons():
    for i, (kind, c) in enumerate(MP, 1):
        body = move(0, 6, mp_shape(kind, darker(c, 0.3)))
        body += mp_shape(kind, c) + mp_detail(kind, c)
        # keep the art inside the box with the lip: scale a little
        write("mp_icon_%d" % i, 128, 128, xform("translate(6 3) scale(0.906)", body))


# ---------------------------------------------------------------- chickens (top view, facing up)

def chicken(name, body_c, wing_c, comb_c="#FF4F5A", beak_c="#FFA928", extra=""):
    write(name, 128, 128, chicken_svg(body_c, wing_c, comb_c, beak_c, extra))


def chicken_svg(body_c, wing_c, comb_c="#FF4F5A", beak_c="#FFA928", extra=""):
    """Seen from above, head towards the top (+y of the game world is up)."""
    out = ellipse(64, 76, 38, 44, fill="#1A1433", opacity=0.12)
    out += rp([(64, 118), (50, 104), (78, 104)], darker(body_c, 0.2), 6)  # tail
    out += ellipse(64, 72, 36, 42, fill=darker(body_c, 0.12))
    out += ellipse(64, 70, 34, 40, fill=body_c)
    out += ellipse(30, 76, 10, 22, fill=wing_c, transform="rotate(10 30 76)")
    out += ellipse(98, 76, 10, 22, fill=wing_c, transform="rotate(-10 98 76)")
    out += circle(64, 38, 22, fill=darker(body_c, 0.1)) + circle(64, 36, 21, fill=body_c)
    out += rp([(64, 4), (57, 16), (71, 16)], beak_c, 4)
    out += ellipse(64, 22, 6, 9, fill=comb_c) + ellipse(64, 32, 5, 7, fill=comb_c)
    out += circle(53, 30, 4, fill="#1E2240") + circle(75, 30, 4, fill="#1E2240")
    out += circle(52, 29, 1.4, fill="#FFFFFF") + circle(74, 29, 1.4, fill="#FFFFFF")
    out += extra
    return out


def chickens():
    chicken("chicken_white", "#FFFFFF", "#E6E9F2")
    chicken("chicken_target", "#FFB02E", "#E8861A",
            extra=ellipse(64, 78, 14, 18, fill="#FFE08A", opacity=0.9))
    chicken("chicken_brown", "#C98A55", "#A96B3B")
    chicken("chicken_grey", "#B8BFD0", "#98A0B5")
    chicken("chicken_black", "#4A4E63", "#35384A", comb_c="#FF6B75")


# ---------------------------------------------------------------- balls and grid cells

def balls():
    def ball(face, lip, shine="#FFFFFF"):
        return (circle(64, 68, 58, fill=lip) + circle(64, 64, 58, fill=face)
                + ellipse(44, 38, 16, 10, fill=shine, opacity=0.55, transform="rotate(-35 44 38)"))
    write("ball_white", 128, 128, ball("#FFFFFF", "#BDBDBD") +
          circle(64, 64, 50, fill="none", stroke="#E3E3E3", stroke_width=3))
    write("ball_green", 128, 128, ball(colour("ButtonGreen"), colour("ButtonGreenLip")))
    write("ball_blue", 128, 128, ball(colour("ButtonBlue"), colour("ButtonBlueLip")))


def grid_cells():
    body = rect(0, 0, 96, 96, 18, fill="#B7C1DB") + rect(0, 0, 96, 90, 18, fill="#DDE4F4")
    body += rect(6, 6, 84, 78, 14, fill="#E8EDF8")
    write("grid_cell", 96, 96, body)
    y, yd = "#FFD23F", "#E09A00"
    body = rect(0, 0, 96, 96, 18, fill=yd) + rect(0, 0, 96, 90, 18, fill=y)
    body += rect(6, 6, 84, 78, 14, fill="#FFE27A")
    body += rect(14, 10, 40, 8, 4, fill="#FFFFFF", opacity=0.6)
    write("grid_cell_lit", 96, 96, body)


def pieces():
    tiles()
    shapes()
    cards()
    mp_icons()
    chickens()
    balls()
    grid_cells()


if __name__ == "__main__":
    pieces()
