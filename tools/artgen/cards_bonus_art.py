#!/usr/bin/env python3
"""Writes assets/art/cards_bonus.json: the card-pick bonus page.

The page is a card table in the lobby's velvet hall: the four tickets on the
left (free, bronze, silver, gold, each with its label), the table of sixteen
cards in the middle, and on the right the balance, the multipliers, the card
prizes and the way back to the lobby. The win message lies over the table.

Run: python3 tools/artgen/cards_bonus_art.py. The JSON is committed."""

import math

import gamesdata

from svgkit import Manifest, doc, lin, rad, rect, circle, ellipse, path, poly, rays, sparkle, \
    star_points, text, field, child, pic, frame
from side_common import W, H, GOLD, INK, hall, panel, glossy_button, lang_class, card_back, \
    card_back_defs

m = Manifest("cards_bonus.json")

CARD_W, CARD_H = 80, 110
CHIP_R = 34             # the value chip on a card's face
VALUES = gamesdata.CARD_VALUES
MULTIPLIERS = gamesdata.TICKET_MULTIPLIERS

# The colours of each ticket kind: the ticket's gradient, its rim and its ink.
KINDS = {
    "free": (["#b8ffd0", "#2fc06a", "#0a6a34"], "#eafff0", "#053a1a"),
    "bronze": (["#ffd0a0", "#c8783a", "#6a3410"], "#ffe2c0", "#3a1604"),
    "silver": (["#ffffff", "#b8c2d0", "#5a6478"], "#ffffff", "#1e2638"),
    "gold": (["#fff6b8", "#f0b43c", "#8a5410"], "#fff8d0", "#3a2000"),
}
KIND_ORDER = ["free", "bronze", "silver", "gold"]

# The value tiers of the card faces: chip colour, rim, ink.
TIERS = {
    1000: ("#ffe45a", "#a86a00", "#5a2e00"),
    500: ("#c07aff", "#4a1a8a", "#ffffff"),
    300: ("#ff5a6a", "#8a0a1e", "#ffffff"),
    200: ("#5aa8ff", "#0a3a8a", "#ffffff"),
    125: ("#5ad07a", "#0a5a2a", "#ffffff"),
    100: ("#3ad0d0", "#0a5a60", "#ffffff"),
    50: ("#d8c8a8", "#6a5a3a", "#3a2a10"),
}

# --- layout (page units) ---------------------------------------------------------------
TABLE_X, TABLE_Y, TABLE_W, TABLE_H = 292, 96, 448, 660
FELT = (16, 16, TABLE_W - 32, TABLE_H - 32)  # the green cloth inside the wooden rim
PICK_HINT_Y = 12                             # the pick hint stands over the grid
# The page deals the cards 85 and 115 units apart; the layer's scale makes
# the grid, with a picked card's glow (8 units round it), lie on the felt.
GLOW = 8
GRID_W = 3 * 85 + CARD_W
GRID_H = 3 * 115 + CARD_H
LAYER_SCALE = 1.15
assert (GRID_W + 2 * GLOW) * LAYER_SCALE <= FELT[2] - 8
LAYER_X = TABLE_X + (TABLE_W - GRID_W * LAYER_SCALE) / 2
# centred in the felt below the pick hint
_free_top = TABLE_Y + PICK_HINT_Y + 36
LAYER_Y = round(_free_top + (TABLE_Y + FELT[1] + FELT[3] - _free_top - GRID_H * LAYER_SCALE) / 2)
TICKET_X, TICKET_W, TICKET_H = 18, 262, 142
TICKET_Y = [146, 298, 450, 602]
RIGHT_X, RIGHT_W = 752, 256


# --- the hall -----------------------------------------------------------------------------

def page_back():
    """The hall, a panel behind the tickets and a shelf under the right column."""
    extra = rect(10, 92, 278, 668, "#12030c", 22, GOLD, 2, "opacity='0.55'")
    extra += rect(RIGHT_X - 6, 92, RIGHT_W + 12, 668, "#12030c", 22, GOLD, 2, "opacity='0.55'")
    for sx, sy, r in ((284, 110, 7), (746, 118, 6), (272, 744, 5), (752, 740, 6)):
        extra += sparkle(sx, sy, r, "#fff6d0", 0.8)
    return hall(extra)


m.add_svg("cb_hall", page_back())


