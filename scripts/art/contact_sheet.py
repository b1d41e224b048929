"""Render every sprite with the game's own rasteriser (SDL2_image / nanosvg)
and lay them out on contact sheets for checking by eye.

    python3 scripts/art/contact_sheet.py [OUTDIR]     (default /tmp/mg_art)

Needs a C compiler, SDL2_image's headers and ImageMagick. 9-sliced sprites are
also shown stretched to a few sizes, cut the way the manifest says.
"""

import json
import os
import re
import subprocess
import sys

from svglib import HERE, SPRITES

OUT = sys.argv[1] if len(sys.argv) > 1 else "/tmp/mg_art"
TOOL = os.path.join(OUT, "nsvg_render")


def sh(*args):
    subprocess.run(args, check=True)


def build_tool():
    os.makedirs(OUT, exist_ok=True)
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "SDL2_image"],
                           check=True, capture_output=True, text=True).stdout.split()
    sh("cc", os.path.join(HERE, "nsvg_render.c"), *flags, "-o", TOOL)


def viewbox(name):
    txt = open(os.path.join(SPRITES, name + ".svg")).read()
    m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', txt)
    return float(m.group(1)), float(m.group(2))


def render(name, w, h, out):
    sh(TOOL, os.path.join(SPRITES, name + ".svg"), out, str(int(w)), str(int(h)))


def nine(name, sl, scale, W, H, out):
    """Stretch a sprite to W x H pixels with 9-slice borders sl (units) at scale."""
    vw, vh = viewbox(name)
    src = os.path.join(OUT, "src_" + name + ".png")
    pw, ph = int(round(vw * scale)), int(round(vh * scale))
    render(name, pw, ph, src)
    l, t, r, b = [int(round(v * scale)) for v in sl]
    cols = [(0, l, l), (l, pw - l - r, W - l - r), (pw - r, r, r)]
    rows = [(0, t, t), (t, ph - t - b, H - t - b), (ph - b, b, b)]
    parts = []
    for ry, rh, th in rows:
        row = []
        for cx, cw, tw in cols:
            p = os.path.join(OUT, "part_%d_%d.png" % (len(parts), len(row)))
            sh("convert", src, "-crop", "%dx%d+%d+%d" % (cw, rh, cx, ry), "+repage",
               "-resize", "%dx%d!" % (max(tw, 1), max(th, 1)), p)
            row.append(p)
        rp = os.path.join(OUT, "row_%d.png" % len(parts))
        sh("convert", *row, "-background", "none", "+append", rp)
        parts.append(rp)
    sh("convert", *parts, "-background", "none", "-append", out)


def sheet(names, out, tile=160, bg="#EAF0FB", cols=8):
    imgs = []
    for n in names:
        vw, vh = viewbox(n)
        s = tile / max(vw, vh)
        p = os.path.join(OUT, "r_" + n + ".png")
        render(n, vw * s, vh * s, p)
        imgs.append(p)
    args = ["montage"]
    for n, p in zip(names, imgs):
        args += ["-label", n, p]
    sh(*args, "-tile", "%dx" % cols, "-geometry", "%dx%d+8+8" % (tile, tile),
       "-background", bg, "-pointsize", "13", out)
    print(out)


def main():
    build_tool()
    names = sorted(f[:-4] for f in os.listdir(SPRITES) if f.endswith(".svg"))
    manifest = json.load(open(os.path.join(SPRITES, "sprites.json")))
    groups = {
        "ui": [n for n in names if n.split("_")[0] in (
            "button", "panel", "popup", "overlay", "bar", "trophy", "circle", "white")],
        "icons": [n for n in names if n.startswith(("icon_", "glyph_"))],
        "games": [n for n in names if n.startswith("game_")],
        "tiles_shapes": [n for n in names if n.startswith(("tile_", "shape_"))],
        "cards": [n for n in names if n.startswith("card_")],
        "faces": [n for n in names if n.startswith("face_")],
        "mp": [n for n in names if n.startswith("mp_icon_")],
        "big": [n for n in names if n in ("logo", "loading_art", "bg_home", "bg_game")],
    }
    used = set(sum(groups.values(), []))
    groups["other"] = [n for n in names if n not in used]
    for k, v in groups.items():
        if v:
            sheet(v, os.path.join(OUT, "sheet_%s.png" % k), tile=320 if k == "big" else 160,
                  cols=4 if k == "big" else 8)
    # stretched 9-slice previews, as a phone would show them (canvas pixels)
    previews = []
    for n in sorted(manifest):
        for (W, H) in ((420, 110), (180, 180)) if not n.endswith(("bar_frame", "bar_fill")) \
                else ((520, 44), (300, 30)):
            p = os.path.join(OUT, "nine_%s_%dx%d.png" % (n, W, H))
            nine(n, manifest[n]["slice"], 1.0, W, H, p)
            previews += ["-label", "%s %dx%d" % (n, W, H), p]
    out = os.path.join(OUT, "sheet_nine.png")
    sh("montage", *previews, "-tile", "4x", "-geometry", "+10+10", "-background", "#EAF0FB",
       "-pointsize", "13", out)
    print(out)


if __name__ == "__main__":
    main()
