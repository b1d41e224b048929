"""Big pictures: the logo (a friendly brain lifting a dumbbell), the loading
screen picture and the two screen backgrounds."""

from svglib import (write, rect, circle, ellipse, path, polygon, line, g, move, xform,
                    star_points, lin_grad, rad_grad, darker, lighter, mix, _fmt)
from palette import colour
from game_icons import brain_half, brain_folds
from pieces import rp

PINK, PINK_D, PINK_DD = "#FF9EC0", "#E86F9C", "#C94F7E"
INK = "#3A2446"


def brain(cx, cy, s, eyes="open", blush=True):
    """The mascot: a pink brain with a face, centred on (cx, cy), s = scale of
    the 128-unit hemisphere drawing (about 104 * s wide)."""
    t = "translate(%s %s) scale(%s)" % (_fmt(cx - 64 * s), _fmt(cy - 62 * s), _fmt(s))
    out = xform(t, move(0, 5, brain_half(-1, PINK_DD), brain_half(1, PINK_DD)),
                brain_half(-1, PINK), brain_half(1, PINK),
                g(brain_folds(-1, PINK_D, 4), brain_folds(1, PINK_D, 4)),
                rect(62.5, 22, 3, 80, 1.5, fill=PINK_D, opacity=0.6),
                ellipse(34, 40, 9, 5, fill="#FFFFFF", opacity=0.55, transform="rotate(-35 34 40)"))
    # face
    ex = 16 * s
    ey = cy + 8 * s
    if eyes == "open":
        for sx in (-1, 1):
            x = cx + sx * ex
            out += ellipse(x, ey, 6.5 * s, 8 * s, fill="#FFFFFF")
            out += ellipse(x + 1 * s, ey + 1 * s, 4.2 * s, 5.4 * s, fill=INK)
            out += circle(x + 2.4 * s, ey - 1.6 * s, 1.6 * s, fill="#FFFFFF")
    else:
        for sx in (-1, 1):
            x = cx + sx * ex
            out += path("M%s %s Q%s %s %s %s" % (_fmt(x - 6 * s), _fmt(ey), _fmt(x), _fmt(ey + 6 * s),
                                                  _fmt(x + 6 * s), _fmt(ey)),
                        fill="none", stroke=INK, stroke_width=2.6 * s, stroke_linecap="round")
    my = cy + 22 * s
    out += path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        _fmt(cx - 9 * s), _fmt(my), _fmt(cx), _fmt(my + 2 * s), _fmt(cx + 9 * s), _fmt(my),
        _fmt(cx), _fmt(my + 13 * s), _fmt(cx - 9 * s), _fmt(my)), fill=INK)
    out += ellipse(cx, my + 7 * s, 4.5 * s, 2.5 * s, fill="#FF6F91")
    if blush:
        for sx in (-1, 1):
            out += ellipse(cx + sx * 29 * s, ey + 9 * s, 7 * s, 4 * s, fill="#FF6F91", opacity=0.55)
    return out


def sparkle(x, y, r, c="#FFC928"):
    return rp(star_points(x, y, r, r * 0.38, n=4, rot=-90), c, max(1.0, r * 0.2))


def logo():
    W, H = 400, 300
    body = ellipse(200, 282, 130, 14, fill="#1A1433", opacity=0.12)
    # arms up to the bar
    arm = "#FF86B0"
    for sx in (-1, 1):
        x0 = 200 + sx * 98
        body += path("M%d 176 C%d 150 %d 110 %d 76" % (x0, x0 + sx * 30, x0 + sx * 20, 200 + sx * 128),
                     fill="none", stroke=PINK_DD, stroke_width=20, stroke_linecap="round")
        body += path("M%d 172 C%d 146 %d 106 %d 72" % (x0, x0 + sx * 30, x0 + sx * 20, 200 + sx * 128),
                     fill="none", stroke=arm, stroke_width=17, stroke_linecap="round")
    # dumbbell
    body += rect(40, 64, 320, 16, 8, fill="#5A6180")
    body += rect(40, 60, 320, 14, 7, fill="#8A93B3")
    for x in (22, 350):
        body += rect(x, 30, 28, 80, 10, fill=colour("ButtonBlueLip"))
        body += rect(x, 26, 28, 80, 10, fill=colour("ButtonBlue"))
        body += rect(x + 5, 32, 6, 50, 3, fill="#FFFFFF", opacity=0.35)
    for x in (52, 318):
        body += rect(x, 42, 30, 56, 9, fill=colour("ButtonOrangeLip"))
        body += rect(x, 38, 30, 56, 9, fill=colour("ButtonOrange"))
        body += rect(x + 5, 44, 6, 32, 3, fill="#FFFFFF", opacity=0.35)
    for x in (90, 310):
        body += circle(x, 71, 13, fill=PINK_DD) + circle(x, 68, 13, fill=arm)
    body += brain(200, 176, 2.05)
    body += sparkle(118, 250, 12) + sparkle(296, 128, 9, "#FFFFFF") + sparkle(96, 132, 8, "#FFFFFF") \
        + sparkle(300, 250, 10, "#7FD9FF")
    write("logo", W, H, body)