# --- titles -------------------------------------------------------------------------------

lang_class(m, "CardsBonusTitle", 600, 54, [("CARD BONUS", 42), ("КАРТОЧНЫЙ БОНУС", 38),
                                           ("KARTENBONUS", 42)], GOLD)
lang_class(m, "CardsBonusTicketsTitle", 250, 34, [("YOUR TICKETS", 24), ("ВАШИ БИЛЕТЫ", 24),
                                                  ("DEINE TICKETS", 24)], GOLD)
lang_class(m, "CardsBonusChipsTitle", 236, 28, [("YOUR CHIPS", 21), ("ВАШИ ФИШКИ", 21),
                                                ("DEINE CHIPS", 21)], GOLD)
lang_class(m, "CardsBonusChooseHint", TABLE_W - 40, 36,
           [("CHOOSE A TICKET", 26), ("ВЫБЕРИТЕ БИЛЕТ", 26), ("WÄHLE EIN TICKET", 24)], "#fff4d0")
# in place of the hint above while the clock is down and no ticket is in stock
lang_class(m, "CardsBonusWaitHint", TABLE_W - 40, 36,
           [("TICKETS WAIT FOR THE CLOCK", 22), ("БИЛЕТЫ ЖДУТ ЧАСОВ", 22),
            ("DIE TICKETS WARTEN AUF DIE UHR", 20)], "#fff4d0")
# in place of the hint above while no ticket is in stock and the free one counts down
lang_class(m, "CardsBonusNextFreeHint", TABLE_W - 40, 36,
           [("WAIT FOR THE FREE TICKET", 22), ("ЖДИТЕ БЕСПЛАТНЫЙ БИЛЕТ", 22),
            ("WARTE AUFS GRATISTICKET", 20)], "#fff4d0")
# under the hint while a ticket is chosen: where the tickets come from
lang_class(m, "CardsBonusEarnFree", TABLE_W - 40, 28,
           [("A FREE TICKET EVERY 4 HOURS", 16), ("БЕСПЛАТНЫЙ БИЛЕТ КАЖДЫЕ 4 ЧАСА", 16),
            ("EIN GRATISTICKET ALLE 4 STUNDEN", 16)], "#fff4d0")
# play grants no bronze, silver or gold ticket: the operator puts them into the terminal
lang_class(m, "CardsBonusEarnStock", TABLE_W - 40, 28,
           [("BRONZE, SILVER AND GOLD TICKETS", 16), ("БРОНЗОВЫЕ, СЕРЕБРЯНЫЕ, ЗОЛОТЫЕ", 16),
            ("BRONZE-, SILBER- UND GOLDTICKETS", 16)], "#fff4d0")
lang_class(m, "CardsBonusEarnStockGiver", TABLE_W - 40, 28,
           [("ARE GIVEN BY THE OPERATOR", 16), ("БИЛЕТЫ ВЫДАЁТ ОПЕРАТОР", 16),
            ("VERGIBT DER BETREIBER", 16)], "#fff4d0")
lang_class(m, "CardsBonusPickHint", TABLE_W - 40, 36,
           [("PICK A CARD", 26), ("ВЫБЕРИТЕ КАРТУ", 26), ("WÄHLE EINE KARTE", 24)], "#fff4d0")


# --- tickets ------------------------------------------------------------------------------

