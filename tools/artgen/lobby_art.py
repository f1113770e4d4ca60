#!/usr/bin/env python3
"""Writes assets/art/lobby.json: the lobby page, its game tiles and overlays.

The lobby is a casino hall at night: a wine-red velvet hall under a marquee,
five game tiles (a jungle, a carnival of sweets, a frog pond, a masquerade and
a magic book), the balance plate, the bonus button in its three looks, the
all-in chip stack, the arrows and the block overlay.
"""

import math

import gamesdata

from velvet_hall import hall_defs, hall_body
from svgkit import (Manifest, doc, lin, rad, rect, circle, ellipse, path, poly, polyline, line, group,
                    star_points, sparkle, rays, text, field, child, pic, frame)

W, H = 1024, 768
TILE_W, TILE_H = 200, 100
IMG_W, IMG_H = 184, 84

GOLD = "#ffd76a"
GOLD_DK = "#a8711c"
INK = "#1a0b1e"

m = Manifest("lobby.json")


def langs(en, ru, de, x, y, w, h, size, colour="#ffffff", bold=True, align="center"):
    """Three frames, one per language id (1 English, 2 Russian, 3 German)."""
    return [frame(texts=[text(t, x, y, w, h, size, colour, align, bold)]) for t in (en, ru, de)]


def lang_class(name, w, h, en, ru, de, size, colour="#ffffff"):
    m.add_class(name, {"width": w, "height": h, "hitArea": False, "languageStates": True,
                       "frames": langs(en, ru, de, 0, 0, w, h, size, colour)})


# --- the hall ------------------------------------------------------------------

def hall():
    defs = hall_defs() + lin("gold", ["#fff1b0", "#f0b43c", "#8a5410"]) + lin("plate", ["#3a1230", "#14040f"])
    body = hall_body(W, H)
    # plates behind the balance and around the bonus button
    body += rect(24, 108, 340, 124, "url(#plate)", 18, GOLD, 3)
    body += rect(32, 116, 324, 108, "none", 14, "#ffe9a0", 1, "opacity='0.35'")
    # small crown between the plates
    crown = poly([(472, 200), (462, 150), (487, 172), (512, 138), (537, 172), (562, 150), (552, 200)],
                 "url(#gold)", "#6a3e08", 2)
    body += crown + rect(470, 198, 84, 14, "url(#gold)", 4, "#6a3e08", 2)
    for cx in (462, 512, 562):
        body += circle(cx, 146 if cx != 512 else 134, 6, "#ff4a6a", "#6a0820", 1.5)
    for sx, sy, r in ((420, 150, 8), (604, 160, 7), (396, 206, 5), (630, 212, 6), (512, 228, 5)):
        body += sparkle(sx, sy, r, "#fff6d0", 0.8)
    # bottom rail
    body += rect(0, 588, W, 4, "url(#goldh)", extra="opacity='0.7'")
    return doc(W, H, body, defs)


m.add_svg("lobby_hall", hall())


# --- the five game pictures -----------------------------------------------------

def name_band():
    return (rect(0, IMG_H - 24, IMG_W, 24, "#000000", extra="opacity='0.55'") +
            rect(0, IMG_H - 25, IMG_W, 1.5, GOLD, extra="opacity='0.8'"))


