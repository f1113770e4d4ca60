#!/usr/bin/env python3
"""Writes assets/art/preloader.json: the loading screen shown at launch.

The spinner's twelve frames differ only in which dot leads, so they are made
here rather than written out by hand. Run from anywhere; CI reads the output.
"""
import json
import math
import os

W, H = 1366, 768
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "preloader.json")


def svg(width, height, body):
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{width}' height='{height}' "
            f"viewBox='0 0 {width} {height}'>{body}</svg>")


def background():
    rays = []
    cx, cy = W / 2, 300
    for i in range(24):
        a0 = math.radians(i * 15)
        a1 = math.radians(i * 15 + 5)
        r = 1100
        rays.append(f"M{cx:.0f},{cy:.0f} L{cx + r * math.cos(a0):.0f},{cy + r * math.sin(a0):.0f} "
                    f"L{cx + r * math.cos(a1):.0f},{cy + r * math.sin(a1):.0f} Z")
    sparkles = []
    for i in range(40):
        # a fixed scatter: golden-angle spiral, no randomness, same art every run
        a = i * 2.39996
        rad = 120 + 16 * i
        x = cx + rad * math.cos(a) * 1.4
        y = cy + rad * math.sin(a) * 0.7
        if 0 < x < W and 0 < y < H:
            s = 1.5 + (i % 4)
            sparkles.append(f"<circle cx='{x:.0f}' cy='{y:.0f}' r='{s:.1f}' fill='#ffe9a8' fill-opacity='{0.25 + 0.15 * (i % 3):.2f}'/>")
    body = (
        "<defs>"
        "<radialGradient id='bg' cx='50%' cy='40%' r='75%'>"
        "<stop offset='0' stop-color='#3b1f6e'/><stop offset='0.55' stop-color='#1a0f3d'/>"
        "<stop offset='1' stop-color='#07051a'/></radialGradient>"
        "<linearGradient id='band' x1='0' y1='0' x2='0' y2='1'>"
        "<stop offset='0' stop-color='#c8922a'/><stop offset='0.5' stop-color='#ffe08a'/>"
        "<stop offset='1' stop-color='#8a5a12'/></linearGradient>"
        "</defs>"
        f"<rect width='{W}' height='{H}' fill='url(#bg)'/>"
        # one shape for all rays: the rasteriser pays per shape, not per ray
        + f"<path d='{' '.join(rays)}' fill='#ffffff' fill-opacity='0.035'/>" + "".join(sparkles) +
        f"<rect x='0' y='{H - 64}' width='{W}' height='64' fill='#0b0722' fill-opacity='0.8'/>"
        f"<rect x='0' y='{H - 66}' width='{W}' height='3' fill='url(#band)'/>"
        f"<rect x='0' y='0' width='{W}' height='3' fill='url(#band)'/>"
    )
    return svg(W, H, body)


# The gold of the coin and the red of its gem.
COIN_GRADIENTS = (
    "<linearGradient id='gold' x1='0' y1='0' x2='1' y2='1'>"
    "<stop offset='0' stop-color='#fff1b8'/><stop offset='0.45' stop-color='#f2b93b'/>"
    "<stop offset='1' stop-color='#9a5f0c'/></linearGradient>"
    "<linearGradient id='gold2' x1='1' y1='0' x2='0' y2='1'>"
    "<stop offset='0' stop-color='#ffe7a0'/><stop offset='1' stop-color='#b7780f'/></linearGradient>"
    "<radialGradient id='ruby' cx='40%' cy='35%' r='70%'>"
    "<stop offset='0' stop-color='#ff9ab0'/><stop offset='0.4' stop-color='#e0163f'/>"
    "<stop offset='1' stop-color='#5c0318'/></radialGradient>"
)


