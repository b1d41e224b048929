"""Home-screen game icons: one 128 x 128 rounded tile per game, each with its
own colour and a picture of what the game is about."""

from svglib import (write, rect, circle, ellipse, path, polygon, line, g, move, xform,
                    star_points, heart_path, arc_point, glyph, text_glyphs, lin_grad,
                    darker, lighter, mix, _fmt)
from palette import colour
from pieces import rp, mp_shape, chicken_svg, obj_apple, obj_fish
from icons import g_tick, g_cross, arc_d

W = "#FFFFFF"
INK = colour("TextDark")


def tile(bg, content):
    defs = lin_grad("bg", [(0, lighter(bg, 0.18)), (100, bg)])
    body = rect(0, 0, 128, 128, 30, fill=darker(bg, 0.3))
    body += rect(0, 0, 128, 121, 30, fill="url(#bg)")
    body += rect(16, 6, 72, 7, 3.5, fill=W, opacity=0.3)
    return body + content, defs


def small_tile(x, y, s, face, digit=None, rot=0, dcol=W):
    out = rect(x, y + s * 0.1, s, s, s * 0.24, fill=darker(face, 0.3))
    out += rect(x, y, s, s, s * 0.24, fill=face)
    out += rect(x + s * 0.16, y + s * 0.08, s * 0.4, s * 0.08, s * 0.04, fill=W, opacity=0.4)
    if digit:
        h = s * 0.58
        out += glyph(digit, x + s / 2 - h * 10 / 32, y + s / 2 - h / 2, h, dcol, width=2.6,
                     shadow=darker(face, 0.35) if dcol == W else None)
    if rot:
        return xform("rotate(%s %s %s)" % (_fmt(rot), _fmt(x + s / 2), _fmt(y + s / 2)), out)
    return out


def shadow_of(svg, dy=5, op=0.18):
    return g(move(0, dy, svg), opacity=op)


def white_card(x, y, w, h, r=10, lip="#1A1433", lip_op=0.2):
    return rect(x, y + 4, w, h, r, fill=lip, opacity=lip_op) + rect(x, y, w, h, r, fill=W)


# ---------------------------------------------------------------- the pictures

def quick_search():
    c = ""
    c += small_tile(18, 66, 42, colour("Tile1"), "4", -10)
    c += small_tile(66, 68, 42, colour("Tile4"), "2", 8)
    c += small_tile(42, 24, 42, colour("Tile3"), "7", 6)
    # magnifying glass
    c += move(0, 4, circle(92, 38, 16, fill="none", stroke="#1A1433", stroke_width=8, opacity=0.2))
    c += line(103, 50, 114, 62, stroke="#6B4A1A", stroke_width=9, stroke_linecap="round")
    c += circle(92, 38, 16, fill=W, opacity=0.35)
    c += circle(92, 38, 16, fill="none", stroke=W, stroke_width=7)
    return c