def pic_kalimbo():
    defs = (lin("sky", ["#fff3a0", "#9be06a", "#2f8a3a"]) +
            lin("trunk", ["#8a5a2a", "#4a2a10"], 0, 0, 1, 0))
    b = rect(0, 0, IMG_W, IMG_H, "url(#sky)")
    b += circle(140, 18, 13, "#fff8c8", extra="opacity='0.9'")
    b += rays(140, 18, 15, 60, 12, "#fff8c8", 10, extra="opacity='0.35'")
    b += rect(18, 0, 14, IMG_H, "url(#trunk)") + rect(150, 0, 12, IMG_H, "url(#trunk)")
    # vines and the climber's rope
    b += path("M0,6 Q40,26 92,4 Q130,22 184,6", "none", "#2a6a1c", 4)
    b += line(96, 4, 96, 56, "#c89a4a", 3)
    # the climber: a monkey in a pith hat, hands on the rope
    b += ellipse(96, 40, 11, 13, "#8a4e22", "#3a1a06", 1.5)
    b += circle(96, 26, 9, "#8a4e22", "#3a1a06", 1.5)
    b += ellipse(96, 28, 6, 5, "#f2c79a")
    b += circle(93, 25, 1.5, INK) + circle(99, 25, 1.5, INK)
    b += ellipse(96, 19, 12, 3.5, "#e9d49a", "#7a6020", 1) + ellipse(96, 16, 7, 5, "#e9d49a", "#7a6020", 1)
    b += path("M86,36 Q90,30 95,34", "none", "#8a4e22", 4) + path("M106,36 Q102,30 97,34", "none", "#8a4e22", 4)
    b += path("M90,50 Q84,58 88,62", "none", "#8a4e22", 4) + path("M102,50 Q108,58 104,62", "none", "#8a4e22", 4)
    # leaves
    for x, y, a, c in ((8, 14, 30, "#3fae3a"), (40, 8, -20, "#5ccf4a"), (60, 56, 10, "#2f8a2a"),
                       (128, 54, -30, "#46b83a"), (170, 20, 40, "#3fae3a"), (176, 50, -10, "#2f8a2a")):
        b += group(path("M0,0 Q14,-10 30,0 Q14,10 0,0 Z", c, "#1b5e10", 1), f"translate({x} {y}) rotate({a})")
    # bananas
    b += group(path("M0,0 C-4,8 2,16 12,16 C8,12 4,8 4,0 Z", "#ffe04a", "#8a6a00", 1), "translate(134 30)")
    b += name_band()
    return doc(IMG_W, IMG_H, b, defs)


def pic_sorvetta():
    defs = (lin("sky", ["#ff9ad2", "#ffd1e8", "#8af0e0"]) +
            lin("cone", ["#f7c26a", "#c07a24"]))
    b = rect(0, 0, IMG_W, IMG_H, "url(#sky)")
    for i in range(-2, 12):  # candy stripes
        x = i * 20
        b += poly([(x, 0), (x + 10, 0), (x - 30, IMG_H), (x - 40, IMG_H)], "#ffffff", extra="opacity='0.25'")
    # carnival tent top
    for i in range(8):
        b += poly([(i * 23, 0), (i * 23 + 23, 0), (i * 23 + 11.5, 14)], "#ff3a6a" if i % 2 else "#ffffff")
    # balloons
    for x, y, c in ((22, 34, "#ff5a5a"), (38, 26, "#5ad1ff"), (160, 30, "#ffd84a")):
        b += line(x, y + 10, x + 2, y + 40, "#ffffff", 1) + ellipse(x, y, 8, 10, c, "#ffffff", 1)
    # the cone with three scoops and a cherry
    b += poly([(76, 48), (108, 48), (92, 82)], "url(#cone)", "#8a4e10", 1.5)
    b += polyline([(80, 54), (98, 74)], "#8a4e10", 1) + polyline([(104, 54), (86, 74)], "#8a4e10", 1)
    b += circle(84, 44, 11, "#ff9ad2", "#c0407a", 1.5) + circle(101, 44, 11, "#9af0c8", "#2a9a6a", 1.5)
    b += circle(92, 31, 12, "#8a4a2a", "#4a200a", 1.5)
    b += circle(92, 17, 5, "#e0102a", "#7a0010", 1) + path("M92,12 Q96,4 102,6", "none", "#2a7a1a", 1.5)
    for sx, sy, c in ((86, 28, "#ffe04a"), (96, 34, "#5ad1ff"), (90, 36, "#ffffff"), (80, 44, "#ffffff"),
                      (104, 42, "#ff5a8a")):
        b += rect(sx, sy, 4, 1.8, c, 1)
    # lollipop
    b += line(140, 44, 140, 64, "#ffffff", 2.5) + circle(140, 40, 10, "#ffd84a", "#ff5a8a", 3)
    b += sparkle(60, 22, 5, "#ffffff", 0.9) + sparkle(124, 18, 4, "#ffffff", 0.9)
    b += name_band()
    return doc(IMG_W, IMG_H, b, defs)