def ticket_svg(kind):
    stops, rim, ink = KINDS[kind]
    w, h = TICKET_W, TICKET_H
    defs = lin("t", stops) + rad("shine", [(0, "#ffffff", 0.5), (1, "#ffffff", 0)], 0.3, 0.2, 0.6)
    notch = 14
    d = (f"M14,3 L{w - 14},3 Q{w - 3},3 {w - 3},14 L{w - 3},{h / 2 - notch} "
         f"A{notch},{notch} 0 0 0 {w - 3},{h / 2 + notch} L{w - 3},{h - 14} Q{w - 3},{h - 3} {w - 14},{h - 3} "
         f"L14,{h - 3} Q3,{h - 3} 3,{h - 14} L3,{h / 2 + notch} A{notch},{notch} 0 0 0 3,{h / 2 - notch} "
         f"L3,14 Q3,3 14,3 Z")
    b = path(d, "url(#t)", rim, 3)
    b += ellipse(w * 0.3, h * 0.22, w * 0.34, h * 0.22, "url(#shine)")
    # perforation between the stub and the body
    for y in range(12, h - 8, 11):
        b += circle(82, y, 2.2, ink, extra="opacity='0.35'")
    # the stub's emblem: a gift for the free ticket, a medal for the others
    if kind == "free":
        b += rect(20, 52, 46, 38, "#ff3a5a", 4, "#7a0a1a", 2) + rect(15, 42, 56, 13, "#ff5a7a", 4, "#7a0a1a", 2)
        b += rect(38, 42, 10, 48, "#ffe04a")
        b += path("M43,42 C31,26 21,34 38,42 Z M43,42 C55,26 65,34 48,42 Z", "#ffe04a", "#a86a00", 1.5)
        b += sparkle(70, 34, 7) + sparkle(18, 98, 5)
    else:
        b += path("M30,30 L38,56 L48,56 L56,30 Z", "#d0203a", "#6a0010", 1.5)
        b += circle(43, 74, 22, "url(#t)", ink, 2.5) + circle(43, 74, 15, "none", ink, 1.5, "opacity='0.6'")
        b += poly(star_points(43, 75, 11, 5), ink, extra="opacity='0.75'")
    return doc(w, h, b, defs)


def stock_label_svg(lit, kind):
    w, h = 162, 40
    stops, rim, ink = KINDS[kind]
    if lit:
        defs = lin("l", ["#fffbe0", "#ffe27a"])
        b = rect(1.5, 1.5, w - 3, h - 3, "url(#l)", 12, ink, 2)
    else:
        defs = lin("l", ["#4a4a56", "#26262e"])
        b = rect(1.5, 1.5, w - 3, h - 3, "url(#l)", 12, "#8a8a96", 2, "opacity='0.95'")
    return doc(w, h, b, defs)


def free_label_svg(state):
    w, h = 162, 40
    looks = {1: (["#3a3a46", "#1e1e26"], "#6a6a76"), 2: (["#fffbe0", "#ffe27a"], "#0a6a34"),
             3: (["#2a5ad0", "#10206a"], "#d0e8ff"), 4: (["#5a5a66", "#2e2e38"], "#b8b8c4")}
    stops, rim = looks[state]
    b = rect(1.5, 1.5, w - 3, h - 3, "url(#l)", 12, rim, 2)
    if state == 2:
        b += sparkle(14, 10, 7) + sparkle(w - 12, h - 10, 6)
    return doc(w, h, b, lin("l", stops))


for kind in KIND_ORDER:
    m.add_svg(f"cb_ticket_{kind}", ticket_svg(kind))
for kind in KIND_ORDER[1:]:
    m.add_svg(f"cb_stock_{kind}_empty", stock_label_svg(False, kind))
    m.add_svg(f"cb_stock_{kind}_lit", stock_label_svg(True, kind))
for state in (1, 2, 3, 4):
    m.add_svg(f"cb_free_label_{state}", free_label_svg(state))

NAMES = {"free": [("FREE", 26), ("БЕСПЛАТНЫЙ", 19), ("GRATIS", 26)],
         "bronze": [("BRONZE", 26), ("БРОНЗОВЫЙ", 20), ("BRONZE", 26)],
         "silver": [("SILVER", 26), ("СЕРЕБРЯНЫЙ", 19), ("SILBER", 26)],
         "gold": [("GOLD", 26), ("ЗОЛОТОЙ", 22), ("GOLD", 26)]}

for kind in KIND_ORDER:
    stops, rim, ink = KINDS[kind]
    name_cls = lang_class(m, f"CardsBonus{kind.capitalize()}Name", 162, 32, NAMES[kind], ink)
    mult = MULTIPLIERS[kind]
    m.add_class(f"CardsBonus{kind.capitalize()}Btn", {
        "width": TICKET_W, "height": TICKET_H,
        "frames": [frame([pic(f"cb_ticket_{kind}")],
                         [text(f"x{mult}", 90, 42, 162, 48, 40, ink)])],
        "children": [child("name_text", name_cls, 90, 10)]})

lang_class(m, "CardsBonusNoTickets", 158, 36, [("NONE LEFT", 17), ("НЕТ БИЛЕТОВ", 16),
                                               ("KEINE MEHR", 17)], "#c8c8d4")