def brain_half(side, fill):
    """One hemisphere seen from above; side -1 left, +1 right. Its edge is a
    chain of round lobes, each a curve pushed outwards from the chord."""
    def X(x):
        return 64 + side * (64 - x)
    pts = [(61, 22), (44, 18), (30, 28), (18, 42), (14, 60), (18, 78), (28, 92), (44, 102),
           (61, 104)]
    d = "M%s %s" % (_fmt(X(pts[0][0])), pts[0][1])
    for i in range(1, len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        dx, dy = x1 - x0, y1 - y0
        nx, ny = -dy, dx          # outward: the chain runs anticlockwise (left side)
        k = 0.42
        c1 = (x0 + dx * 0.1 + nx * k, y0 + dy * 0.1 + ny * k)
        c2 = (x0 + dx * 0.9 + nx * k, y0 + dy * 0.9 + ny * k)
        d += " C%s %s %s %s %s %s" % (_fmt(X(c1[0])), _fmt(c1[1]), _fmt(X(c2[0])), _fmt(c2[1]),
                                      _fmt(X(x1)), y1)
    d += " Z"
    return path(d, fill=fill)


def brain_folds(side, c, w=4.5):
    def X(x):
        return 64 + side * (64 - x)
    folds = ["M%s 36 C%s 40 %s 46 %s 50" % (X(50), X(44), X(40), X(30)),
             "M%s 62 C%s 58 %s 64 %s 70" % (X(54), X(44), X(34), X(24)),
             "M%s 84 C%s 80 %s 90 %s 94" % (X(56), X(46), X(40), X(34)),
             "M%s 48 C%s 54 %s 62 %s 64" % (X(58), X(54), X(56), X(50))]
    return "".join(path(f, fill="none", stroke=c, stroke_width=w, stroke_linecap="round")
                   for f in folds)


def left_right_brain():
    pink, pink_d = "#FF9EC0", "#E0608F"
    c = move(0, 5, brain_half(-1, darker("#9A66FF", 0.35)) + brain_half(1, darker("#9A66FF", 0.35)))
    c += brain_half(-1, pink) + brain_folds(-1, pink_d)
    bands = [(0, "#FF5A64"), (20, "#FF5A64"), (20, "#FF9B2F"), (40, "#FF9B2F"),
             (40, "#FFD21A"), (60, "#FFD21A"), (60, "#34C46C"), (80, "#34C46C"),
             (80, "#3D8BFF"), (100, "#3D8BFF")]
    c += brain_half(1, "url(#rb)") + g(brain_folds(1, W, 3), opacity=0.45)
    return c, lin_grad("rb", bands, 0, 0, 0, 100)


def memory_power():
    c = white_card(14, 38, 100, 50, 14)
    for i, (kind, col) in enumerate((("star", "#FFC21A"), ("heart", "#F2394B"),
                                     ("moon", "#5467E8"))):
        x = 20 + i * 32
        c += xform("translate(%d 47) scale(0.25)" % x, mp_shape(kind, col))
    for x in (50, 82):
        c += polygon([(x, 59), (x + 5, 63), (x, 67)], fill="#B7C1DB")
    # a row of stars underneath
    for i in range(3):
        c += rp(star_points(44 + i * 20, 104, 8, 3.6), "#FFE483" if i < 2 else lighter("#1FB5C4", 0.4), 3)
    return c


def mini_face(cx, cy, s, skin, hair, shirt):
    out = path("M%s %s C%s %s %s %s %s %s Z" % (
        _fmt(cx - 30 * s), _fmt(cy + 40 * s), _fmt(cx - 28 * s), _fmt(cy + 16 * s),
        _fmt(cx + 28 * s), _fmt(cy + 16 * s), _fmt(cx + 30 * s), _fmt(cy + 40 * s)), fill=shirt)
    out += circle(cx, cy, 20 * s, fill=skin)
    out += path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        _fmt(cx - 21 * s), _fmt(cy + 2 * s), _fmt(cx - 24 * s), _fmt(cy - 26 * s),
        _fmt(cx + 24 * s), _fmt(cy - 26 * s), _fmt(cx + 21 * s), _fmt(cy + 2 * s),
        _fmt(cx + 14 * s), _fmt(cy - 10 * s), _fmt(cx - 6 * s), _fmt(cy - 12 * s),
        _fmt(cx - 21 * s), _fmt(cy + 2 * s)), fill=hair)
    out += circle(cx - 7 * s, cy + 3 * s, 2.6 * s, fill=INK) + circle(cx + 7 * s, cy + 3 * s, 2.6 * s, fill=INK)
    out += path("M%s %s Q%s %s %s %s" % (_fmt(cx - 7 * s), _fmt(cy + 10 * s), _fmt(cx), _fmt(cy + 16 * s),
                                          _fmt(cx + 7 * s), _fmt(cy + 10 * s)),
                fill="none", stroke=INK, stroke_width=2.4 * s, stroke_linecap="round")
    return out