def pic_quillon():
    defs = (lin("pond", ["#9ee7ff", "#2a8ad0", "#0a3a7a"]) +
            rad("frog", ["#b8ff6a", "#3a9a1a"], 0.4, 0.35, 0.7))
    b = rect(0, 0, IMG_W, IMG_H, "url(#pond)")
    for y in (20, 34, 48):
        b += path(f"M0,{y} Q46,{y - 4} 92,{y} T184,{y}", "none", "#ffffff", 1, "opacity='0.3'")
    # reeds and cattails
    for x in (10, 18, 170, 176):
        b += line(x, IMG_H, x + 3, 12, "#3a7a2a", 2.5)
    b += ellipse(21, 16, 3, 8, "#7a4a20") + ellipse(179, 14, 3, 8, "#7a4a20")
    # lily pads
    for cx, cy, r in ((50, 58, 16), (140, 56, 14), (94, 66, 26)):
        b += path(f"M{cx},{cy} L{cx + r},{cy - 4} A{r},{r * 0.45} 0 1 1 {cx + r},{cy + 2} Z", "#3aa03a",
                  "#1a5a1a", 1.5)
    b += circle(46, 52, 4, "#ff8ad0", "#c0407a", 1)
    # the frog on the big pad
    b += ellipse(94, 50, 20, 14, "url(#frog)", "#1a5a0a", 1.5)
    b += circle(85, 37, 7, "url(#frog)", "#1a5a0a", 1.5) + circle(103, 37, 7, "url(#frog)", "#1a5a0a", 1.5)
    b += circle(85, 36, 4, "#ffffff") + circle(103, 36, 4, "#ffffff")
    b += circle(86, 36, 2, INK) + circle(104, 36, 2, INK)
    b += path("M84,54 Q94,60 104,54", "none", "#1a5a0a", 1.8)
    b += ellipse(76, 60, 6, 3, "#6ad03a", "#1a5a0a", 1) + ellipse(112, 60, 6, 3, "#6ad03a", "#1a5a0a", 1)
    # dragonfly
    b += line(148, 22, 162, 22, "#2a2aa0", 2)
    b += ellipse(153, 18, 5, 2.5, "#ffffff", extra="opacity='0.7'") + ellipse(157, 18, 5, 2.5, "#ffffff",
                                                                              extra="opacity='0.7'")
    b += name_band()
    return doc(IMG_W, IMG_H, b, defs)


def pic_tirvane():
    defs = (rad("bg", ["#b04ad0", "#4a0a6a", "#1a0224"], 0.5, 0.45, 0.7) +
            lin("mask", ["#fff1a0", "#f0b43c", "#9a5a10"]))
    b = rect(0, 0, IMG_W, IMG_H, "url(#bg)")
    b += rays(92, 34, 10, 120, 18, "#ffd76a", 7, extra="opacity='0.18'")
    # confetti
    for i in range(22):
        x = (i * 53) % IMG_W
        y = (i * 29) % (IMG_H - 26)
        c = ("#ff5a8a", "#5ad1ff", "#ffe04a", "#9aff6a")[i % 4]
        b += rect(x, y, 4, 2, c, 1, extra=f"transform='rotate({i * 37} {x} {y})'")
    # the Venetian mask
    mask = ("M50,30 C58,14 80,18 92,26 C104,18 126,14 134,30 C138,44 126,56 112,54 "
            "C102,52 96,46 92,42 C88,46 82,52 72,54 C58,56 46,44 50,30 Z")
    b += path(mask, "url(#mask)", "#5a3000", 2)
    b += ellipse(73, 36, 9, 6, "#2a0436") + ellipse(111, 36, 9, 6, "#2a0436")
    b += path("M52,28 C40,10 34,8 28,10 C38,14 44,22 50,32 Z", "#ff3a6a", "#7a0a2a", 1)
    b += path("M132,28 C146,8 154,6 160,8 C150,14 142,22 134,32 Z", "#3ad0ff", "#0a4a7a", 1)
    b += circle(92, 26, 4, "#ff3a6a", "#7a0a2a", 1)
    for x in (62, 122):
        b += sparkle(x, 46, 4, "#ffffff", 0.9)
    b += name_band()
    return doc(IMG_W, IMG_H, b, defs)