for kind in KIND_ORDER[1:]:
    # state 2: the page writes how many are left ("PLAY · 3 LEFT") into stock_txt, whose box
    # keeps clear of the label's round ends, as the longest form fills it
    m.add_class(f"CardsBonus{kind.capitalize()}Label", {
        "width": 162, "height": 40, "hitArea": False,
        "frames": [frame([pic(f"cb_stock_{kind}_empty")]), frame([pic(f"cb_stock_{kind}_lit")])],
        "children": [child("none_text", "CardsBonusNoTickets", 2, 2, frames=[1, 1]),
                     field("stock_txt", 16, 4, 130, 32, 16, "#3a2000",
                           frames=[2, 2], fit="shrink")]})

lang_class(m, "CardsBonusFreeReady", 158, 36, [("READY!", 20), ("ГОТОВ!", 20), ("BEREIT!", 20)], "#0a5a2a")
# the word before the countdown ends a few units before it
lang_class(m, "CardsBonusFreeNext", 58, 36, [("NEXT", 15), ("ЧЕРЕЗ", 14), ("IN", 16)], "#d0e8ff", align="right")
lang_class(m, "CardsBonusFreeOffline", 158, 36, [("OFFLINE", 18), ("НЕТ СВЯЗИ", 17), ("OFFLINE", 18)],
           "#e8e8f0")
m.add_class("CardsBonusFreeLabel", {
    "width": 162, "height": 40, "hitArea": False,
    "frames": [frame([pic("cb_free_label_1")], [text("-", 2, 2, 158, 36, 20, "#8a8a96")]),
               frame([pic("cb_free_label_2")]), frame([pic("cb_free_label_3")]),
               frame([pic("cb_free_label_4")])],
    "children": [child("ready_text", "CardsBonusFreeReady", 2, 2, frames=[2, 2]),
                 child("next_text", "CardsBonusFreeNext", 4, 2, frames=[3, 3]),
                 field("time_txt", 68, 2, 90, 36, 20, "#ffffff", align="left", frames=[3, 3],
                       initial="4:00:00"),
                 child("labels_offline_text", "CardsBonusFreeOffline", 2, 2, frames=[4, 4])]})


# --- the table ------------------------------------------------------------------------------

TABLE_LOOKS = [("#ffd76a", None), ("#ffb070", "#c8783a"), ("#f4f8ff", "#b8c2d0"), ("#fff1a0", "#f0b43c")]


def table_rim_svg(state):
    """The wooden rim of the table, in the state's rim colour."""
    w, h = TABLE_W, TABLE_H
    rim, _ = TABLE_LOOKS[state - 1]
    defs = lin("wood", ["#6a2a10", "#3a1406", "#6a2a10"], 0, 0, 1, 0)
    return doc(w, h, rect(2, 2, w - 4, h - 4, "url(#wood)", 30, rim, 4), defs)


def felt_svg():
    """The felt: its own picture, so the cards' place on it can be checked."""
    w, h = FELT[2], FELT[3]
    defs = rad("felt", [(0, "#1e8a4a"), (0.7, "#0e5a2e"), (1, "#063a1c")], 0.5, 0.45, 0.75)
    return doc(w, h, rect(1, 1, w - 2, h - 2, "url(#felt)", 19, "#0a3a1a", 2), defs)


def table_svg(state):
    """What lies over the felt and the rim: the inner line, the glow and the emblem."""
    w, h = TABLE_W, TABLE_H
    rim, glow = TABLE_LOOKS[state - 1]
    defs = ""
    b = rect(24, 24, w - 48, h - 48, "none", 16, rim, 1.5, "opacity='0.45'")
    if glow:
        b += rect(6, 6, w - 12, h - 12, "none", 26, glow, 5, "opacity='0.85'")
        b += rays(w / 2, h / 2, 60, 420, 20, glow, 5, extra="opacity='0.07'")
        for x, y in ((30, 30), (w - 30, 30), (30, h - 30), (w - 30, h - 30)):
            b += sparkle(x, y, 14, "#ffffff", 0.9)
    # the emblem under the cards: a faint crowned diamond
    b += poly([(w / 2, h / 2 - 70), (w / 2 + 50, h / 2), (w / 2, h / 2 + 70), (w / 2 - 50, h / 2)], "none",
              rim, 2, "opacity='0.18'")
    return doc(w, h, b, defs)


