"""UI kit: buttons, panels, bars, discs."""

from svglib import (write, rect, circle, path, g, move, lin_grad, polygon,
                    darker, lighter, mix)
from palette import colour

INK = "#1A1433"


def button(name, face, lip, shine=True):
    # 120 x 100: face 90 tall, a 10-unit darker lip below it for depth.
    body = rect(0, 0, 120, 100, 28, fill=lip)
    body += rect(0, 0, 120, 90, 28, fill=face)
    if shine:
        # soft highlight band along the top edge, kept inside the top border
        body += rect(14, 7, 92, 16, 8, fill="#FFFFFF", opacity=0.22)
    write(name, 120, 100, body, slice=[32, 32, 32, 42])


def ui_kit():
    for c in ("Blue", "Green", "Orange", "Red", "Purple", "Grey"):
        button("button_" + c.lower(), colour("Button" + c), colour("Button" + c + "Lip"))
    # tintable: white face, grey lip (the tint darkens the lip with it)
    body = rect(0, 0, 120, 100, 28, fill="#C4C4C4")
    body += rect(0, 0, 120, 90, 28, fill="#FFFFFF")
    write("button_white", 120, 100, body, slice=[32, 32, 32, 42])

    # panel: white rounded card with a soft shadow offset downwards
    body = rect(2, 10, 116, 110, 32, fill=INK, opacity=0.06)
    body += rect(0, 6, 120, 108, 32, fill=INK, opacity=0.10)
    body += rect(0, 0, 120, 110, 32, fill="#FFFFFF")
    write("panel", 120, 120, body, slice=[36, 36, 36, 46])

    # panel_dark: translucent dark card for overlays
    body = rect(0, 0, 120, 120, 32, fill="#1C2046", opacity=0.84)
    body += rect(6, 6, 108, 108, 27, fill="none", stroke="#FFFFFF", stroke_width=2,
                 opacity=0.10)
    write("panel_dark", 120, 120, body, slice=[36, 36, 36, 36])

    # popup_panel: white card with a soft blue rim and a deeper shadow
    body = rect(2, 14, 156, 146, 42, fill=INK, opacity=0.08)
    body += rect(0, 8, 160, 144, 42, fill=INK, opacity=0.14)
    body += rect(0, 0, 160, 148, 42, fill="#C9D7FF")
    body += rect(8, 8, 144, 132, 34, fill="#FFFFFF")
    write("popup_panel", 160, 160, body, slice=[48, 48, 48, 56])

    # popup_header: ribbon for a popup title (extra)
    rib = colour("ButtonPurple")
    ribd = colour("ButtonPurpleLip")
    body = polygon([(0, 22), (34, 22), (34, 78), (0, 78), (12, 50)], fill=ribd)
    body += polygon([(200, 22), (166, 22), (166, 78), (200, 78), (188, 50)], fill=ribd)
    body += polygon([(22, 70), (34, 78), (34, 70)], fill=darker(ribd, 0.3))
    body += polygon([(178, 70), (166, 78), (166, 70)], fill=darker(ribd, 0.3))
    body += rect(22, 8, 156, 66, 14, fill=darker(rib, 0.18))
    body += rect(22, 4, 156, 62, 14, fill=rib)
    body += rect(34, 10, 132, 10, 5, fill="#FFFFFF", opacity=0.22)
    write("popup_header", 200, 80, body, slice=[48, 28, 48, 28])

    # overlay: plain white square, tinted black translucent
    write("overlay", 16, 16, rect(0, 0, 16, 16, fill="#FFFFFF"))

    # time bar: rounded track; the fill goes inside it, inset by 6 units
    body = rect(0, 0, 200, 44, 22, fill="#FFFFFF")
    body += rect(4, 4, 192, 36, 18, fill="#C3CBE0")
    body += rect(4, 8, 192, 32, 16, fill=colour("BarTrack"))
    write("bar_frame", 200, 44, body, slice=[24, 20, 24, 20])
    body = rect(0, 0, 200, 32, 16, fill="#D2D2D2")
    body += rect(0, 0, 200, 27, 13.5, fill="#FFFFFF")
    write("bar_fill", 200, 32, body, slice=[16, 14, 16, 16])

    # trophy bar: slimmer, with a gold fill (not tinted)
    body = rect(0, 0, 160, 30, 15, fill="#FFFFFF")
    body += rect(3, 3, 154, 24, 12, fill="#CBD2E6")
    body += rect(3, 6, 154, 21, 10.5, fill="#E2E7F4")
    write("trophy_bar_frame", 160, 30, body, slice=[16, 14, 16, 14])
    gold = colour("Gold")
    body = rect(0, 0, 160, 22, 11, fill="#E39A00")
    body += rect(0, 0, 160, 18, 9, fill=gold)
    body += rect(8, 3.5, 144, 5, 2.5, fill="#FFFFFF", opacity=0.45)
    write("trophy_bar_fill", 160, 22, body, slice=[12, 10, 12, 11])

    # discs and rounded squares, tintable
    write("circle", 100, 100, circle(50, 50, 50, fill="#FFFFFF"))
    write("white_round", 100, 100, rect(0, 0, 100, 100, 24, fill="#FFFFFF"),
          slice=[28, 28, 28, 28])
    # an outline hugging a button from outside, so its face and label stay seen
    write("ring_round", 100, 100,
          rect(4, 4, 92, 92, 26, fill="none", stroke="#FFFFFF", stroke_width=8),
          slice=[32, 32, 32, 32])


if __name__ == "__main__":
    ui_kit()