def pic_vesperin():
    defs = (rad("night", ["#2a5a9a", "#0a1a40", "#04061a"], 0.5, 0.6, 0.7) +
            lin("page", ["#fffaf0", "#e8d6aa"]) +
            rad("glow", [(0, "#fff2a0", 0.9), (1, "#fff2a0", 0)]))
    b = rect(0, 0, IMG_W, IMG_H, "url(#night)")
    for i in range(18):
        x = (i * 47 + 9) % IMG_W
        y = (i * 23 + 4) % 40
        b += circle(x, y, 1 + (i % 3) * 0.5, "#ffffff", extra="opacity='0.8'")
    b += ellipse(92, 36, 60, 30, "url(#glow)")
    b += rays(92, 44, 8, 70, 14, "#fff2a0", 6, rot=-180, extra="opacity='0.35'")
    # the open book
    b += path("M40,54 Q66,42 92,52 L92,62 Q66,52 40,64 Z", "#7a2a10", "#3a1000", 1.5)
    b += path("M144,54 Q118,42 92,52 L92,62 Q118,52 144,64 Z", "#7a2a10", "#3a1000", 1.5)
    b += path("M44,50 Q68,38 92,48 L92,58 Q68,48 44,60 Z", "url(#page)", "#9a7a40", 1)
    b += path("M140,50 Q116,38 92,48 L92,58 Q116,48 140,60 Z", "url(#page)", "#9a7a40", 1)
    for k in range(3):
        b += path(f"M{52 + k * 3},{50 - k * 0.5 + 2} Q68,{42 + k * 3} 86,{50 + k * 2}", "none", "#b89a60", 0.8)
        b += path(f"M{132 - k * 3},{50 - k * 0.5 + 2} Q116,{42 + k * 3} 98,{50 + k * 2}", "none", "#b89a60", 0.8)
    # a rune star rising from the pages
    b += poly(star_points(92, 24, 10, 4), "#ffe04a", "#a86a00", 1)
    b += sparkle(70, 28, 4, "#ffffff", 0.9) + sparkle(116, 20, 5, "#ffffff", 0.9)
    b += name_band()
    return doc(IMG_W, IMG_H, b, defs)


def pic_mystery():
    defs = lin("bg", ["#3a2a4a", "#140a1e"])
    b = rect(0, 0, IMG_W, IMG_H, "url(#bg)")
    b += circle(92, 32, 20, "none", GOLD, 3, "opacity='0.6'")
    b += path("M84,26 Q84,16 92,16 Q100,16 100,24 Q100,30 92,33 L92,38", "none", GOLD, 4)
    b += circle(92, 45, 2.5, GOLD)
    b += name_band()
    return doc(IMG_W, IMG_H, b, defs)


# Each game's picture; its title and the states come from the games' data. A game of the
# data without a picture here shows the mystery picture under its title.
PICTURES = {52: pic_kalimbo, 55: pic_sorvetta, 58: pic_quillon, 32: pic_tirvane, 48: pic_vesperin}

m.add_svg("lobby_game_mystery", pic_mystery())
image_frames = []
for state in range(1, gamesdata.LARGEST_ID + 1):
    if state in gamesdata.TITLES:
        title = gamesdata.TITLES[state]
        key = m.add_svg(f"lobby_game_{state}", PICTURES[state]()) if state in PICTURES else "lobby_game_mystery"
        image_frames.append(frame([pic(key)], [text(title, 0, IMG_H - 23, IMG_W, 22, 17, "#ffe9a0")]))
    else:
        image_frames.append(frame([pic("lobby_game_mystery")], [text("?", 0, IMG_H - 23, IMG_W, 22, 17, "#c0a0d0")]))
m.add_class("GameSelectorImage", {"width": IMG_W, "height": IMG_H, "hitArea": False, "frames": image_frames})


# --- the game tile ----------------------------------------------------------------

def tile_plate(lit):
    defs = lin("p", ["#4a1a3a", "#1a0614"] if not lit else ["#fff1b0", "#f0b43c", "#a8691c"])
    b = rect(1, 1, TILE_W - 2, TILE_H - 2, "url(#p)", 12, "#f0c060" if not lit else "#fff8d0", 2)
    return doc(TILE_W, TILE_H, b, defs)