m.add_svg("cb_table_felt", felt_svg())
for s in (1, 2, 3, 4):
    m.add_svg(f"cb_table_rim_{s}", table_rim_svg(s))
    m.add_svg(f"cb_table_{s}", table_svg(s))
m.add_class("CardsBonusTable", {"width": TABLE_W, "height": TABLE_H, "hitArea": False,
                                "frames": [frame([pic(f"cb_table_rim_{s}"), pic("cb_table_felt", *FELT),
                                                  pic(f"cb_table_{s}")]) for s in (1, 2, 3, 4)]})
m.add_class("CardsBonusLayer", {"width": 0, "height": 0, "hitArea": False, "frames": 1})


# --- the card ---------------------------------------------------------------------------------

def face_svg():
    w, h = CARD_W, CARD_H
    defs = lin("f", ["#fffdf4", "#f1e8cc"]) + lin("g", ["#fff1b0", "#f0b43c", "#a86a10"])
    b = rect(1, 1, w - 2, h - 2, "url(#f)", 7, "url(#g)", 2.5)
    b += rect(5, 5, w - 10, h - 10, "none", 5, "#d8c89a", 1)
    for x, y in ((10, 10), (w - 10, 10), (10, h - 10), (w - 10, h - 10)):
        b += poly(star_points(x, y, 4, 1.8), "#c8a040")
    return doc(w, h, b, defs)


def glow_svg():
    w, h = CARD_W + 16, CARD_H + 16
    b = rect(2, 2, w - 4, h - 4, "none", 12, "#fff6c0", 4) + rect(0, 0, w, h, "none", 14, "#ffc040", 2, "opacity='0.7'")
    for x, y in ((6, 6), (w - 6, 6), (6, h - 6), (w - 6, h - 6)):
        b += sparkle(x, y, 9)
    return doc(w, h, b)


def value_svg(value):
    chip, rim, ink = TIERS[value]
    defs = rad("c", ["#ffffff", chip, rim], 0.4, 0.35, 0.75)
    b = ""
    if value == 1000:
        b += rays(40, 50, 20, 46, 14, "#ffd040", 10, extra="opacity='0.55'")
    # A chip as wide as the card allows; its inner ring holds the value, four digits too.
    b += circle(40, 50, CHIP_R, "url(#c)", rim, 2.5)
    for k in range(8):  # the chip's edge marks
        a = math.radians(k * 45)
        mx, my = 40 + (CHIP_R - 4) * math.cos(a), 50 + (CHIP_R - 4) * math.sin(a)
        b += rect(mx - 3, my - 3, 6, 6, "#ffffff", 1.5,
                  extra=f"opacity='0.8' transform='rotate({k * 45} {mx} {my})'")
    b += circle(40, 50, CHIP_R - 8, "none", "#ffffff", 1.5, "opacity='0.7'")
    return doc(CARD_W, CARD_H, b, defs)


m.add_svg("cb_card_back", card_back(CARD_W, CARD_H))
m.add_svg("cb_card_face", face_svg())
m.add_svg("cb_card_glow", glow_svg())
for v in sorted(set(VALUES)):
    m.add_svg(f"cb_value_{v}", value_svg(v))

value_frames = []
for v in VALUES:
    chip, rim, ink = TIERS[v]
    size = {4: 17, 3: 21}.get(len(str(v)), 24)   # inside the chip's inner ring
    value_frames.append(frame([pic(f"cb_value_{v}")],
                              [text(str(v), 12, 38, CARD_W - 24, 26, size, ink),
                               text("CHIPS" if v != 1000 else "JACKPOT", 0, 87, CARD_W, 20, 15 if v != 1000 else 14, "#7a5a20",
                                    bold=False)]))
m.add_class("CardsBonusCardValue", {"width": CARD_W, "height": CARD_H, "hitArea": False,
                                    "frames": value_frames})
m.add_class("CardsBonusCardFace", {"width": CARD_W, "height": CARD_H, "hitArea": False,
                                   "children": [child("multiplier_mc", "CardsBonusCardValue")]})

