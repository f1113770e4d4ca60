#!/usr/bin/env python3
"""Artwork of the host screen and its control buttons.

Writes assets/art/host.json (the host: columns, backgrounds, screen, message
box) and assets/art/ctrl_buttons.json (MainCtrlBtn with its three status
states and ten captions in English, Russian and German).

Design units: the host is 768 high; the game screen is 1024 x 768 at scale
1; each button column is 140 wide.
"""

from svgkit import (Manifest, child, circle, poly, doc, ellipse, field, frame, group, lin, path, pic,
                    rad, rect, sparkle, text)

D = 768                 # design height of the host
SCREEN_W, SCREEN_H = 1024, 768
COLUMN_W = 140
BTN_W, BTN_H = 120, 88
PITCH = 96              # y = PITCH x slot
FRAME_H = 4 * PITCH + BTN_H
FRAME_Y = (D - FRAME_H) // 2
BG_W = 1600             # wide enough to fill the sides of very long displays
BEZEL = 460             # opaque surround of the screen opening, hides page overflow
                        # (enough for displays down to 1:1 and the pages' 305-unit overhang)

GOLD = ["#fff4c2", "#f2c84b", "#b07a1c", "#f7d774"]


SOUND_D = 50            # the speaker button's diameter


def sound_button(m):
    """The speaker button: a round gold-rimmed button, its speaker sending waves while
    the sound is on (state 1) and crossed out in red while it is muted (state 2)."""
    c = SOUND_D / 2
    face = (circle(c, c, c - 2, "url(#face)", stroke="url(#gold)", sw=3) +
            circle(c, c, c - 7, None, stroke="#f2c84b", sw=1, extra="opacity='0.45'") +
            sparkle(c - 10, c - 12, 4, "#ffffff", 0.5))
    speaker = path(f"M{c - 13},{c - 5} L{c - 7},{c - 5} L{c + 1},{c - 12} L{c + 1},{c + 12} "
                   f"L{c - 7},{c + 5} L{c - 13},{c + 5} Z", "#f7d774", "#5a3a08", 1.5)
    waves = "".join(path(f"M{c + 5 + k * 5},{c - 5 - k * 3.5} Q{c + 10 + k * 6},{c} "
                         f"{c + 5 + k * 5},{c + 5 + k * 3.5}", None, "#f7d774", 2.5) for k in range(2))
    cross = (path(f"M{c + 5},{c - 6} L{c + 15},{c + 6} M{c + 15},{c - 6} L{c + 5},{c + 6}", None,
                  "#ff5a5a", 3.5))
    defs = lin("gold", GOLD, 0, 0, 0, 1)
    on = doc(SOUND_D, SOUND_D, face + speaker + waves,
             defs + rad("face", [(0, "#5a5270"), (0.7, "#2a2538"), (1, "#14111c")], fx=0.35, fy=0.3))
    muted = doc(SOUND_D, SOUND_D, face + speaker + cross,
                defs + rad("face", [(0, "#4a2030"), (0.7, "#2a1420"), (1, "#140a10")], fx=0.35, fy=0.3))
    m.add_svg("host_sound_on", on)
    m.add_svg("host_sound_muted", muted)
    m.add_class("HostSoundButton", {"width": SOUND_D, "height": SOUND_D, "hitArea": True,
                                    "frames": [frame([pic("host_sound_on")]),
                                               frame([pic("host_sound_muted")])]})