def coin(c):
    """The gold coin with the raven's wings and the ruby, centred on (c, c), 212 across
    (using COIN_GRADIENTS): the emblem of the loading screen and the application icon."""
    return (
        f"<circle cx='{c}' cy='{c}' r='104' fill='url(#gold)' stroke='#6b3f06' stroke-width='4'/>"
        f"<circle cx='{c}' cy='{c}' r='86' fill='#2a1450' stroke='url(#gold2)' stroke-width='6'/>"
        # the raven's wings: two swept crescents around the gem
        f"<path d='M{c - 70},{c + 8} Q{c - 60},{c - 58} {c},{c - 62} Q{c - 40},{c - 40} {c - 34},{c + 4} Z' fill='url(#gold)'/>"
        f"<path d='M{c + 70},{c + 8} Q{c + 60},{c - 58} {c},{c - 62} Q{c + 40},{c - 40} {c + 34},{c + 4} Z' fill='url(#gold)'/>"
        # the gem
        f"<path d='M{c},{c - 44} L{c + 40},{c} L{c},{c + 60} L{c - 40},{c} Z' fill='url(#ruby)' stroke='#ffd77a' stroke-width='3'/>"
        f"<path d='M{c},{c - 44} L{c + 14},{c} L{c},{c + 60} L{c - 14},{c} Z' fill='#ffffff' fill-opacity='0.18'/>"
        f"<path d='M{c - 40},{c} L{c + 40},{c}' stroke='#ffd77a' stroke-width='2'/>"
        # rim studs
        + "".join(
            f"<circle cx='{c + 95 * math.cos(math.radians(a)):.1f}' cy='{c + 95 * math.sin(math.radians(a)):.1f}' r='4' fill='#fff3c4'/>"
            for a in range(0, 360, 30))
    )


def logo():
    size = 260
    c = size / 2
    body = (
        "<defs>" + COIN_GRADIENTS +
        "<radialGradient id='glow' cx='50%' cy='50%' r='50%'>"
        "<stop offset='0.6' stop-color='#ffcf5a' stop-opacity='0.45'/>"
        "<stop offset='1' stop-color='#ffcf5a' stop-opacity='0'/></radialGradient>"
        "</defs>"
        f"<circle cx='{c}' cy='{c}' r='{c}' fill='url(#glow)'/>" + coin(c)
    )
    return svg(size, size, body)


def app_icon():
    """The coin alone, filling its square but for a thin margin: menus and the
    window's title bar show it from 16 to 512 pixels."""
    size = 224
    return svg(size, size, "<defs>" + COIN_GRADIENTS + "</defs>" + coin(size / 2))


def spinner_frame(lead):
    size = 80
    c = size / 2
    dots = []
    for i in range(12):
        age = (lead - i) % 12
        a = math.radians(i * 30 - 90)
        opacity = max(0.15, 1.0 - age * 0.12)
        r = 6.5 if age == 0 else 5.0
        colour = "#fff2b0" if age == 0 else "#f2b93b"
        dots.append(f"<circle cx='{c + 30 * math.cos(a):.1f}' cy='{c + 30 * math.sin(a):.1f}' "
                    f"r='{r}' fill='{colour}' fill-opacity='{opacity:.2f}'/>")
    return svg(size, size, "".join(dots))


def main():
    svgs = {"preloader_bg": background(), "preloader_logo": logo(), "app_icon": app_icon()}
    frames = []
    for k in range(12):
        key = f"preloader_spin_{k:02d}"
        svgs[key] = spinner_frame(k)
        frames.append({"pictures": [{"svg": key}]})
    manifest = {
        "svg": svgs,
        "classes": {
            "ClientPreloader": {
                "width": W, "height": H,
                "hitArea": False,
                "frames": [{
                    "pictures": [{"svg": "preloader_bg"}],
                    "texts": [
                        {"text": "CORVANA", "x": 0, "y": 408, "width": W, "height": 96, "size": 88,
                         "colour": "#ffd867", "align": "center", "bold": True},
                        {"text": "V I D E O   S L O T S", "x": 0, "y": 506, "width": W, "height": 30,
                         "size": 24, "colour": "#c9b8ff", "align": "center", "bold": False},
                        {"text": "Loading", "x": 0, "y": 646, "width": W, "height": 24, "size": 18,
                         "colour": "#a99bd8", "align": "center", "bold": False},
                    ],
                }],
                "children": [
                    {"name": "logo_mc", "class": "PreloaderLogo", "x": (W - 260) / 2, "y": 140},
                    {"name": "spinner_mc", "class": "PreloaderSpinner", "x": (W - 80) / 2, "y": 560,
                     "autoPlay": True},
                    {"name": "status_txt", "x": 183, "y": 712,
                     "text": {"width": 1000, "height": 44, "size": 20, "colour": "#ffcf8a",
                              "align": "center", "bold": False, "multiline": True},
                     "initial": ""},
                ],
            },
            "PreloaderLogo": {"width": 260, "height": 260, "picture": "preloader_logo", "hitArea": False},
            # The application's icon: the desktop's menus and the window show it.
            "AppIcon": {"width": 224, "height": 224, "picture": "app_icon", "hitArea": False},
            "PreloaderSpinner": {"width": 80, "height": 80, "frames": frames, "loop": True,
                                 "hitArea": False},
        },
    }
    with open(OUT, "w") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