def cloud(x, y, s, op=0.9):
    c = "#FFFFFF"
    return g(ellipse(x, y, 34 * s, 14 * s, fill=c), circle(x - 12 * s, y - 8 * s, 14 * s, fill=c),
             circle(x + 8 * s, y - 14 * s, 18 * s, fill=c), opacity=op)


def loading_art():
    W, H = 300, 400
    defs = lin_grad("sky", [(0, "#A9C9FF"), (55, "#D6CCFF"), (100, "#FFD9E8")])
    defs += rad_grad("glow", [(0, "#FFF6C9", 0.95), (100, "#FFF6C9", 0)], 50, 50, 50)
    body = rect(0, 0, W, H, fill="url(#sky)")
    body += circle(214, 104, 78, fill="url(#glow)")
    body += circle(214, 104, 34, fill="#FFF1B8") + circle(214, 104, 26, fill="#FFE58A")
    for x, y, r in ((40, 40, 3), (80, 80, 2), (140, 30, 2.5), (270, 40, 2), (30, 150, 2)):
        body += circle(x, y, r, fill="#FFFFFF", opacity=0.8)
    body += cloud(70, 120, 1.2, 0.85) + cloud(240, 178, 0.9, 0.7) + cloud(150, 64, 0.7, 0.6)
    # hills, far to near
    body += path("M0 250 C60 214 120 222 170 244 C220 264 260 236 300 222 L300 400 L0 400 Z",
                 fill="#B7A8F0")
    body += path("M0 286 C50 262 110 258 160 278 C210 298 250 276 300 262 L300 400 L0 400 Z",
                 fill="#8FD3C9")
    body += path("M0 330 C70 300 150 300 210 318 C250 330 280 322 300 314 L300 400 L0 400 Z",
                 fill="#5CC4A4")
    # little trees
    for x, y, s in ((42, 300, 1.0), (262, 284, 0.8), (238, 292, 0.6)):
        body += rect(x - 2 * s, y - 4 * s, 4 * s, 14 * s, 1.5, fill="#6B5A8E")
        body += circle(x, y - 10 * s, 11 * s, fill="#3FAE8C")
    # the mascot resting on the near hill, eyes closed
    body += ellipse(150, 352, 62, 10, fill="#1A1433", opacity=0.12)
    body += brain(150, 300, 1.08, eyes="closed")
    body += sparkle(92, 250, 7, "#FFFFFF") + sparkle(212, 236, 5, "#FFFFFF") + sparkle(226, 330, 6, "#FFE58A")
    write("loading_art", W, H, body, defs)


def backgrounds():
    W, H = 720, 1280
    defs = lin_grad("bg", [(0, colour("BgHomeTop")), (100, colour("BgHomeBottom"))])
    body = rect(0, 0, W, H, fill="url(#bg)")
    for x, y, r, op in ((620, 140, 190, 0.35), (90, 520, 150, 0.22), (660, 860, 120, 0.22),
                        (120, 1160, 220, 0.3), (380, 300, 60, 0.2)):
        body += circle(x, y, r, fill="#FFFFFF", opacity=op)
    for x, y, r in ((160, 210, 16), (560, 640, 12), (300, 1000, 14), (640, 1140, 10)):
        body += g(rp(star_points(x, y, r, r * 0.42), "#FFFFFF", 3), opacity=0.45)
    write("bg_home", W, H, body, defs)

    defs = lin_grad("bg", [(0, colour("BgGameTop")), (100, colour("BgGameBottom"))])
    body = rect(0, 0, W, H, fill="url(#bg)")
    body += circle(640, 120, 170, fill="#FFFFFF", opacity=0.3)
    body += circle(60, 420, 110, fill="#FFFFFF", opacity=0.18)
    body += path("M0 1030 C160 980 300 1000 420 1040 C540 1080 640 1060 720 1030 L720 1280 L0 1280 Z",
                 fill="#FFFFFF", opacity=0.28)
    body += path("M0 1130 C140 1090 280 1100 400 1130 C520 1160 640 1150 720 1120 L720 1280 L0 1280 Z",
                 fill="#FFFFFF", opacity=0.28)
    write("bg_game", W, H, body, defs)


def pictures():
    logo()
    loading_art()
    backgrounds()


if __name__ == "__main__":
    pictures()
