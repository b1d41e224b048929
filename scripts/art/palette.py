"""The game's palette: one list used by the sprite scripts and written out as
src/shell/Theme.h (run `python3 scripts/art/palette.py`)."""

import os

from svglib import ROOT, hex_to_rgb

# (group, name, hex, alpha, comment)
PALETTE = [
    ("Screen backgrounds", None, None, None, None),
    ("", "BgHomeTop", "#DCEBFF", 1, "home screen, top of the gradient (bg_home)"),
    ("", "BgHomeBottom", "#EEE3FF", 1, "home screen, bottom of the gradient"),
    ("", "BgGameTop", "#E2F6F1", 1, "game screens, top (bg_game)"),
    ("", "BgGameBottom", "#E3ECFF", 1, "game screens, bottom"),
    ("", "BgLoading", "#BFD8FF", 1, "loading screen behind loading_art"),
    ("", "BgSolid", "#EAF0FB", 1, "plain fallback background"),
    ("", "Panel", "#FFFFFF", 1, "card / panel face"),
    ("", "PanelSoft", "#F3F5FC", 1, "inset areas inside panels"),
    ("", "PanelBorder", "#D4DCF2", 1, "thin rules and outlines on panels"),
    ("", "Overlay", "#10132A", 0.6, "dim layer behind popups (tint for overlay)"),
    ("", "Shadow", "#1A1433", 0.18, "soft drop shadows drawn in code"),

    ("Text", None, None, None, None),
    ("", "TextDark", "#2E3350", 1, "main text on light backgrounds"),
    ("", "TextMuted", "#525975", 1, "secondary text, captions; 4.5:1 on every light background"),
    ("", "TextTitle", "#3B3F8C", 1, "titles on light backgrounds"),
    ("", "TextLight", "#FFFFFF", 1, "text on coloured buttons and dark panels"),
    ("", "TextShadow", "#1A1433", 0.25, "1-2 px shadow under white text"),
    ("", "TextOnYellow", "#5A3B00", 1, "text on yellow / gold faces"),

    ("Buttons (face, then the darker lip)", None, None, None, None),
    ("", "ButtonBlue", "#3D8BFF", 1, "blue button face"),
    ("", "ButtonBlueLip", "#2A63C9", 1, ""),
    ("", "ButtonGreen", "#1F9D55", 1, "green button face (play, next, yes); dark enough for white labels"),
    ("", "ButtonGreenLip", "#16783F", 1, ""),
    ("", "ButtonOrange", "#D96C00", 1, "orange button face (replay); dark enough for white labels"),
    ("", "ButtonOrangeLip", "#A65200", 1, ""),
    ("", "ButtonRed", "#FF5A64", 1, "red button face (quit, no)"),
    ("", "ButtonRedLip", "#C73845", 1, ""),
    ("", "ButtonPurple", "#9A66FF", 1, "purple button face"),
    ("", "ButtonPurpleLip", "#6B40CC", 1, ""),
    ("", "ButtonGrey", "#B4BBCC", 1, "grey button face (disabled, locked)"),
    ("", "ButtonGreyLip", "#878EA3", 1, ""),

    ("Feedback", None, None, None, None),
    ("", "Success", "#34C46C", 1, "right answer, win"),
    ("", "Fail", "#FF4F5A", 1, "wrong answer, loss"),
    ("", "Warning", "#FF9B2F", 1, "time running out"),
    ("", "Gold", "#FFC928", 1, "stars, trophies, highlights"),
    ("", "Locked", "#A3ADC6", 1, "locked items"),
    ("", "BarTrack", "#D9DFEE", 1, "empty part of a bar drawn in code"),
    ("", "BarFill", "#34C46C", 1, "time bar fill (tint for bar_fill)"),
    ("", "BarFillLow", "#FF4F5A", 1, "time bar fill when little time is left"),
    ("", "TrophyFill", "#FFC928", 1, "trophy progress (tint if bar_fill is used)"),
    ("", "SuccessText", "#1B7A43", 1, "points gained, drawn over light boards"),
    ("", "FailText", "#C42B36", 1, "why a level failed, on the popup panel"),

    ("Colour-word game (Left vs Right Brain): tints for shape_* and ink for the word", None, None, None, None),
    ("", "WordRed", "#E8343F", 1, "\"Red\""),
    ("", "WordGreen", "#22B04B", 1, "\"Green\""),
    ("", "WordBlue", "#2A62F0", 1, "\"Blue\""),
    ("", "WordBlack", "#23232B", 1, "\"Black\""),
    ("", "WordWhite", "#FFFFFF", 1, "\"White\" (draw the picture on a darker card)"),
    ("", "WordYellow", "#FFD21A", 1, "\"Yellow\""),
    ("", "WordPurple", "#8E44E8", 1, "\"Purple\" (spare)"),
    ("", "WordOrange", "#FF8412", 1, "\"Orange\" (spare)"),
    ("", "WordCard", "#5C6585", 1, "card behind the tinted shape, so white and yellow read"),

    ("Quick Search tile faces (tile_1 .. tile_7 use these)", None, None, None, None),
    ("", "Tile1", "#FF5A64", 1, "red"),
    ("", "Tile2", "#FF9B2F", 1, "orange"),
    ("", "Tile3", "#F5B800", 1, "amber"),
    ("", "Tile4", "#34C46C", 1, "green"),
    ("", "Tile5", "#1FB5C4", 1, "teal"),
    ("", "Tile6", "#3D8BFF", 1, "blue"),
    ("", "Tile7", "#9A66FF", 1, "purple"),
]


def entries():
    return [(n, h, a, c) for grp, n, h, a, c in PALETTE if n]


def colour(name):
    for n, h, a, c in entries():
        if n == name:
            return h
    raise KeyError(name)


def _f(v):
    s = "%.3f" % v
    s = s.rstrip("0")
    if s.endswith("."):
        s += "0"
    return s + "f"


def write_theme():
    lines = [
        "#pragma once",
        "",
        "// The game's palette. Written by scripts/art/palette.py, which the sprite",
        "// scripts share, so code colours and art colours stay the same; edit the",
        "// list there and run it again. docs/art.md shows where each one is used.",
        "",
        "#include \"platform/core/Math.h\"",
        "",
        "namespace mg::theme {",
    ]
    for grp, n, h, a, c in PALETTE:
        if not n:
            lines.append("")
            lines.append("// " + grp)
            continue
        r, gg, b = hex_to_rgb(h)
        alpha = "" if a == 1 else " alpha %d%%" % round(a * 100)
        lines.append("// %s%s%s" % (h, alpha, (": " + c) if c else ""))
        lines.append("inline constexpr Color k%s{%s, %s, %s, %s};" % (
            n, _f(r / 255), _f(gg / 255), _f(b / 255), _f(a)))
    lines += [
        "",
        "// The six picture colours of the colour-word game in the order of its words:",
        "// Red, Green, Blue, Black, White, Yellow.",
        "inline constexpr Color kWordColors[6] = {kWordRed,   kWordGreen, kWordBlue,",
        "                                         kWordBlack, kWordWhite, kWordYellow};",
        "",
        "// The seven Quick Search tile colours, tile_1 .. tile_7.",
        "inline constexpr Color kTileColors[7] = {kTile1, kTile2, kTile3, kTile4,",
        "                                         kTile5, kTile6, kTile7};",
        "",
        "}  // namespace mg::theme",
        "",
    ]
    out = os.path.join(ROOT, "src", "shell", "Theme.h")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write("\n".join(lines))
    return out


if __name__ == "__main__":
    print(write_theme())