def tile_glow():
    b = rect(5, 5, TILE_W - 10, TILE_H - 10, "none", 9, "#fff6c0", 3)
    b += rect(2, 2, TILE_W - 4, TILE_H - 4, "none", 11, "#ffd04a", 2, "opacity='0.8'")
    for x, y in ((10, 10), (TILE_W - 10, 10), (10, TILE_H - 10), (TILE_W - 10, TILE_H - 10)):
        b += sparkle(x, y, 9, "#ffffff", 0.95)
    return doc(TILE_W, TILE_H, b)


def coming_soon():
    b = rect(0, 0, TILE_W, TILE_H, "#000000", 12, extra="opacity='0.55'")
    b += poly([(0, 62), (TILE_W, 30), (TILE_W, 52), (0, 84)], "#d0203a", "#ffd76a", 1.5)
    return doc(TILE_W, TILE_H, b)


m.add_svg("lobby_tile", tile_plate(False))
m.add_svg("lobby_tile_lit", tile_plate(True))
m.add_svg("lobby_tile_glow", tile_glow())
m.add_svg("lobby_coming_soon", coming_soon())
m.add_class("GameSelectorGlow", {"width": TILE_W, "height": TILE_H, "hitArea": False, "picture": "lobby_tile_glow"})
m.add_class("GameSelectorComingSoon", {
    "width": TILE_W, "height": TILE_H, "hitArea": False,
    "frames": [frame([pic("lobby_coming_soon")],
                     [text("COMING SOON", 0, 46, TILE_W, 22, 17, "#ffffff")])]})
m.add_class("GameSelectorBtn", {
    "width": TILE_W, "height": TILE_H,
    "frames": [frame([pic("lobby_tile")]), frame([pic("lobby_tile_lit")])],
    "children": [
        child("game_image_mc", "GameSelectorImage", 8, 8),
        child("glow_mc", "GameSelectorGlow", 0, 0, frames=[2, 2]),
        child("coming_soon_mc", "GameSelectorComingSoon", 0, 0, visible=False),
    ]})
m.add_class("LobbyButtonsFrame", {"width": 640, "height": 480, "hitArea": False, "frames": 1})


# --- balance ------------------------------------------------------------------------

lang_class("LobbyChipsTitle", 300, 28, "YOUR CHIPS", "ВАШИ ФИШКИ", "DEINE CHIPS", 22, "#ffd76a")


# --- bonus button -----------------------------------------------------------------

BW, BH = 330, 124


def bonus_plate(kind):
    if kind == "ready":
        defs = lin("p", ["#9aff6a", "#2aa83a", "#0a5a1a"])
        rim, extra = "#fff6a0", rays(62, 62, 30, 90, 12, "#ffffff", 10, extra="opacity='0.25'")
    elif kind == "offline":
        defs = lin("p", ["#7a7a86", "#44444e", "#22222a"])
        rim, extra = "#b8b8c4", ""
    else:
        defs = lin("p", ["#6ab8ff", "#2a5ad0", "#10206a"])
        rim, extra = "#d0e8ff", ""
    b = rect(2, 2, BW - 4, BH - 4, "url(#p)", 20, rim, 3) + extra
    b += rect(10, 10, BW - 20, 30, "#ffffff", 14, extra="opacity='0.14'")
    if kind == "ready":  # a gift box
        b += rect(34, 50, 56, 46, "#ff3a5a", 4, "#7a0a1a", 2) + rect(28, 38, 68, 16, "#ff5a7a", 4, "#7a0a1a", 2)
        b += rect(57, 38, 10, 58, "#ffe04a") + path("M62,38 C48,20 36,30 56,38 Z M62,38 C76,20 88,30 68,38 Z",
                                                    "#ffe04a", "#a86a00", 1.5)
        b += sparkle(102, 36, 8) + sparkle(24, 92, 6)
    elif kind == "offline":  # a cloud with a slash
        b += path("M30,84 Q18,84 20,72 Q22,60 36,62 Q40,46 58,50 Q72,44 80,60 Q96,60 94,74 Q92,84 80,84 Z",
                  "#9a9aa6", "#5a5a66", 2)
        b += line(26, 96, 92, 40, "#e04a4a", 6)
    else:  # a stopwatch
        b += circle(62, 70, 30, "#ffffff", "#0a1a5a", 3) + rect(56, 30, 12, 10, "#ffffff", 2, "#0a1a5a", 2)
        b += line(62, 70, 62, 50, "#0a1a5a", 4) + line(62, 70, 78, 76, "#e04a4a", 3) + circle(62, 70, 3, "#0a1a5a")
    return doc(BW, BH, b, defs)


