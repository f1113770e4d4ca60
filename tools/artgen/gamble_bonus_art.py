#!/usr/bin/env python3
"""Writes assets/art/gamble_bonus.json: the stand-alone gamble page.

A card lies face down on a felt table in the lobby's velvet hall. On the left
the player bets on a colour (red or black, pays twice the stake), on the right
on a suit (pays four times); above the felt, between the balance and the amount
at stake, what the last step did; under the card the button that collects the
amount and the last four cards shown.

Run: python3 tools/artgen/gamble_bonus_art.py. The JSON is committed."""

from svgkit import Manifest, doc, lin, rad, rect, circle, ellipse, path, poly, rays, sparkle, \
    star_points, text, field, child, pic, frame
from side_common import W, H, GOLD, RED, BLACK, hall, panel, glossy_button, selection_ring, lang_class, \
    card_back_body, card_back_defs, suit_sign

m = Manifest("gamble_bonus.json")

CARD_W, CARD_H = 176, 246
ICON_W, ICON_H = 52, 72
SUIT_NAMES = ["diamonds", "hearts", "clubs", "spades"]

COLOUR_X, COLOUR_W = 34, 300
SUIT_X, SUIT_W = 690, 300
GROUP_Y, GROUP_H = 196, 372
CARD_X, CARD_Y = (W - CARD_W) / 2, 212


# --- the hall and the table ------------------------------------------------------------------

def page_back():
    defs = rad("felt", [(0, "#1e8a4a"), (0.7, "#0e5a2e"), (1, "#063a1c")], 0.5, 0.45, 0.7)
    extra = ellipse(W / 2, 392, 196, 226, "#3a1406", GOLD, 4)
    extra += ellipse(W / 2, 392, 182, 212, "url(#felt)", "#0a3a1a", 2)
    extra += ellipse(W / 2, 392, 170, 200, "none", GOLD, 1.5, "opacity='0.4'")
    extra += rays(W / 2, 330, 60, 260, 18, "#fff0b0", 5, extra="opacity='0.06'")
    for sx, sy, r in ((330, 190, 8), (694, 186, 7), (356, 600, 6), (668, 606, 7)):
        extra += sparkle(sx, sy, r, "#fff6d0", 0.8)
    return hall(extra, defs)


m.add_svg("gb_hall", page_back())

lang_class(m, "GambleBonusTitle", 600, 54, [("GAMBLE", 42), ("РИСК-ИГРА", 40), ("RISIKOSPIEL", 40)], GOLD)
lang_class(m, "GambleBonusChipsTitle", 280, 28, [("YOUR CHIPS", 21), ("ВАШИ ФИШКИ", 21), ("DEINE CHIPS", 21)],
           GOLD)
lang_class(m, "GambleBonusStakeTitle", 280, 28, [("AT STAKE", 21), ("НА КОНУ", 21), ("IM EINSATZ", 21)], GOLD)
lang_class(m, "GambleBonusColourTitle", COLOUR_W - 24, 30,
           [("GUESS THE COLOUR", 21), ("УГАДАЙТЕ ЦВЕТ", 21), ("ROT ODER SCHWARZ?", 21)], "#fff4d0")
lang_class(m, "GambleBonusSuitTitle", SUIT_W - 24, 30,
           [("GUESS THE SUIT", 21), ("УГАДАЙТЕ МАСТЬ", 21), ("FARBE RATEN", 21)], "#fff4d0")
lang_class(m, "GambleBonusPays", 84, 40, [("WIN", 22), ("ПРИЗ", 20), ("GEWINN", 17)], "#ffe9a0",
           align="left")
lang_class(m, "GambleBonusHistoryTitle", 260, 26,
           [("LAST CARDS", 19), ("ПОСЛЕДНИЕ КАРТЫ", 17), ("LETZTE KARTEN", 19)], GOLD)
lang_class(m, "GambleBonusCollectCaption", 236, 70,
           [("COLLECT", 34), ("ЗАБРАТЬ", 32), ("KASSIEREN", 30)], "#ffffff")


# --- panels -------------------------------------------------------------------------------

m.add_svg("gb_balance", panel(300, 100))
m.add_svg("gb_group", panel(COLOUR_W, GROUP_H, "#2a0a24", "#10030c"))
def history_panel():
    """The history's plate, with a gold frame around the newest card's place."""
    body = panel(290, 132)
    ring = rect(12, 34, ICON_W + 12, ICON_H + 12, "none", 9, GOLD, 3) + sparkle(14, 36, 8)
    return body.replace("</svg>", ring + "</svg>")


m.add_svg("gb_history", history_panel())
m.add_class("GambleBonusBalancePanel", {"width": 300, "height": 100, "hitArea": False, "picture": "gb_balance"})
m.add_class("GambleBonusGroupPanel", {"width": COLOUR_W, "height": GROUP_H, "hitArea": False,
                                      "picture": "gb_group"})