# The turn: the back narrows (states 2-5), the face widens with its value
# growing in (6-9), a glint, and the face at rest (the last state).
TURN_WIDTHS_BACK = [62, 42, 22, 6]
TURN_WIDTHS_FACE = [10, 32, 56, 80]
card_frames = [frame([pic("cb_card_back")])]
for wdt in TURN_WIDTHS_BACK:
    card_frames.append(frame([pic("cb_card_back", (CARD_W - wdt) / 2, 0, wdt, CARD_H)]))
for wdt in TURN_WIDTHS_FACE:
    card_frames.append(frame([pic("cb_card_face", (CARD_W - wdt) / 2, 0, wdt, CARD_H)]))
for _ in range(2):
    card_frames.append(frame([pic("cb_card_face"), pic("cb_card_glow", -8, -8, CARD_W + 16, CARD_H + 16)]))
card_frames.append(frame([pic("cb_card_face")]))
last = len(card_frames)
scales = {6: 0.15, 7: 0.4, 8: 0.7, 9: 1.0}
motion = [{"frame": f, "x": CARD_W / 2 * (1 - s), "y": CARD_H / 2 * (1 - s), "scale": s}
          for f, s in scales.items()]
m.add_class("CardsBonusCard", {
    "width": CARD_W, "height": CARD_H, "frames": card_frames,
    "children": [child("card_mc", "CardsBonusCardFace", 0, 0, frames=[6, last], motion=motion)]})


# --- the win message -------------------------------------------------------------------------

MSG_W, MSG_H = 420, 320


def message_svg():
    defs = lin("p", ["#4a1040", "#16041a"]) + lin("rim", ["#fff1b0", "#f0b43c", "#8a5410"])
    b = rect(0, 0, TABLE_W, TABLE_H, "#05010a", 28, extra="opacity='0.55'")
    x0, y0 = (TABLE_W - MSG_W) / 2, 150
    b += rays(TABLE_W / 2, y0 + 90, 40, 300, 24, "#ffd98a", 6, extra="opacity='0.12'")
    b += rect(x0, y0, MSG_W, MSG_H, "url(#p)", 26, "url(#rim)", 5)
    b += rect(x0 + 12, y0 + 12, MSG_W - 24, MSG_H - 24, "none", 18, "#ffe9a0", 1.2, "opacity='0.4'")
    b += rect(x0 + 20, y0 + 80, MSG_W - 40, 84, "#0a0210", 16, GOLD, 2, "opacity='0.9'")
    for sx, sy, r in ((x0 + 24, y0 + 24, 12), (x0 + MSG_W - 26, y0 + 30, 10), (x0 + 40, y0 + MSG_H - 30, 8)):
        b += sparkle(sx, sy, r)
    return doc(TABLE_W, TABLE_H, b, defs)


m.add_svg("cb_message", message_svg())
m.add_svg("cb_take_btn", glossy_button(176, 72, ["#b8ff8a", "#2aa83a", "#0a5a1a"], "#fff6a0", 24))
m.add_svg("cb_gamble_btn", glossy_button(176, 72, ["#ff9a6a", "#d0203a", "#6a0010"], "#ffe36b", 24))
lang_class(m, "CardsBonusWinTitle", MSG_W - 40, 48, [("YOU WIN!", 38), ("ВЫИГРЫШ!", 36),
                                                     ("GEWONNEN!", 36)], GOLD)
lang_class(m, "CardsBonusTakeCaption", 168, 60, [("TAKE", 28), ("ЗАБРАТЬ", 24), ("NEHMEN", 26)], "#ffffff")
lang_class(m, "CardsBonusGambleCaption", 168, 60, [("GAMBLE", 26), ("РИСКНУТЬ", 22), ("RISIKO", 26)],
           "#ffffff")
m.add_class("CardsBonusTakeBtn", {"width": 176, "height": 72, "picture": "cb_take_btn",
                                  "children": [child("take_caption_text", "CardsBonusTakeCaption", 4, 6)]})
m.add_class("CardsBonusGambleBtn", {"width": 176, "height": 72, "picture": "cb_gamble_btn",
                                    "children": [child("gamble_caption_text", "CardsBonusGambleCaption", 4, 6)]})
mx = (TABLE_W - MSG_W) / 2
m.add_class("CardsBonusMessage", {
    "width": TABLE_W, "height": TABLE_H, "picture": "cb_message",
    "children": [child("win_text", "CardsBonusWinTitle", mx + 20, 172),
                 field("win_txt", mx + 18, 244, MSG_W - 36, 60, 30, "#ffffff",
                       initial="1000 x 150 = 150000"),
                 child("close_mc", "CardsBonusTakeBtn", mx + 24, 364),
                 child("double_mc", "CardsBonusGambleBtn", mx + MSG_W - 200, 364)]})


