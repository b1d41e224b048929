"""Speed Moving chickens (three breeds told apart by colour and markings) and
the grass field that the chicken games run on."""

from svglib import write, rect, circle, ellipse, path, lin_grad, darker, lighter
from pieces import chicken_svg


def speckled():
    # Cream speckles over a russet back.
    dots = [(48, 62, 5), (78, 58, 4.5), (60, 80, 6), (44, 90, 4), (82, 86, 5), (66, 100, 4)]
    body = "".join(circle(x, y, r, fill="#FFF1D6") for x, y, r in dots)
    return chicken_svg("#B8532E", "#8E3C1E", comb_c="#FFD23F", beak_c="#FFE08A", extra=body)


def striped():
    # Navy bars across a pale blue back, and a navy tail tip.
    bars = "".join(path("M%d %d Q64 %d %d %d" % (40, y, y + 8, 88, y), fill="none",
                        stroke="#27406E", stroke_width=6, stroke_linecap="round")
                   for y in (62, 78, 94))
    return chicken_svg("#8FD0FF", "#5AA8E8", comb_c="#FF4F5A", extra=bars)


def collared():
    # A white collar below the head and a white heart on the back of a dark bird.
    marks = ellipse(64, 56, 24, 8, fill="#FFFFFF")
    marks += path("M64 100 C50 90 50 76 58 76 C62 76 64 80 64 82 C64 80 66 76 70 76 "
                  "C78 76 78 90 64 100 Z", fill="#FFFFFF", opacity=0.9)
    return chicken_svg("#3B2F5C", "#2A2044", comb_c="#FF6B75", extra=marks)


def field():
    # Sized for the board of about 11 x 12 world units; a soft edge and mown stripes.
    w, h = 440, 480
    defs = lin_grad("grass", [(0, "#BFE8A8"), (100, "#9BD68A")])
    body = rect(0, 0, w, h, 48, fill="#6FB46A")
    body += rect(10, 10, w - 20, h - 20, 40, fill="url(#grass)")
    for i in range(1, 6, 2):
        body += rect(10, 10 + i * (h - 20) / 6, w - 20, (h - 20) / 6, 0, fill="#FFFFFF",
                     opacity=0.10)
    return w, h, body, defs


def moving_art():
    write("sm_chicken_speckled", 128, 128, speckled())
    write("sm_chicken_striped", 128, 128, striped())
    write("sm_chicken_collared", 128, 128, collared())
    w, h, body, defs = field()
    write("chicken_field", w, h, body, defs=defs, slice=[52, 52, 52, 52])


if __name__ == "__main__":
    moving_art()