m.add_class("GambleBonusHistoryPanel", {"width": 290, "height": 132, "hitArea": False, "picture": "gb_history"})


# --- the card and the history icons --------------------------------------------------------------

def face(w, h, suit, small):
    defs = lin("f", ["#fffdf4", "#f1e8cc"]) + lin("g", ["#fff1b0", "#f0b43c", "#a86a10"])
    k = w / 176.0
    b = rect(1, 1, w - 2, h - 2, "url(#f)", 12 * k, "url(#g)", 3 * k)
    b += rect(8 * k, 8 * k, w - 16 * k, h - 16 * k, "none", 8 * k, "#d8c89a", 1.5 * k)
    b += suit_sign(suit, w / 2, h / 2, 110 * k)
    if not small:
        for x, y, rot in ((26, 34, 0), (w - 26, h - 34, 180)):
            b += f"<g transform='rotate({rot} {x} {y})'>{suit_sign(suit, x, y, 26)}</g>"
    return doc(w, h, b, defs)


m.add_svg("gb_card_back", doc(CARD_W, CARD_H, card_back_body(CARD_W, CARD_H), card_back_defs()))
for s in range(4):
    m.add_svg(f"gb_card_{SUIT_NAMES[s]}", face(CARD_W, CARD_H, s, False))
    m.add_svg(f"gb_icon_{SUIT_NAMES[s]}", face(ICON_W, ICON_H, s, True))
m.add_class("GambleBonusCard", {"width": CARD_W, "height": CARD_H, "hitArea": False,
                                "frames": [frame([pic("gb_card_back")])] +
                                          [frame([pic(f"gb_card_{n}")]) for n in SUIT_NAMES]})
m.add_class("GambleBonusIcon", {"width": ICON_W, "height": ICON_H, "hitArea": False,
                                "frames": [frame([pic(f"gb_icon_{n}")]) for n in SUIT_NAMES]})


# --- the choice buttons and their marks -------------------------------------------------------------

BTN_COLOUR_W, BTN_COLOUR_H = 128, 150
BTN_SUIT_W, BTN_SUIT_H = 128, 118


def colour_button(colour):
    stops = ["#ff7a7a", "#d0142c", "#6a0010"] if colour == "red" else ["#6a6a80", "#26263a", "#08080e"]
    icons = ""
    w, h = BTN_COLOUR_W, BTN_COLOUR_H
    pair = (0, 1) if colour == "red" else (2, 3)
    icons += suit_sign(pair[0], w / 2 - 24, 58, 38, "#ffffff") + suit_sign(pair[1], w / 2 + 24, 58, 38, "#ffffff")
    return glossy_button(w, h, stops, GOLD, 22, icons)


def suit_button(suit):
    w, h = BTN_SUIT_W, BTN_SUIT_H
    defs = lin("b", ["#fffdf4", "#e8dcb8"])
    b = rect(2, 2, w - 4, h - 4, "url(#b)", 20, GOLD, 3)
    b += rect(10, 6, w - 20, 30, "#ffffff", 12, extra="opacity='0.4'")
    b += suit_sign(suit, w / 2, 50, 56)
    return doc(w, h, b, defs)


m.add_svg("gb_red_btn", colour_button("red"))
m.add_svg("gb_black_btn", colour_button("black"))
lang_class(m, "GambleBonusRedCaption", BTN_COLOUR_W - 8, 30, [("RED", 22), ("КРАСНОЕ", 17), ("ROT", 22)],
           "#ffffff")
lang_class(m, "GambleBonusBlackCaption", BTN_COLOUR_W - 8, 30, [("BLACK", 22), ("ЧЁРНОЕ", 18),
                                                                ("SCHWARZ", 18)], "#ffffff")
for colour in ("red", "black"):
    m.add_class(f"GambleBonus{colour.capitalize()}Btn", {
        "width": BTN_COLOUR_W, "height": BTN_COLOUR_H,
        "frames": [frame([pic(f"gb_{colour}_btn")], [text("x2", 0, 112, BTN_COLOUR_W, 32, 26, GOLD)])],
        "children": [child(f"{colour}_caption_text", f"GambleBonus{colour.capitalize()}Caption", 4, 84)]})
for s, name in enumerate(SUIT_NAMES):
    m.add_svg(f"gb_{name}_btn", suit_button(s))
    ink = "#a80a20" if s < 2 else BLACK
    m.add_class(f"GambleBonus{name.capitalize()}Btn", {
        "width": BTN_SUIT_W, "height": BTN_SUIT_H,
        "frames": [frame([pic(f"gb_{name}_btn")], [text("x4", 0, 82, BTN_SUIT_W, 30, 24, ink)])]})