# --- the right column: balance, multipliers, prizes, back ------------------------------------

def mult_back_svg(state):
    w, h = RIGHT_W, 300
    defs = lin("p", ["#3a1230", "#14040f"])
    b = rect(1.5, 1.5, w - 3, h - 3, "url(#p)", 18, GOLD, 3)
    rows = {2: 110, 3: 172, 4: 234}
    kinds = {2: "bronze", 3: "silver", 4: "gold"}
    for s, y in rows.items():
        stops, rim, ink = KINDS[kinds[s]]
        lit = state == s
        b += rect(14, y, w - 28, 54, "#ffffff" if lit else "#000000", 14, rim if lit else "#5a3a4a",
                  3 if lit else 1.5, f"opacity='{0.22 if lit else 0.35}'")
        b += circle(44, y + 27, 18, f"url(#k{s})", "#2a1000", 2)
        defs += lin(f"k{s}", stops)
        if lit:
            b += sparkle(w - 24, y + 10, 9)
    b += rect(14, 54, w - 28, 50, "#000000", 14, "#5a3a4a", 1.5, "opacity='0.35'")
    b += circle(44, 79, 18, "url(#kf)", "#053a1a", 2)
    defs += lin("kf", KINDS["free"][0])
    return doc(w, h, b, defs)


for s in (1, 2, 3, 4):
    m.add_svg(f"cb_mult_{s}", mult_back_svg(s))
# The "x" of every row and the free ticket's 1; the page writes the other multipliers.
MULT_SIGNS = [text("x", 162, y, 16, 54, 22, "#ffe9a0") for y in (54, 110, 172, 234)] + \
    [text("1", 180, 54, 64, 54, 28, GOLD, "left")]
m.add_class("CardsBonusMultipliersBack", {"width": RIGHT_W, "height": 300, "hitArea": False,
                                          "frames": [frame([pic(f"cb_mult_{s}")], MULT_SIGNS)
                                                     for s in (1, 2, 3, 4)]})
lang_class(m, "CardsBonusMultipliersTitle", RIGHT_W - 20, 32,
           [("MULTIPLIERS", 21), ("МНОЖИТЕЛИ", 21), ("MULTIPLIKATOREN", 18)], GOLD)
short_names = {"free": [("FREE", 18), ("БЕСПЛ.", 17), ("GRATIS", 18)],
               "bronze": [("BRONZE", 18), ("БРОНЗА", 17), ("BRONZE", 18)],
               "silver": [("SILVER", 18), ("СЕРЕБРО", 15), ("SILBER", 18)],
               "gold": [("GOLD", 18), ("ЗОЛОТО", 17), ("GOLD", 18)]}
mult_kids = [child("background_mc", "CardsBonusMultipliersBack"),
             child("multipliers_title_text", "CardsBonusMultipliersTitle", 10, 14)]
for kind, y in (("free", 54), ("bronze", 110), ("silver", 172), ("gold", 234)):
    cls = lang_class(m, f"CardsBonus{kind.capitalize()}Short", 88, 54, short_names[kind], "#fff4d0",
                     align="left")
    mult_kids.append(child(f"{kind}_name_text", cls, 72, y))
for kind, y in (("bronze", 110), ("silver", 172), ("gold", 234)):
    mult_kids.append(field(f"{kind}_txt", 180, y, 64, 54, 28, GOLD, align="left", initial="150"))
m.add_class("CardsBonusMultipliers", {
    "width": RIGHT_W, "height": 300, "hitArea": False, "children": mult_kids})

m.add_svg("cb_balance", panel(RIGHT_W, 110))
m.add_svg("cb_prizes", panel(RIGHT_W, 150))
lang_class(m, "CardsBonusPrizesTitle", RIGHT_W - 20, 30,
           [("CARD PRIZES", 20), ("ПРИЗЫ КАРТ", 20), ("KARTENPREISE", 20)], GOLD)
