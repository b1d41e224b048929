"""The home screen's sound switch: a speaker badge, with waves when on and a
cross when off (128 x 128, the navigation badges' style)."""

from svglib import path, polygon, rect
from palette import colour
from icons import arc_d, badge


def speaker(c):
    return (rect(30, 50, 18, 24, 4, fill=c)
            + polygon([(46, 50), (66, 34), (66, 90), (46, 74)], fill=c, stroke=c,
                      stroke_width=6, stroke_linejoin="round"))


def g_sound_on(c, bg=None):
    waves = "".join(path(arc_d(68, 62, r, -48, 48), fill="none", stroke=c, stroke_width=9,
                         stroke_linecap="round") for r in (15, 29))
    return speaker(c) + waves


def g_sound_off(c, bg=None):
    return speaker(c) + path("M78 51 L100 73 M100 51 L78 73", fill="none", stroke=c,
                             stroke_width=10, stroke_linecap="round")


def sound_icons():
    badge("icon_sound_on", colour("ButtonBlue"), g_sound_on)
    badge("icon_sound_off", colour("ButtonGrey"), g_sound_off)


if __name__ == "__main__":
    sound_icons()