m.add_svg("gb_mark_colour", selection_ring(BTN_COLOUR_W + 20, BTN_COLOUR_H + 20, 28))
m.add_svg("gb_mark_suit", selection_ring(BTN_SUIT_W + 20, BTN_SUIT_H + 20, 26))
m.add_class("GambleBonusColourMark", {"width": BTN_COLOUR_W + 20, "height": BTN_COLOUR_H + 20, "hitArea": False,
                                      "picture": "gb_mark_colour"})
m.add_class("GambleBonusSuitMark", {"width": BTN_SUIT_W + 20, "height": BTN_SUIT_H + 20, "hitArea": False,
                                    "picture": "gb_mark_suit"})

m.add_svg("gb_collect_btn", glossy_button(260, 84, ["#b8ff8a", "#2aa83a", "#0a5a1a"], "#fff6a0", 30,
                                          icon=sparkle(22, 20, 9) + sparkle(240, 66, 7)))
m.add_class("GambleBonusCollectBtn", {"width": 260, "height": 84, "picture": "gb_collect_btn",
                                      "children": [child("collect_text", "GambleBonusCollectCaption", 12, 7)]})

# The pay plates above each group: the win of a right guess.
m.add_svg("gb_pays", doc(COLOUR_W - 24, 52, rect(1, 1, COLOUR_W - 26, 50, "#0a0210", 14, GOLD, 2,
                                                  "opacity='0.9'")))
m.add_class("GambleBonusPaysPlate", {"width": COLOUR_W - 24, "height": 52, "hitArea": False,
                                     "picture": "gb_pays"})


# --- the page ------------------------------------------------------------------------------------

cy = GROUP_Y
colour_btn_y = cy + 168
suit_rows = (cy + 112, cy + 244)


def group(kind, x, pays_field, widest):
    """A choice group's plate, its title and the plate with the win it pays."""
    return [child(f"{kind}_panel_mc", "GambleBonusGroupPanel", x, cy),
            child(f"{kind}_title_text", f"GambleBonus{kind.capitalize()}Title", x + 12, cy + 14),
            child(f"{kind}_pays_mc", "GambleBonusPaysPlate", x + 12, cy + 52),
            child(f"{kind}_pays_text", "GambleBonusPays", x + 24, cy + 58),
            field(pays_field, x + 100, cy + 56, 180, 44, 26, GOLD, align="right", initial=widest)]


kids = [
    child("gamble_text", "GambleBonusTitle", (W - 600) / 2, 16),
    child("balance_panel_mc", "GambleBonusBalancePanel", 34, 92),
    child("chips_text", "GambleBonusChipsTitle", 44, 102),
    field("balance_txt", 44, 130, 280, 52, 36, "#ffffff", initial="214748364"),
    child("stake_panel_mc", "GambleBonusBalancePanel", W - 334, 92),
    child("stake_text", "GambleBonusStakeTitle", W - 324, 102),
    field("gamble_amount_txt", W - 324, 130, 280, 52, 36, GOLD, initial="214748364"),
]
# The largest amounts the fields must hold: twice and four times the largest stake.
kids += group("colour", COLOUR_X, "double_win_txt", "429496728")
kids += [
    child("select_red_mc", "GambleBonusColourMark", COLOUR_X + 8, colour_btn_y - 10, visible=False),
    child("select_black_mc", "GambleBonusColourMark", COLOUR_X + 152, colour_btn_y - 10, visible=False),
    child("red_btn", "GambleBonusRedBtn", COLOUR_X + 18, colour_btn_y),
    child("black_btn", "GambleBonusBlackBtn", COLOUR_X + 162, colour_btn_y),
]
kids += group("suit", SUIT_X, "quadruple_win_txt", "858993456")
for k, name in enumerate(SUIT_NAMES):
    x = SUIT_X + 18 + (k % 2) * 144
    y = suit_rows[k // 2]
    kids.append(child(f"select_{name}_mc", "GambleBonusSuitMark", x - 10, y - 10, visible=False))
    kids.append(child(f"{name}_btn", f"GambleBonus{name.capitalize()}Btn", x, y))
kids += [
    child("card_mc", "GambleBonusCard", CARD_X, CARD_Y),
    # What the last step did, said in words (the page writes it): between the two top
    # plates, above the felt, where nothing covers it; long forms take two lines.
    field("result_txt", 344, 98, W - 2 * 344, 60, 18, "#ffffff", initial="", multiline=True,
          fit="shrink"),
    child("collect_btn", "GambleBonusCollectBtn", (W - 260) / 2, 650),
    child("history_panel_mc", "GambleBonusHistoryPanel", 34, 620),
    child("history_title_text", "GambleBonusHistoryTitle", 49, 630),
]
for i in range(4):
    kids.append(child(f"card_icon_{i}", "GambleBonusIcon", 52 + i * 66, 660))
m.add_class("GambleBonus", {"width": W, "height": H, "hitArea": False,
                            "frames": [frame([pic("gb_hall")])],
                            "children": kids})

print(m.write())