lang_class(m, "CardsBonusPrizesNote", RIGHT_W - 20, 24,
           [("x TICKET MULTIPLIER", 16), ("x МНОЖИТЕЛЬ БИЛЕТА", 16), ("x TICKET-MULTIPLIKATOR", 15)],
           "#e8c8d8", bold=False)
m.add_class("CardsBonusPrizes", {
    "width": RIGHT_W, "height": 150, "hitArea": False,
    "frames": [frame([pic("cb_prizes")], [
        text("1000 · 500 · 300", 10, 48, RIGHT_W - 20, 30, 21, "#ffffff"),
        text("200 · 125 · 100 · 50", 10, 80, RIGHT_W - 20, 30, 19, "#ffffff")])],
    "children": [child("prizes_title_text", "CardsBonusPrizesTitle", 10, 14),
                 child("prizes_note_text", "CardsBonusPrizesNote", 10, 114)]})

m.add_svg("cb_back_btn", glossy_button(RIGHT_W, 70, ["#fff1b0", "#f0b43c", "#8a5410"], "#fff8d0", 26,
                                       icon=poly([(34, 35), (54, 20), (54, 50)], "#3a1a00")))
lang_class(m, "CardsBonusBackCaption", RIGHT_W - 76, 60,
           [("LOBBY", 26), ("В ЛОББИ", 24), ("ZUR LOBBY", 24)], "#3a1a00")
m.add_class("CardsBonusBackBtn", {"width": RIGHT_W, "height": 70, "picture": "cb_back_btn",
                                  "children": [child("back_to_lobby_text", "CardsBonusBackCaption", 64, 5)]})


# --- the page ---------------------------------------------------------------------------------

kids = [child("title_text", "CardsBonusTitle", (W - 600) / 2, 16),
        child("tickets_titles_text", "CardsBonusTicketsTitle", 24, 104)]
for kind, y in zip(KIND_ORDER, TICKET_Y):
    kids.append(child(f"{kind}_btn_mc", f"CardsBonus{kind.capitalize()}Btn", TICKET_X, y))
    label = "CardsBonusFreeLabel" if kind == "free" else f"CardsBonus{kind.capitalize()}Label"
    kids.append(child(f"{kind}_lbl_mc", label, TICKET_X + 92, y + 92))
kids += [
    child("cards_background_mc", "CardsBonusTable", TABLE_X, TABLE_Y),
    child("choose_ticket_text", "CardsBonusChooseHint", TABLE_X + 20, TABLE_Y + 312),
    child("wait_ticket_text", "CardsBonusWaitHint", TABLE_X + 20, TABLE_Y + 312, visible=False),
    child("next_free_ticket_text", "CardsBonusNextFreeHint", TABLE_X + 20, TABLE_Y + 312,
          visible=False),
    child("earn_free_text", "CardsBonusEarnFree", TABLE_X + 20, TABLE_Y + 356),
    child("earn_stock_text", "CardsBonusEarnStock", TABLE_X + 20, TABLE_Y + 386),
    child("earn_stock_giver_text", "CardsBonusEarnStockGiver", TABLE_X + 20, TABLE_Y + 410),
    child("pick_card_text", "CardsBonusPickHint", TABLE_X + 20, TABLE_Y + PICK_HINT_Y, visible=False),
    child("cards_layer_mc", "CardsBonusLayer", LAYER_X, LAYER_Y, scale=LAYER_SCALE),
    child("balance_panel_mc", "CardsBonusBalance", RIGHT_X, 96),
    child("chips_text", "CardsBonusChipsTitle", RIGHT_X + 10, 108),
    field("balance_txt", RIGHT_X + 10, 142, RIGHT_W - 20, 50, 30, "#ffffff", initial="214748364.7"),
    child("multipliers_mc", "CardsBonusMultipliers", RIGHT_X, 216),
    child("prizes_mc", "CardsBonusPrizes", RIGHT_X, 526),
    child("back_btn_mc", "CardsBonusBackBtn", RIGHT_X, 686),
    child("message_mc", "CardsBonusMessage", TABLE_X, TABLE_Y, visible=False),
]
m.add_class("CardsBonusBalance", {"width": RIGHT_W, "height": 110, "hitArea": False, "picture": "cb_balance"})
m.add_class("CardsBonus", {"width": W, "height": H, "hitArea": False,
                           "frames": [frame([pic("cb_hall")])], "children": kids})

print(m.write())
