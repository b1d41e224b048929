"""Compose rough phone screens (720 x 1280) from the sprites, with tints and
9-slicing done the way the game does, to judge the art together.

    python3 scripts/art/mock_screens.py [OUTDIR]      (default /tmp/mg_art)

Run contact_sheet.py first (it builds the rasteriser used here).
"""

import json
import os
import subprocess
import sys

import contact_sheet as cs
from svglib import SPRITES, hex_to_rgb
from palette import colour

OUT = cs.OUT
FONT = os.path.join(os.path.dirname(SPRITES), "fonts", "DejaVuSans-Bold.ttf")
MANIFEST = json.load(open(os.path.join(SPRITES, "sprites.json")))
_n = [0]


def tmp():
    _n[0] += 1
    return os.path.join(OUT, "m_%d.png" % _n[0])


def sprite(name, w, h, tint=None):
    p = tmp()
    if name in MANIFEST:
        cs.nine(name, MANIFEST[name]["slice"], 1.0, w, h, p)
    else:
        # the rasteriser keeps the aspect ratio; the game stretches to the rect
        cs.render(name, w, h, p)
        cs.sh("convert", p, "-resize", "%dx%d!" % (w, h), p)
    if tint:
        r, g, b = [c / 255 for c in hex_to_rgb(tint)]
        q = tmp()
        cs.sh("convert", p, "-channel", "R", "-evaluate", "multiply", str(r), "-channel", "G",
              "-evaluate", "multiply", str(g), "-channel", "B", "-evaluate", "multiply", str(b),
              "+channel", q)
        p = q
    return p


class Screen:
    def __init__(self, bg):
        self.path = tmp()
        cs.render(bg, 720, 1280, self.path)

    def put(self, name, x, y, w, h, tint=None, alpha=None):
        p = sprite(name, w, h, tint)
        if alpha is not None:
            q = tmp()
            cs.sh("convert", p, "-channel", "A", "-evaluate", "multiply", str(alpha), "+channel", q)
            p = q
        q = tmp()
        cs.sh("convert", self.path, p, "-geometry", "+%d+%d" % (x, y), "-composite", q)
        self.path = q

    def text(self, s, x, y, size, fill, w=None, shadow=False):
        args = ["convert", self.path, "-font", FONT, "-pointsize", str(size)]
        if w:
            args += ["-gravity", "North"]
            x = x + w // 2 - 360
        if shadow:
            args += ["-fill", "#1A143340", "-annotate", "+%d+%d" % (x, y + 3), s]
        args += ["-fill", fill, "-annotate", "+%d+%d" % (x, y), s]
        q = tmp()
        cs.sh(*args, q)
        self.path = q

    def save(self, out):
        cs.sh("cp", self.path, out)
        print(out)


def home():
    s = Screen("bg_home")
    s.put("logo", 250, 30, 220, 165)
    s.text("Mind Gym", 0, 195, 44, colour("TextTitle"), w=720)
    names = [f[5:-4] for f in sorted(os.listdir(SPRITES)) if f.startswith("game_")]
    for i, n in enumerate(names[:16]):
        x = 40 + (i % 4) * 165
        y = 280 + (i // 4) * 230
        s.put("panel", x, y, 150, 210)
        s.put("game_" + n, x + 20, y + 14, 110, 110)
        s.put("trophy_bar_frame", x + 15, y + 140, 120, 22)
        s.put("trophy_bar_fill", x + 18, y + 143, 60, 16)
        s.put("icon_trophy", x + 60, y + 166, 30, 30)
    s.save(os.path.join(OUT, "mock_home.png"))


def game():
    s = Screen("bg_game")
    s.put("panel", 20, 20, 680, 120)
    s.put("icon_clock", 40, 40, 70, 70)
    s.put("bar_frame", 125, 52, 540, 44)
    s.put("bar_fill", 131, 58, 330, 32, tint=colour("BarFill"))
    s.put("panel", 110, 200, 500, 430)
    s.put("white_round", 230, 240, 260, 260, tint=colour("WordCard"))
    s.put("shape_star", 260, 270, 200, 200, tint=colour("WordYellow"))
    s.text("Blue", 0, 530, 64, colour("WordRed"), w=720)
    s.put("button_green", 80, 680, 260, 110)
    s.put("glyph_tick", 170, 688, 80, 80)
    s.put("button_red", 380, 680, 260, 110)
    s.put("glyph_cross", 470, 688, 80, 80)
    cols = ["WordRed", "WordGreen", "WordBlue", "WordBlack", "WordWhite", "WordYellow"]
    shapes = ["circle", "square", "triangle", "star", "heart", "hexagon"]
    for i, (c, sh) in enumerate(zip(cols, shapes)):
        s.put("white_round", 30 + i * 112, 840, 100, 100, tint=colour("WordCard"))
        s.put("shape_" + sh, 40 + i * 112, 850, 80, 80, tint=colour(c))
    for i in range(7):
        s.put("tile_%d" % (i + 1), 24 + i * 97, 980, 90, 90)
        s.text(str(i + 3), 24 + i * 97, 1000, 44, "#FFFFFF", w=90, shadow=True)
    for i in range(5):
        s.put("card_%d" % (i + 1), 30 + i * 135, 1100, 120, 160)
    s.save(os.path.join(OUT, "mock_game.png"))


def popup():
    s = Screen("bg_game")
    for i in range(9):
        s.put("face_%d" % (i + 1), 40 + (i % 3) * 220, 120 + (i // 3) * 240, 200, 200)
        s.text(["Anna", "Ben", "Carl", "Dina", "Eve", "Finn", "Gus", "Hana", "Ivo"][i],
               40 + (i % 3) * 220, 325 + (i // 3) * 240, 28, colour("TextDark"), w=200)
    s.put("overlay", 0, 0, 720, 1280, tint="#10132A", alpha=0.6)
    s.put("popup_panel", 80, 330, 560, 620)
    s.put("popup_header", 130, 290, 460, 90)
    s.text("Level Complete", 0, 306, 36, "#FFFFFF", w=720, shadow=True)
    for i in range(3):
        s.put("icon_star" if i < 2 else "icon_star_empty", 190 + i * 120, 420, 110, 110)
    s.text("Score 300", 0, 580, 44, colour("TextDark"), w=720)
    s.put("icon_replay", 160, 720, 120, 120)
    s.put("icon_next", 300, 720, 120, 120)
    s.put("icon_home", 440, 720, 120, 120)
    s.put("button_orange", 180, 860, 360, 70)
    s.text("Replay", 0, 872, 34, "#FFFFFF", w=720, shadow=True)
    s.save(os.path.join(OUT, "mock_popup.png"))


if __name__ == "__main__":
    cs.build_tool()
    home()
    game()
    popup()