def remember_faces():
    c = white_card(20, 14, 64, 80, 14)
    c += rect(26, 20, 52, 54, 10, fill="#D7F0FF")
    c += mini_face(52, 46, 0.9, "#F2C39B", "#7A4A2A", "#3D8BFF")
    c += rect(30, 80, 44, 7, 3.5, fill="#C9D1E6")
    # a second card behind to the right, and a question bubble
    c = xform("rotate(8 100 60)", white_card(70, 30, 44, 58, 10) +
              rect(75, 35, 34, 36, 7, fill="#FFE0B3") +
              mini_face(92, 54, 0.6, "#C68A5E", "#2E2A3A", "#FF5A64")) + c
    c += circle(98, 96, 17, fill=darker("#FF9B2F", 0.3)) + circle(98, 93, 17, fill=colour("ButtonPurple"))
    c += glyph("?", 92.5, 83.5, 19, W, width=3.2)
    return c


def concentration():
    c = circle(64, 62, 48, fill=W, opacity=0.22)
    c += circle(64, 62, 44, fill="none", stroke=W, stroke_width=6)
    for a in (0, 90, 180, 270):
        x1, y1 = arc_point(64, 62, 36, a)
        x2, y2 = arc_point(64, 62, 54, a)
        c += line(x1, y1, x2, y2, stroke=W, stroke_width=6, stroke_linecap="round")
    c += xform("translate(30 28) scale(0.53)",
               chicken_svg("#FFB02E", "#E8861A", extra=ellipse(64, 78, 14, 18, fill="#FFE08A")))
    return c


