"""The browser version's install files: the app icon as PNGs of 192 and 512
pixels and the web app manifest, its colours taken from the palette.

    python3 scripts/art/web_icons.py        writes dist/web/

Rasterises with the game's own rasteriser (see contact_sheet.py).
"""

import json
import os
import subprocess
import tempfile

import contact_sheet
from svglib import ROOT
from palette import colour

ICON = os.path.join(ROOT, "dist", "org.mindgym.MindGym.svg")
OUT = os.path.join(ROOT, "dist", "web")
SIZES = (192, 512)
# The page behind the canvas; the letterbox bars and the splash screen match it.
PAGE = "Shadow"


def manifest():
    page = colour(PAGE)
    return {
        "name": "Mind Gym",
        "short_name": "Mind Gym",
        "description": "Short mini-games that train memory, attention and speed",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": page,
        "background_color": page,
        "icons": [{"src": "icon-%d.png" % s, "sizes": "%dx%d" % (s, s), "type": "image/png",
                   "purpose": "any"} for s in SIZES],
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        contact_sheet.OUT = tmp
        contact_sheet.TOOL = os.path.join(tmp, "nsvg_render")
        contact_sheet.build_tool()
        for s in SIZES:
            subprocess.run([contact_sheet.TOOL, ICON, os.path.join(OUT, "icon-%d.png" % s),
                            str(s), str(s)], check=True)
    with open(os.path.join(OUT, "manifest.webmanifest"), "w") as f:
        json.dump(manifest(), f, indent=1)
        f.write("\n")
    print("wrote %s" % OUT)


if __name__ == "__main__":
    main()