for kind in ("ready", "offline", "countdown"):
    m.add_svg(f"lobby_bonus_{kind}", bonus_plate(kind))

# The texts stand right of the picture and keep clear of the plate's rim: their
# box ends 20 units before the plate does.
BOX_W = BW - 112 - 20
m.add_class("LobbyBonusReadyText", {"width": BOX_W, "height": 90, "hitArea": False, "languageStates": True, "frames": [
    frame(texts=[text(a, 0, 8, BOX_W, 36, size, "#fffbe0"), text(b, 0, 50, BOX_W, 26, 14, "#1a4a0a")])
    for a, b, size in (("FREE BONUS!", "TAP TO PLAY", 24), ("БОНУС!", "НАЖМИТЕ ДЛЯ ИГРЫ", 26),
                       ("GRATIS-BONUS!", "ZUM SPIELEN TIPPEN", 20))]})
m.add_class("LobbyBonusWaitText", {"width": BOX_W, "height": 30, "hitArea": False, "languageStates": True, "frames": [
    frame(texts=[text(t, 0, 0, BOX_W, 30, size, "#d8ecff")])
    for t, size in (("NEXT FREE BONUS", 18), ("БОНУС ЧЕРЕЗ", 18), ("NÄCHSTER BONUS", 18))]})
m.add_class("LobbyBonusOfflineText", {"width": BOX_W, "height": 90, "hitArea": False, "languageStates": True, "frames": [
    frame(texts=[text(a, 0, 10, BOX_W, 34, size, "#e8e8f0"), text(b, 0, 52, BOX_W, 26, 13, "#b8b8c4")])
    for a, b, size in (("BONUS OFFLINE", "WAITING FOR THE CLOCK", 19), ("НЕТ СВЯЗИ", "ОЖИДАНИЕ ВРЕМЕНИ", 20),
                       ("BONUS OFFLINE", "WARTE AUF DIE UHR", 19))]})
m.add_class("LobbyBonusBtn", {
    "width": BW, "height": BH,
    "frames": [frame([pic("lobby_bonus_ready")]), frame([pic("lobby_bonus_offline")]),
               frame([pic("lobby_bonus_countdown")])],
    "children": [
        child("bonus_text", "LobbyBonusReadyText", 112, 18, frames=[1, 1]),
        child("offline_text", "LobbyBonusOfflineText", 112, 16, frames=[2, 2]),
        child("bonus_text", "LobbyBonusWaitText", 112, 16, frames=[3, 3]),
        field("time_txt", 112, 48, BOX_W, 56, 44, "#ffffff", frames=[3, 3], initial="0:00:00"),
    ]})


# --- all in, arrows -------------------------------------------------------------------

AW, AH = 250, 120


def allin():
    defs = (lin("chip", ["#ff6a6a", "#c0102a", "#6a0010"]) + lin("p", ["#3a0a1a", "#12020a"]) +
            lin("rim", ["#fff1b0", "#f0b43c", "#8a5410"]))
    b = rect(2, 2, AW - 4, AH - 4, "url(#p)", 24, "url(#rim)", 4)
    for k in range(5):  # a stack of chips, left
        y = 84 - k * 11
        b += ellipse(52, y, 30, 10, "url(#chip)", "#ffe9a0", 2)
        for a in range(0, 360, 60):
            x = 52 + 26 * math.cos(math.radians(a))
            yy = y + 8 * math.sin(math.radians(a))
            b += circle(x, yy, 2.5, "#ffffff", extra="opacity='0.85'")
    b += ellipse(52, 40, 14, 4, "#ffe9a0", extra="opacity='0.6'")
    b += sparkle(86, 26, 8) + sparkle(22, 30, 5)
    return doc(AW, AH, b, defs)


