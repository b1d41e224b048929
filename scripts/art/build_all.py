"""Write every sprite, the 9-slice manifest and the palette header.

    python3 scripts/art/build_all.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import svglib  # noqa: E402
import palette  # noqa: E402
import ui  # noqa: E402

MODULES = [ui.ui_kit]
for mod, fn in (("icons", "icons"), ("game_icons", "game_icons"), ("pieces", "pieces"),
                ("pictures", "pictures"), ("faces", "faces"), ("moving_art", "moving_art"),
                ("odd_pictures", "odd_pictures"), ("sound_icons", "sound_icons")):
    try:
        m = __import__(mod)
    except ImportError:
        continue
    MODULES.append(getattr(m, fn))


def main():
    for f in MODULES:
        f()
    manifest = {k: {"slice": v} for k, v in sorted(svglib.SLICES.items())}
    with open(os.path.join(svglib.SPRITES, "sprites.json"), "w") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    palette.write_theme()
    print("%d sprites, %d sliced" % (len(svglib.WRITTEN), len(manifest)))


if __name__ == "__main__":
    main()