def host_manifest():
    m = Manifest("host.json")

    # --- backgrounds outside the columns: deep purple with a diamond pattern
    def background(key, toward_right):
        stops = [(0, "#12061f"), (1, "#2a0f45")] if toward_right else [(0, "#2a0f45"), (1, "#12061f")]
        diamonds = []
        for row in range(0, D + 64, 64):
            for col in range(0, BG_W + 64, 64):
                ox = 32 if (row // 64) % 2 else 0
                x, y = col + ox, row
                diamonds.append(f"M{x},{y - 18} L{x + 18},{y} L{x},{y + 18} L{x - 18},{y} Z")
        body = (rect(0, 0, BG_W, D, "url(#g)") +
                path(" ".join(diamonds), "#ffffff", extra="opacity='0.035'") +
                rect(0, 0, BG_W, D, "url(#v)"))
        defs = lin("g", stops, 0, 0, 1, 0) + lin("v", [(0, "#000000", 0.45), (0.5, "#000000", 0),
                                                      (1, "#000000", 0.45)])
        m.add_svg(key, doc(BG_W, D, body, defs))

    background("host_bg_left", True)
    background("host_bg_right", False)
    m.add_class("HostBackgroundLeft", {"width": BG_W, "height": D, "hitArea": False,
                                       "picture": "host_bg_left"})
    m.add_class("HostBackgroundRight", {"width": BG_W, "height": D, "hitArea": False,
                                        "picture": "host_bg_right"})

    # --- a button column: brushed dark metal with gold rails and jewels
    # The right column has the speaker button where the left one has its upper jewel.
    def column(key, top_jewel):
        body = (rect(0, 0, COLUMN_W, D, "url(#m)") +
                rect(4, 0, 3, D, "url(#gold)") + rect(COLUMN_W - 7, 0, 3, D, "url(#gold)") +
                rect(10, FRAME_Y - 14, COLUMN_W - 20, FRAME_H + 28, "#07030d", rx=14,
                     stroke="#6b4a14", sw=2, extra="opacity='0.85'"))
        for cy in ((FRAME_Y - 60,) if top_jewel else ()) + (FRAME_Y + FRAME_H + 60,):
            body += circle(COLUMN_W / 2, cy, 17, "url(#jewel)", stroke="#f2c84b", sw=3)
            body += sparkle(COLUMN_W / 2 - 5, cy - 6, 6)
        body += rect(18, 22, COLUMN_W - 36, 2, "#f2c84b", extra="opacity='0.6'")
        body += rect(18, D - 24, COLUMN_W - 36, 2, "#f2c84b", extra="opacity='0.6'")
        defs = (lin("m", [(0, "#1d1a26"), (0.5, "#3a3548"), (1, "#1d1a26")], 0, 0, 1, 0) +
                lin("gold", GOLD, 0, 0, 0, 1) +
                rad("jewel", [(0, "#ff9ad1"), (0.6, "#c2126b"), (1, "#5a0530")], fx=0.35, fy=0.3))
        m.add_svg(key, doc(COLUMN_W, D, body, defs))

    column("host_column", True)
    column("host_column_right", False)
    sound_button(m)
    m.add_svg("host_buttons_frame", doc(BTN_W, FRAME_H, ""))
    m.add_class("HostButtonsFrame", {"width": BTN_W, "height": FRAME_H, "hitArea": False,
                                     "frames": 1})
    title = text("CORVANA", 0, 40, COLUMN_W, 24, 17, "#f7d774", "center", True)
    # The column takes touches (its buttons, on top, take theirs first): a touch on the
    # CORVANA logo above the buttons opens the recall screen (GameClient::kLogoBottom).
    m.add_class("HostButtonColumn", {
        "width": COLUMN_W, "height": D, "hitArea": True,
        "frames": [frame([pic("host_column")], [title])],
        "children": [child("buttons_frame_mc", "HostButtonsFrame", 10, FRAME_Y)],
    })
    # The speaker button sits under the logo, inside the logo's band but a touch target
    # of its own: a touch on it never reaches the logo.
    m.add_class("HostButtonColumnRight", {
        "width": COLUMN_W, "height": D, "hitArea": True,
        "frames": [frame([pic("host_column_right")], [title])],
        "children": [child("buttons_frame_mc", "HostButtonsFrame", 10, FRAME_Y),
                     child("sound_btn_mc", "HostSoundButton", (COLUMN_W - SOUND_D) / 2,
                           FRAME_Y - 60 - SOUND_D / 2)],
    })

    # --- the game screen: felt behind the page, a bezel over its edge
    glow = "".join(ellipse(SCREEN_W / 2, SCREEN_H / 2, 520 - 30 * k, 390 - 22.5 * k, "#3fa57a",
                           extra="opacity='0.035'") for k in range(12))
    felt = doc(SCREEN_W, SCREEN_H,
               rect(0, 0, SCREEN_W, SCREEN_H, "url(#f)") + glow +
               group("".join(sparkle(x, y, 5, "#ffe9a8", 0.35)
                             for x, y in ((140, 120), (880, 160), (300, 640), (760, 600),
                                          (512, 90), (512, 690)))),
               lin("f", [(0, "#0f4a36"), (0.5, "#176347"), (1, "#0c3a2b")]))
    m.add_svg("host_screen_felt", felt)
    logo = [text("CORVANA", 0, 330, SCREEN_W, 70, 64, "#f2c84b", "center", True),
            text("SLOT TERMINAL", 0, 405, SCREEN_W, 30, 22, "#c9e8d8", "center", False)]

    # Four opaque bands around the opening (no holes: the rasteriser fills
    # them unreliably) and a gold rim over the screen's edge.
    ow, oh = SCREEN_W + 2 * BEZEL, SCREEN_H + 2 * BEZEL
    # The bands show above and below the screen on displays close to 4:3: the
    # cabinet's purple with the backgrounds' diamond pattern (kept off the
    # opening, which stays clear).
    cabinet = "#1a0b2b"
    studs = []
    for row in range(0, oh + 64, 64):
        for col in range(0, ow + 64, 64):
            x, y = col + (32 if (row // 64) % 2 else 0), row
            if BEZEL - 16 < x < BEZEL + SCREEN_W + 16 and BEZEL - 16 < y < BEZEL + SCREEN_H + 16:
                continue
            studs.append(f"M{x},{y - 14} L{x + 14},{y} L{x},{y + 14} L{x - 14},{y} Z")
    bands = (rect(0, 0, ow, BEZEL, cabinet) + rect(0, BEZEL + SCREEN_H, ow, BEZEL, cabinet) +
             rect(0, BEZEL, BEZEL, SCREEN_H, cabinet) +
             rect(BEZEL + SCREEN_W, BEZEL, BEZEL, SCREEN_H, cabinet))
    bezel_body = (bands +
                  path(" ".join(studs), "#ffffff", extra="opacity='0.05'") +
                  rect(BEZEL - 3, BEZEL - 3, SCREEN_W + 6, SCREEN_H + 6, None, rx=6,
                       stroke="url(#gold)", sw=6) +
                  rect(BEZEL + 2, BEZEL + 2, SCREEN_W - 4, SCREEN_H - 4, None, rx=4,
                       stroke="#000000", sw=3, extra="opacity='0.5'"))
    m.add_svg("host_screen_bezel", doc(ow, oh, bezel_body, lin("gold", GOLD)))
    m.add_class("HostScreenBezel", {
        "width": SCREEN_W, "height": SCREEN_H, "hitArea": False,
        "frames": [frame([pic("host_screen_bezel", -BEZEL, -BEZEL, ow, oh)])],
    })
    m.add_class("HostPageFrame", {"width": SCREEN_W, "height": SCREEN_H, "hitArea": False,
                                  "frames": 1})

    # --- the message box
    MB_W, MB_H = 640, 110
    box = doc(MB_W, MB_H,
              rect(3, 3, MB_W - 6, MB_H - 6, "url(#b)", rx=18, stroke="url(#gold)", sw=4) +
              rect(12, 12, MB_W - 24, MB_H - 24, None, rx=12, stroke="#f2c84b", sw=1,
                   extra="opacity='0.5'"),
              lin("b", [(0, "#3a1160", 0.94), (1, "#14052a", 0.94)]) + lin("gold", GOLD))
    m.add_svg("host_message_box", box)
    m.add_class("HostMessageBox", {
        "width": MB_W, "height": MB_H, "picture": "host_message_box",
        "children": [field("message_txt", 20, 18, MB_W - 40, MB_H - 36, 26, "#fff0b8",
                           "center", True, "", True)],
    })

    m.add_class("HostScreen", {
        "width": SCREEN_W, "height": SCREEN_H, "hitArea": False,
        "frames": [frame([pic("host_screen_felt")], logo)],
        "children": [
            child("page_frame_mc", "HostPageFrame", 0, 0),
            child("screen_bezel_mc", "HostScreenBezel", 0, 0),
            child("message_box_mc", "HostMessageBox", (SCREEN_W - MB_W) // 2,
                  (SCREEN_H - MB_H) // 2),
        ],
    })

    # --- the keyboard's focus: a gold pointer above the element Return would touch
    focus = doc(44, 34, poly([(3, 3), (41, 3), (22, 31)], "url(#f)", "#3a1400", 3),
                lin("f", [(0, "#fff6b0"), (1, "#f0a020")]))
    m.add_svg("key_focus_mark", focus)
    m.add_class("KeyFocusMark", {"width": 44, "height": 34, "hitArea": False,
                                 "picture": "key_focus_mark"})

    # --- the host itself; the layout positions every child
    m.add_class("GameClient", {
        "width": SCREEN_W + 2 * COLUMN_W, "height": D, "hitArea": False, "frames": 1,
        "children": [
            child("screen_mc", "HostScreen", COLUMN_W, 0),
            child("bgleft_mc", "HostBackgroundLeft", -BG_W, 0),
            child("bgright_mc", "HostBackgroundRight", COLUMN_W * 2 + SCREEN_W, 0),
            child("buttons_left_mc", "HostButtonColumn", 0, 0),
            child("buttons_right_mc", "HostButtonColumnRight", COLUMN_W + SCREEN_W, 0),
        ],
    })
    m.write()


# Captions per button: (main, sub) in English, Russian, German. The main text
# is the function in the base game, the sub text the one in the side games; a
# sub text too long for one line at SUB_SIZE takes two, as it must stay readable.
CAPTIONS = [
    [("LOBBY", ""), ("ЛОББИ", ""), ("LOBBY", "")],
    [("INFO", ""), ("ИНФО", ""), ("INFO", "")],
    [("1 LINE", "RED"), ("1 ЛИНИЯ", "КРАСНОЕ"), ("1 LINIE", "ROT")],
    [("3 LINES", "CARD 1"), ("3 ЛИНИИ", "КАРТА 1"), ("3 LINIEN", "KARTE 1")],
    [("5 LINES", "CARD 2"), ("5 ЛИНИЙ", "КАРТА 2"), ("5 LINIEN", "KARTE 2")],
    [("7 LINES", "CARD 3"), ("7 ЛИНИЙ", "КАРТА 3"), ("7 LINIEN", "KARTE 3")],
    [("9 LINES", "CARD 4\nBLACK"), ("9 ЛИНИЙ", "КАРТА 4\nЧЁРНОЕ"), ("9 LINIEN", "KARTE 4\nSCHWARZ")],
    [("START", "TAKE · AUTO"), ("СТАРТ", "ВЗЯТЬ\nАВТО"), ("START", "NEHMEN\nAUTO")],
    [("BET", "GAMBLE"), ("СТАВКА", "РИСК"), ("EINSATZ", "RISIKO")],
    [("MAX BET", ""), ("МАКС.", "СТАВКА"), ("MAX\nEINSATZ", "")],
]

INK = "#1b0b2e"
MAIN_SIZE, SUB_SIZE = 19, 15   # 17.8 and 14 px at 1280x720


def em_width(ch, bold):
    """Advance of one character of DejaVu Sans in em, a little on the wide side."""
    if ch in " .,·:":
        return 0.36 if bold else 0.33
    if ch.isdigit():
        return 0.71 if bold else 0.65
    if ord(ch) > 0x3ff:  # Cyrillic capitals
        return 0.86 if bold else 0.76
    return 0.80 if bold else 0.72


def fit(label, size, width, bold=True):
    """Font size that keeps the longest line of the label inside the width."""
    ems = max(sum(em_width(ch, bold) for ch in line) for line in label.split("\n"))
    return min(size, round(width / max(0.62, ems), 1))


def buttons_manifest():
    m = Manifest("ctrl_buttons.json")

    def face(key, top, bottom, rim, glow, sink):
        body = (rect(2, 2 + sink, BTN_W - 4, BTN_H - 4 - sink, "url(#f)", rx=14,
                     stroke=rim, sw=3) +
                rect(9, 7 + sink, BTN_W - 18, 20, "#ffffff", rx=9,
                     extra=f"opacity='{glow}'"))
        if sink == 0:
            body = rect(2, 6, BTN_W - 4, BTN_H - 6, "#000000", rx=14, extra="opacity='0.45'") + body
        m.add_svg(key, doc(BTN_W, BTN_H, body, lin("f", [top, bottom])))

    face("ctrlbtn_off", "#6a6f7c", "#3c404a", "#2a2d34", 0.10, 0)
    face("ctrlbtn_lit", "#ffe78a", "#f0a020", "#fff3c4", 0.55, 0)
    face("ctrlbtn_pressed", "#d98a12", "#a4560a", "#6b3a06", 0.15, 4)
    m.add_class("CtrlBtnStatus", {
        "width": BTN_W, "height": BTN_H,
        "frames": [frame([pic("ctrlbtn_off")]), frame([pic("ctrlbtn_lit")]),
                   frame([pic("ctrlbtn_pressed")])],
    })

    for i, languages in enumerate(CAPTIONS):
        frames = []
        for main, sub in languages:
            texts = []
            # The captions keep clear of the face's rim (3 px each side and a margin).
            if sub:
                # The two texts as one block in the middle of the face.
                sub_lines = sub.count("\n") + 1
                sub_h = 18 * sub_lines
                top = (BTN_H - (24 + 2 + sub_h)) // 2
                texts.append(text(main, 4, top, BTN_W - 8, 24, fit(main, MAIN_SIZE, BTN_W - 20), INK))
                texts.append(text(sub, 4, top + 26, BTN_W - 8, sub_h, fit(sub, SUB_SIZE, BTN_W - 16, False), INK,
                                  bold=False))
            elif "\n" in main:  # two lines of the same weight
                texts.append(text(main, 4, 16, BTN_W - 8, 56, fit(main, 18, BTN_W - 20), INK))
            else:
                texts.append(text(main, 4, 30, BTN_W - 8, 28, fit(main, 20, BTN_W - 20), INK))
            frames.append(frame(texts=texts))
        m.add_class(f"CtrlBtnTitle{i}", {"width": BTN_W, "height": BTN_H, "hitArea": False, "languageStates": True,
                                         "frames": frames})

    m.add_class("CtrlBtnText", {
        "width": BTN_W, "height": BTN_H, "hitArea": False, "frames": len(CAPTIONS),
        "children": [child("title_text", f"CtrlBtnTitle{i}", 0, 0, frames=[i + 1, i + 1])
                     for i in range(len(CAPTIONS))],
    })
    m.add_class("MainCtrlBtn", {
        "width": BTN_W, "height": BTN_H,
        "children": [child("status_mc", "CtrlBtnStatus"), child("text_mc", "CtrlBtnText")],
    })
    m.write()


if __name__ == "__main__":
    host_manifest()
    buttons_manifest()