m.add_svg("lobby_allin", allin())
# Each language gets the size its words fit in.
m.add_class("LobbyAllInTitle", {"width": 150, "height": 60, "hitArea": False, "languageStates": True, "frames": [
    frame(texts=[text(t, 0, 0, 150, 60, size, "#ffe36b")])
    for t, size in (("ALL IN", 28), ("ВА-БАНК", 25), ("ALLES SETZEN", 17))]})
m.add_class("LobbyAllIn", {"width": AW, "height": AH, "picture": "lobby_allin",
                           "children": [child("all_in_text", "LobbyAllInTitle", 92, 30)]})


def arrow(left):
    defs = rad("a", ["#fff1b0", "#f0b43c", "#8a5410"], 0.4, 0.35, 0.7)
    b = circle(55, 55, 50, "url(#a)", "#5a3000", 3) + circle(55, 55, 40, "#3a0a24", "#ffe9a0", 2)
    pts = [(68, 30), (68, 80), (34, 55)] if left else [(42, 30), (42, 80), (76, 55)]
    b += poly(pts, "#ffd76a", "#fff6d0", 2)
    return doc(110, 110, b, defs)


m.add_svg("lobby_arrow_left", arrow(True))
m.add_svg("lobby_arrow_right", arrow(False))
m.add_class("LobbyArrowLeft", {"width": 110, "height": 110, "picture": "lobby_arrow_left"})
m.add_class("LobbyArrowRight", {"width": 110, "height": 110, "picture": "lobby_arrow_right"})


# --- block overlay --------------------------------------------------------------------

def block_panel():
    defs = lin("p", ["#3a1a4a", "#140620"]) + lin("rim", ["#fff1b0", "#f0b43c", "#8a5410"])
    b = rect(0, 0, W, H, "#05010a", extra="opacity='0.82'")
    b += rect(152, 150, 720, 460, "url(#p)", 28, "url(#rim)", 5)
    b += circle(512, 196, 30, "#ffb03a", "#6a3a00", 3)
    b += rect(508, 178, 8, 24, "#2a1000", 3) + circle(512, 212, 4.5, "#2a1000")
    return doc(W, H, b, defs)


def link_button():
    defs = lin("b", ["#9aff6a", "#2aa83a", "#0a5a1a"])
    return doc(300, 84, rect(2, 2, 296, 80, "url(#b)", 40, "#fff6a0", 3) +
               rect(14, 8, 272, 26, "#ffffff", 13, extra="opacity='0.2'"), defs)


m.add_svg("lobby_block", block_panel())
m.add_svg("lobby_link_btn", link_button())
m.add_class("LobbyLinkBtn", {"width": 300, "height": 84, "picture": "lobby_link_btn"})
m.add_class("LobbyBlock", {
    "width": W, "height": H, "picture": "lobby_block",
    "children": [
        # The service's texts may run to 1000 and 64 characters: they wrap
        # and shrink to their boxes.
        field("message_txt", 192, 246, 640, 220, 28, "#fff4d0", multiline=True, fit="shrink"),
        child("link_btn", "LobbyLinkBtn", 362, 494),
        field("button_txt", 362, 514, 300, 44, 30, "#ffffff", multiline=True, fit="shrink"),
    ]})


# --- the page ---------------------------------------------------------------------

m.add_class("GameSelectorMc", {
    "width": W, "height": H, "hitArea": False,
    "frames": [frame([pic("lobby_hall")], [
        text("CORVANA", 0, 18, W, 50, 46, GOLD),
        text("* SLOT PALACE *", 0, 64, W, 24, 18, "#f8d8e8", bold=False)])],
    "children": [
        child("chips_text", "LobbyChipsTitle", 44, 122),
        field("balance_txt", 36, 154, 236, 60, 44, "#ffffff", align="right"),
        field("currency_txt", 278, 166, 80, 36, 28, GOLD, align="left"),
        child("buttons_frame_mc", "LobbyButtonsFrame", 40, -110, scale=1.5),
        child("button_left_mc", "LobbyArrowLeft", 48, 436),
        child("button_right_mc", "LobbyArrowRight", 866, 436),
        child("bonus_btn_mc", "LobbyBonusBtn", 670, 108),
        child("allin_mc", "LobbyAllIn", 387, 620),
        child("block_mc", "LobbyBlock", 0, 0, visible=False),
    ]})

print(m.write())