def math_skill():
    cells = [("+", "#3D8BFF"), ("-", "#FF9B2F"), ("x", "#34C46C"), ("=", "#9A66FF")]
    c = ""
    for i, (ch, col) in enumerate(cells):
        x = 18 + (i % 2) * 48
        y = 14 + (i // 2) * 48
        c += white_card(x, y, 42, 42, 11)
        c += glyph(ch, x + 21 - 10, y + 21 - 16, 32, col, width=3.4)
    return c


def multitasking():
    c = ""
    for i, (txt, col, mark) in enumerate((("2+3", "#FF9B2F", "tick"), ("6-1", "#34C46C", "cross"))):
        y = 16 + i * 50
        c += white_card(12, y, 104, 40, 11)
        c += rect(12, y, 12, 40, 6, fill=col) + rect(18, y, 8, 40, fill=col)
        c += text_glyphs(txt, 54, y + 20, 22, INK, width=3.2, gap=0.25)
        mc = colour("Success") if mark == "tick" else colour("Fail")
        c += circle(99, y + 20, 12, fill=mc)
        fn = g_tick if mark == "tick" else g_cross
        c += xform("translate(%s %s) scale(0.17)" % (_fmt(99 - 64 * 0.17), _fmt(y + 20 - 64 * 0.17)),
                   fn(W, w=30))
    return c


def focus_skill():
    c = ""
    for ch, x, y, h, op in (("2", 18, 20, 20, 0.55), ("4", 96, 16, 18, 0.55), ("7", 16, 82, 18, 0.5),
                            ("1", 100, 84, 20, 0.55)):
        c += g(glyph(ch, x, y, h, W, width=3), opacity=op)
    c += circle(64, 64, 36, fill=darker("#F25CB0", 0.3)) + circle(64, 60, 36, fill=W)
    c += glyph("5", 64 - 12.5, 60 - 20, 40, "#F25CB0", width=3.2)
    c += circle(64, 60, 42, fill="none", stroke=W, stroke_width=4, stroke_dasharray="10 8")
    return c


def odd_number():
    c = white_card(14, 10, 100, 100, 16, lip_op=0.15)
    for i in range(9):
        x = 22 + (i % 3) * 30
        y = 18 + (i // 3) * 30
        odd = i == 5
        face = "#FF5A64" if odd else "#EEF2FA"
        c += rect(x, y, 26, 26, 7, fill=face)
        c += glyph("9" if odd else "6", x + 13 - 5.6, y + 13 - 9, 18, W if odd else "#8A94B3", width=3)
    return c


def memory_match():
    def card(x, y, rot, front):
        out = rect(x, y + 4, 40, 54, 8, fill="#1A1433", opacity=0.2)
        if front:
            out += rect(x, y, 40, 54, 8, fill=W)
            out += path(heart_path(x + 20, y + 26, 13), fill="#F2394B")
        else:
            out += rect(x, y, 40, 54, 8, fill="#7A62F0")
            out += rect(x + 4, y + 4, 32, 46, 5, fill="none", stroke=W, stroke_width=2, opacity=0.6)
            out += glyph("?", x + 20 - 5.6, y + 27 - 9, 18, W, width=3)
        return xform("rotate(%d %d %d)" % (rot, x + 20, y + 27), out)
    c = card(12, 40, -12, True) + card(76, 40, 12, True) + card(44, 26, 0, False)
    return c


def quick_decision():
    c = xform("rotate(-10 40 52)", white_card(16, 16, 50, 66, 10) +
              xform("translate(17 22) scale(0.4)", obj_apple()))
    c += xform("rotate(8 86 52)", white_card(62, 18, 50, 66, 10) +
               xform("translate(63 24) scale(0.4)", move(-6, 0, obj_fish())))
    for x, col, fn in ((40, colour("Success"), g_tick), (88, colour("Fail"), g_cross)):
        c += circle(x, 101, 15, fill=darker(col, 0.3)) + circle(x, 98, 15, fill=col)
        c += xform("translate(%s %s) scale(0.2)" % (_fmt(x - 12.8), _fmt(98 - 12.8)), fn(W, w=28))
    return c


def grid_challenge():
    lit = {0, 4, 5, 7}
    c = ""
    for i in range(9):
        x = 19 + (i % 3) * 31
        y = 15 + (i // 3) * 31
        if i in lit:
            c += rect(x, y + 3, 28, 28, 7, fill="#E09A00")
            c += rect(x, y, 28, 28, 7, fill="#FFD23F")
            c += rect(x + 4, y + 3, 12, 4, 2, fill=W, opacity=0.6)
        else:
            c += rect(x, y, 28, 28, 7, fill=W, opacity=0.25)
    return c


def word_memory():
    c = path("M20 20 H108 C112 20 114 22 114 26 V78 C114 82 112 84 108 84 H52 L34 100 L38 84 "
             "H20 C16 84 14 82 14 78 V26 C14 22 16 20 20 20 Z", fill=darker("#FF7A59", 0.3))
    c += path("M20 16 H108 C112 16 114 18 114 22 V74 C114 78 112 80 108 80 H52 L34 96 L38 80 "
              "H20 C16 80 14 78 14 74 V22 C14 18 16 16 20 16 Z", fill=W)
    for y, w, col in ((30, 70, "#FF7A59"), (46, 54, "#3D8BFF"), (62, 78, "#34C46C")):
        c += rect(26, y, w, 9, 4.5, fill=col)
    c += rp(star_points(104, 100, 12, 5), "#FFE483", 3)
    return c


def rotation_memory():
    def board(alpha=1):
        out = rect(40, 40, 48, 48, 10, fill=W)
        for i in range(4):
            x = 44 + (i % 2) * 21
            y = 44 + (i // 2) * 21
            out += rect(x, y, 19, 19, 5, fill="#FF9B2F" if i in (0, 3) else "#E3E8F4")
        return out
    c = xform("rotate(-18 64 64)", rect(40, 44, 48, 48, 10, fill="#1A1433", opacity=0.2) + board())
    c += path(arc_d(64, 64, 46, 200, 330), fill="none", stroke=W, stroke_width=7, stroke_linecap="round")
    c += path(arc_d(64, 64, 46, 20, 150), fill="none", stroke=W, stroke_width=7, stroke_linecap="round")
    for a in (330, 150):
        ex, ey = arc_point(64, 64, 46, a)
        import math
        r = math.radians(a)
        tx, ty = -math.sin(r), math.cos(r)
        nx, ny = math.cos(r), math.sin(r)
        c += polygon([(ex + tx * 12, ey + ty * 12), (ex + nx * 9, ey + ny * 9),
                      (ex - nx * 9, ey - ny * 9)], fill=W, stroke=W, stroke_width=3,
                     stroke_linejoin="round")
    return c


def go_ascending():
    c = ""
    steps = [(16, 84, 30), (50, 68, 46), (84, 52, 62)]
    for x, y, h in steps:
        c += rect(x, y + 13, 30, 106 - (y + 13), 6, fill=W, opacity=0.35)
    for i, ((x, y, h), col) in enumerate(zip(steps, ("#FF5A64", "#3D8BFF", "#9A66FF"))):
        cx = x + 15
        c += circle(cx, y + 3, 15, fill=darker(col, 0.3)) + circle(cx, y, 15, fill=col)
        c += ellipse(cx - 6, y - 7, 4, 2.5, fill=W, opacity=0.6, transform="rotate(-35 %d %d)" % (cx - 6, y - 7))
        c += glyph(str(i + 1), cx - 5.3, y - 8.5, 17, W, width=3.2)
    return c


def odd_one_out():
    c = white_card(16, 14, 96, 96, 18, lip_op=0.15)
    teal = "#1FB5C4"
    for i in range(4):
        cx = 42 + (i % 2) * 44
        cy = 40 + (i // 2) * 44
        if i == 1:
            c += rp(star_points(cx, cy + 2, 18, 8), "#FF6F91", 4)
        else:
            c += circle(cx, cy + 2, 16, fill=darker(teal, 0.25)) + circle(cx, cy, 16, fill=teal)
    return c


def speed_moving():
    c = ""
    for y, x, w in ((46, 8, 26), (62, 4, 30), (78, 12, 22)):
        c += rect(x, y, w, 7, 3.5, fill=W, opacity=0.7)
    # side view of a running chicken, facing right
    body = "M40 52 C40 34 60 30 76 38 C86 28 104 30 106 44 C108 56 100 66 96 74 C88 90 64 94 50 84 " \
           "C40 78 36 66 40 52 Z"
    c += line(62, 88, 56, 108, stroke="#FF9B2F", stroke_width=5, stroke_linecap="round")
    c += line(56, 108, 48, 106, stroke="#FF9B2F", stroke_width=5, stroke_linecap="round")
    c += line(76, 88, 86, 106, stroke="#FF9B2F", stroke_width=5, stroke_linecap="round")
    c += line(86, 106, 94, 102, stroke="#FF9B2F", stroke_width=5, stroke_linecap="round")
    c += move(0, 4, path(body, fill=darker("#FFB02E", 0.3)))
    c += rp([(40, 54), (26, 40), (30, 62)], "#E6E9F2", 6)
    c += path(body, fill=W)
    c += path("M54 58 C60 54 72 56 76 64 C70 72 58 72 54 58 Z", fill="#E6E9F2")
    c += rp([(106, 42), (118, 47), (106, 52)], "#FF9B2F", 4)
    c += circle(92, 24, 6, fill="#FF4F5A") + circle(100, 28, 5, fill="#FF4F5A")
    c += ellipse(104, 58, 4, 6, fill="#FF4F5A")
    c += circle(96, 42, 4, fill=INK) + circle(97, 41, 1.4, fill=W)
    return c


def anagram():
    c = ""
    for ch, x, y, rot, col in (("W", 14, 44, -10, "#FF9B2F"), ("O", 46, 30, 5, "#3D8BFF"),
                               ("R", 78, 46, 10, "#34C46C")):
        body = rect(x, y + 5, 36, 40, 9, fill=darker(col, 0.35))
        body += rect(x, y, 36, 40, 9, fill=W)
        body += glyph(ch, x + 18 - 7.5, y + 20 - 12, 24, col, width=3)
        c += xform("rotate(%d %d %d)" % (rot, x + 18, y + 20), body)
    c += path(arc_d(64, 64, 44, 40, 140), fill="none", stroke=W, stroke_width=5,
              stroke_linecap="round", stroke_dasharray="2 9")
    return c


def fastest_fingers():
    c = ""
    for r, op in ((44, 0.2), (32, 0.35)):
        c += ellipse(64, 94, r, r * 0.36, fill="none", stroke=W, stroke_width=4, opacity=op)
    c += ellipse(64, 96, 22, 8, fill=darker("#E8483F", 0.3)) + ellipse(64, 93, 22, 8, fill="#FFD23F")
    # a hand pointing down onto the button (drawn pointing up, then turned over)
    skin, skin_d, cuff = "#FFD7B5", "#E8A983", "#3D8BFF"
    up = (rect(54, 14, 18, 58, 9, fill=skin)                       # index finger
          + rect(44, 54, 50, 46, 16, fill=skin)                    # fist
          + xform("rotate(-35 44 76)", rect(30, 68, 30, 17, 8.5, fill=skin))  # thumb
          + path("M72 66 H90 M72 78 H92 M72 90 H90", fill="none", stroke=skin_d,
                 stroke_width=3, stroke_linecap="round")
          + rect(57, 18, 12, 12, 5, fill="#FFFFFF", opacity=0.55)    # nail
          + rect(46, 96, 46, 16, 5, fill=cuff) + rect(46, 96, 46, 5, 2.5, fill="#FFFFFF", opacity=0.3))
    hand = xform("translate(1 -17) rotate(172 64 64) translate(64 64) scale(0.86) translate(-64 -64)", up)
    c += move(0, 4, g(hand, opacity=0.18)) + hand
    for a in (200, 245, 295, 340):
        x1, y1 = arc_point(64, 90, 28, a)
        x2, y2 = arc_point(64, 90, 38, a)
        c += line(x1, y1, x2, y2, stroke="#FFE483", stroke_width=4, stroke_linecap="round")
    return c


GAMES = [
    ("quick_search", "#3D8BFF", quick_search),
    ("left_right_brain", "#9A66FF", left_right_brain),
    ("memory_power", "#1FB5C4", memory_power),
    ("remember_faces", "#FF9B2F", remember_faces),
    ("concentration", "#8CC63F", concentration),
    ("math_skill", "#FF5A64", math_skill),
    ("multitasking", "#5B6CE0", multitasking),
    ("focus_skill", "#F25CB0", focus_skill),
    ("odd_number", "#F5B800", odd_number),
    ("memory_match", "#2EC4A0", memory_match),
    ("quick_decision", "#7A62F0", quick_decision),
    ("grid_challenge", "#3B3F8C", grid_challenge),
    ("word_memory", "#FF7A59", word_memory),
    ("rotation_memory", "#33B5F5", rotation_memory),
    ("go_ascending", "#34C46C", go_ascending),
    ("odd_one_out", "#FF6F91", odd_one_out),
    ("speed_moving", "#FFB02E", speed_moving),
    ("anagram", "#C04FE0", anagram),
    ("fastest_fingers", "#E8483F", fastest_fingers),
]


def game_icons():
    for name, bg, fn in GAMES:
        res = fn()
        extra_defs = ""
        if isinstance(res, tuple):
            res, extra_defs = res
        body, defs = tile(bg, res)
        write("game_" + name, 128, 128, body, defs + extra_defs)


if __name__ == "__main__":
    game_icons()
