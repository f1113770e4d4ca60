"""Game 48's free-game artwork (assets/art/book_48_bonus.json): the book that
flies in, opens and chooses the expanding symbol, then moves aside with the
symbol and its pays; the free-game messages.

The book element has the page's box and is placed at (0, 0): its frames
draw the book over the reels, and its child book_mc moves from there into the
left column, where it stays while the free games run."""

import math

from svgkit import doc, lin, rad, rect, circle, path, poly, group, star_points, sparkle, rays, text, field, child, pic, frame
import book_page as bp
from book_page import add
import vesperin_art as va
from vesperin_art import T, pal, game, GOLD, GOLD_DK, PARCHMENT
from nineline_bonus import lerp, ease_out, keys

BOOK_X, BOOK_Y, BOOK_W, BOOK_H = 418, 200, 480, 300   # the open book over the reels
PAGE_W = BOOK_W / 2
SIDE_X, SIDE_Y, SIDE_SCALE = 14, 206, 280 / 480          # the book at the side
SYMBOL_BOX = (40, 52, 160, 160)                          # the symbol on the left page (book units)
PAYS_BOX = (254, 72, 212, 176)                           # the pays text on the right page

ARRIVE = 12        # frames of the closed book flying in
OPENED = 50        # the book is fully open on this state
ASIDE = 16         # frames of the move to the side
LAST = OPENED + ASIDE
RED_BANNER = (14, 92, 280, 70)
SIDE_PANEL = (6, 168, 296, 262)                          # behind the book at the side


def spread_body(glow):
    """The open book: two parchment pages on the golden cover, a glow over them."""
    defs = (lin("cv", ["#fff2a8", "#e0a020", "#8a4a10"]) + lin("pl", PARCHMENT, x2=1, y2=0) +
            lin("pr", list(reversed(PARCHMENT)), x2=1, y2=0) +
            rad("gl", [(0, "#fffbe0", 0.9 * glow), (1, "#fffbe0", 0)]))
    w, h = BOOK_W, BOOK_H
    body = (rect(4, 10, w - 8, h - 12, "#000000", 14, extra="opacity='0.4'") +
            rect(0, 4, w, h - 8, "url(#cv)", 14, GOLD_DK, 3) +
            path(f"M14,16 Q{w / 4},4 {w / 2},18 L{w / 2},{h - 14} Q{w / 4},{h - 28} 14,{h - 16} Z", "url(#pl)", "#a07838", 1.5) +
            path(f"M{w - 14},16 Q{w * 3 / 4},4 {w / 2},18 L{w / 2},{h - 14} Q{w * 3 / 4},{h - 28} {w - 14},{h - 16} Z",
                 "url(#pr)", "#a07838", 1.5) +
            path(f"M{w / 2},18 L{w / 2},{h - 14}", "none", "#8a6a30", 2) +
            "".join(path(f"M{26 + i * 3},{h - 20 + i * 2} Q{w / 4},{h - 32 + i * 2} {w / 2 - 4},{h - 18 + i * 2}",
                         "none", "#c8a868", 1) for i in range(3)))
    if glow:
        body += circle(w / 2, h / 2, w * 0.45, "url(#gl)")
    return body, defs


def spread_key(m, glow):
    key = f"vesperin_book_spread_{glow:.2f}"
    if key not in m.svg:
        body, defs = spread_body(glow)
        m.add_svg(key, doc(BOOK_W, BOOK_H, body, defs))
    return key


COVER_DEFS = (lin("cv", ["#fff2a8", "#e0a020", "#8a4a10"]) + lin("in", PARCHMENT) +
              rad("halo", [(0, "#fff6c0", 0.9), (1, "#fff6c0", 0)]))


def right_page():
    """The right half of the open book: the cover's back edge and its page."""
    w, h = BOOK_W, BOOK_H
    return (rect(w / 2, 4, w / 2, h - 8, "url(#cv)", 14, GOLD_DK, 3) +
            path(f"M{w - 14},16 Q{w * 3 / 4},4 {w / 2},18 L{w / 2},{h - 14} Q{w * 3 / 4},{h - 28} {w - 14},{h - 16} Z",
                 "url(#in)", "#a07838", 1.5))


def cover(edge, rise, front):
    """The cover from the spine to `edge`: its golden front with a tooled
    border, corner studs and the rune star (front), or its inside, a page with
    a gold border. Drawn in the cover's own frame, so it reads as a book at
    every angle."""
    w, h = BOOK_W, BOOK_H
    sx = w / 2

    def at(u, v):
        """Screen point of (u, v) on the cover: u from the spine (0) to the
        edge (1), v from the top (0) to the bottom (1)."""
        top, bottom = 4 - rise * u, h - 4 + rise * u
        return sx + (edge - sx) * u, top + (bottom - top) * v

    def quad(u0, v0, u1, v1):
        pts = [at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)]
        return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"

    body = path(quad(0, 0, 1, 1), "url(#cv)", GOLD_DK, 2.5)
    k = (edge - sx) / PAGE_W          # -1 .. 1: the cover's width on screen
    if front and k > 0.12:
        body += path(quad(0, 0, 0.1, 1), "#8a4a10", extra="opacity='0.45'")
        body += path(quad(0.16, 0.07, 0.93, 0.93), "none", "#8a5a10", 2.5)
        body += path(quad(0.2, 0.11, 0.89, 0.89), "none", "#fff6c0", 1.5, "opacity='0.8'")
        for u, v in ((0.2, 0.11), (0.89, 0.11), (0.2, 0.89), (0.89, 0.89)):
            x, y = at(u, v)
            body += circle(round(x, 1), round(y, 1), 5, "#fff6c0", GOLD_DK, 1.5)
        cx, cy = at(0.545, 0.5)
        body += group(poly(star_points(0, 0, 40, 17, 8), "#fff6c0", GOLD_DK, 2) + circle(0, 0, 11, "#ff5a8a", "#6a0a2a", 2),
                      f"translate({cx:.1f},{cy:.1f}) scale({k * 0.9:.3f},0.9)")
    elif not front and k < -0.12:
        body += path(quad(0.02, 0.05, 0.96, 0.95), "url(#in)", "#a07838", 1.5)
    return body


def page_block():
    """The edges of the pages under the closed cover, to its right and below."""
    w, h = BOOK_W, BOOK_H
    body = rect(w / 2 + 6, 10, w / 2 - 8, h - 14, "url(#in)", 10, "#a07838", 1.5)
    body += "".join(path(f"M{w - 5 - 2 * i},{24} L{w - 5 - 2 * i},{h - 18}", "none", "#c8a868", 1) for i in range(3))
    return body


def cover_body(angle, lift):
    """The book seen from above while its cover swings open by `angle` (0
    closed over the right page, pi open to the left), light rising from the
    page it uncovers."""
    w, h = BOOK_W, BOOK_H
    edge = w / 2 + PAGE_W * math.cos(angle)
    rise = 22 * math.sin(angle)
    body = (circle(w * 0.75, h / 2, 200 * lift, "url(#halo)") + right_page() +
            cover(edge, rise, angle <= math.pi / 2))
    for i, (x, y0) in enumerate(((300, 240), (360, 200), (420, 250), (330, 120))):
        y = y0 - 160 * lift + 20 * i
        if 10 < y < h - 10:
            body += sparkle(x, y, 6 + 6 * lift, "#fffbe0", 0.9)
    return body, COVER_DEFS


def closed_body(scale, spin):
    """The closed golden book flying in over the right half of its place,
    small and turning light at first."""
    w, h = BOOK_W, BOOK_H
    cx, cy = w * 0.75, h / 2
    inner = page_block() + cover(w - 10, 0, True)
    body = (circle(cx, cy, 220 * scale, "url(#halo)") +
            rays(cx, cy, 30 * scale, 260 * scale, 16, "#fff6c0", 6, rot=spin, extra="opacity='0.35'") +
            group(inner, f"translate({cx * (1 - scale):.1f},{cy * (1 - scale):.1f}) scale({scale:.3f})"))
    return body, COVER_DEFS


def burst_body(t):
    """Light pouring out of the opened book."""
    w, h = BOOK_W, BOOK_H
    return (rays(w / 2, h / 2, 40, 200 + 200 * t, 20, "#fff6c0", 5, rot=10 * t, extra=f"opacity='{0.5 * (1 - t):.2f}'") +
            "".join(sparkle(w / 2 + 180 * math.cos(a) * t, h / 2 - 130 * math.sin(a) * t, 12 * (1 - t) + 4)
                    for a in (0.4, 1.2, 1.9, 2.7)))


VEIL = (bp.FRAME_X + 8, bp.GRID_Y - 8, bp.FRAME_W - 16, bp.GRID_H + 16)


def veil(m, opacity):
    """A dark veil over the reels, so the book stands out while it opens."""
    x, y, w, h = VEIL
    key = f"vesperin_book_veil_{opacity:.2f}"
    if key not in m.svg:
        m.add_svg(key, doc(w, h, rect(0, 0, w, h, "#05030c", 16, extra=f"opacity='{opacity:.2f}'")))
    return pic(key, x, y, w, h)


def book_frame(m, key, body, defs=""):
    return frame([veil(m, 0.6), pic(m.add_svg(key, doc(BOOK_W, BOOK_H, body, defs)), BOOK_X, BOOK_Y, BOOK_W, BOOK_H)])


def still_page(m):
    """The parchment the book's symbols stand on."""
    w, h = SYMBOL_BOX[2], SYMBOL_BOX[3]
    key = "vesperin_book_page_still"
    if key not in m.svg:
        m.add_svg(key, doc(w, h, rect(0, 0, w, h, "url(#pg)", 6), lin("pg", PARCHMENT)))
    return key


def turning_page_doc(turn):
    """A page turning over the symbol: its shadow at one of three places
    (turn 0, 1, 2), so that the flips run from right to left."""
    w, h = SYMBOL_BOX[2], SYMBOL_BOX[3]
    x = [w * 0.85, w * 0.55, w * 0.2][turn]
    body = (path(f"M{x},0 Q{x + 22},{h / 2} {x},{h} L{w},{h} L{w},0 Z", "#fff6dc", extra="opacity='0.55'") +
            path(f"M{x},0 Q{x + 22},{h / 2} {x},{h}", "none", "#a07838", 2, "opacity='0.7'"))
    return doc(w, h, body)


def page_class(m):
    """bonus_sym_mc of the book: the flipping page, state 1 + s for symbol s
    (0 to 8); it loops while the symbols flip."""
    w, h = SYMBOL_BOX[2], SYMBOL_BOX[3]
    frames = []
    for s in range(9):
        turn = m.add_svg(f"vesperin_book_turn_{s % 3}", turning_page_doc(s % 3))
        frames.append(frame([pic(still_page(m)), pic(va.symbol_name(s), 14, 14, w - 28, h - 28), pic(turn)]))
    return add(m, "VesperinBookPage", w, h, frames, loop=True)


def side_symbol_class(m):
    """book_mc/bonus_sym_mc: the chosen symbol on the left page, state 1 + 3 s
    for symbol s (0 to 9); the two states after each show it lit brighter."""
    w, h = SYMBOL_BOX[2], SYMBOL_BOX[3]
    page = still_page(m)
    frames = []
    for s in range(10):
        for lit in range(3):
            pics = [pic(page)]
            if lit:
                glow = m.add_svg(f"vesperin_book_symbol_glow_{lit}", doc(w, h, (
                    rect(3, 3, w - 6, h - 6, "none", 8, pal["expand_glow"], 4 + 2 * lit) +
                    rays(w / 2, h / 2, 20, w * 0.7, 12, "#fff6c0", 6, extra=f"opacity='{0.15 * lit:.2f}'"))))
                pics.append(pic(glow))
            pics.append(pic(va.symbol_name(s), 14, 14, w - 28, h - 28))
            frames.append(frame(pics))
    return add(m, "VesperinBookSymbol", w, h, frames)


def side_book_class(m, symbol_cls):
    """book_mc: the open book with the chosen symbol and its pays per line."""
    sx, sy, sw, sh = SYMBOL_BOX
    px, py, pw, ph = PAYS_BOX
    spread = spread_key(m, 0.35)
    # the caption stays on the right page, clear of the book's edge and fold
    texts = [text(T["pays_per_line"], px, 34, pw, 26, 20, "#6a2a08")]
    kids = [child("bonus_sym_mc", symbol_cls, sx, sy),
            field("book_txt", px, py, pw, ph, 26, "#3a1000", "center", multiline=True,
                  initial="5 - 5000\n4 - 1000\n3 - 100\n2 - 10")]
    return add(m, "VesperinSideBook", BOOK_W, BOOK_H, [frame([pic(spread)], texts)], children=kids)


def book_class(m):
    """bonus_book_mc: state 1 the closed book; it plays to state 50 while it
    flies in and opens; from state 51 book_mc moves to the side, where the
    last state leaves it."""
    frames = []
    for i in range(ARRIVE):
        t = ease_out(i / (ARRIVE - 1))
        body, defs = closed_body(lerp(0.3, 1.0, t), i * 9)
        frames.append(book_frame(m, f"vesperin_book_arrive_{i}", body, defs))
    opening = OPENED - ARRIVE - 6
    for i in range(opening):
        a = math.pi * (i + 1) / opening
        body, defs = cover_body(a, (i + 1) / opening)
        frames.append(book_frame(m, f"vesperin_book_open_{i}", body, defs))
    for i in range(6):
        t = (i + 1) / 6
        frames.append(frame([veil(m, 0.6), pic(spread_key(m, 1.0 - 0.65 * t), BOOK_X, BOOK_Y, BOOK_W, BOOK_H),
                             pic(m.add_svg(f"vesperin_book_burst_{i}", doc(BOOK_W, BOOK_H, burst_body(t))),
                                 BOOK_X, BOOK_Y, BOOK_W, BOOK_H)],
                            [text(T["book_chooses"], BOOK_X + PAYS_BOX[0] - 6, BOOK_Y + 110, PAYS_BOX[2] + 12, 60, 20,
                                  "#6a2a08")] if i == 5 else []))
    assert len(frames) == OPENED
    for i in range(ASIDE - 1):
        frames.append(frame([veil(m, 0.6 * (1 - (i + 1) / ASIDE))]))
    px, py, pw, ph = SIDE_PANEL
    panel = m.add_svg("vesperin_side_panel", doc(pw, ph, (
        rect(2, 4, pw - 4, ph - 4, "#000000", 18, extra="opacity='0.45'") +
        rect(2, 2, pw - 4, ph - 6, "#0c0f33", 18, "#b8a0ff", 2.5, "opacity='0.92'") +
        rect(8, 8, pw - 16, ph - 18, "none", 14, "#e2d6ff", 1, "opacity='0.5'"))))
    frames.append(frame([pic(panel, px, py, pw, ph)], [
        text(T["expanding"], px, py + 10, pw, 24, 19, pal["caption"]),
        text(T["expanding_hint"], px, SIDE_Y + BOOK_H * SIDE_SCALE + 10, pw, 18, 13, pal["hint"], bold=False)]))
    motion = []
    for f in range(OPENED + 1, LAST + 1):
        t = (f - OPENED - 1) / (ASIDE - 1)
        e = 0.5 - 0.5 * math.cos(math.pi * t)
        motion.append((f, lerp(BOOK_X, SIDE_X, e), lerp(BOOK_Y, SIDE_Y, e), lerp(1.0, SIDE_SCALE, e)))
    side = side_book_class(m, side_symbol_class(m))
    kids = [child("bonus_sym_mc", page_class(m), BOOK_X + SYMBOL_BOX[0], BOOK_Y + SYMBOL_BOX[1], frames=[OPENED, OPENED]),
            child("book_mc", side, BOOK_X, BOOK_Y, frames=[OPENED + 1, LAST], motion=keys(motion))]
    return add(m, "VesperinBonusBook", bp.SCREEN_W, bp.SCREEN_H, frames, children=kids)


def red_message(m):
    """red_bonus_message_mc: the red banner over the left column while free games run."""
    x, y, w, h = RED_BANNER
    defs = lin("r", ["#ff5a5a", "#b01020", "#6a0010"]) + lin("s", [(0, "#ffffff", 0.4), (1, "#ffffff", 0)])
    body = (poly([(0, 10), (18, h / 2 + 4), (0, h - 2), (30, h - 2), (30, 10)], "#7a0a14") +
            poly([(w, 10), (w - 18, h / 2 + 4), (w, h - 2), (w - 30, h - 2), (w - 30, 10)], "#7a0a14") +
            rect(18, 2, w - 36, h - 12, "url(#r)", 10, GOLD, 3) + rect(26, 6, w - 52, (h - 20) * 0.45, "url(#s)", 6) +
            poly(star_points(34, h / 2 - 4, 9, 4), GOLD) + poly(star_points(w - 34, h / 2 - 4, 9, 4), GOLD))
    key = m.add_svg("vesperin_red_banner", doc(w, h, body, defs))
    cls = add(m, "VesperinRedBonusMessage", w, h, [frame([pic(key)], [text(T["free_games"], 46, 17, w - 92, 32, 24, "#ffffff")])])
    return child("red_bonus_message_mc", cls, x, y, visible=False)


def main_message(m):
    """main_bonus_message_mc; its state 1 stands over the top of the frame,
    above the book that opens over the reels."""
    colours = ("#3a2a8a", "#0a0628")
    top = bp.bonus_plate(m, "vesperin_bonus_plate_top", 500, 116, colours)
    big = bp.bonus_plate(m, "vesperin_bonus_plate_big", *bp.BONUS_PLATE[2:], colours)
    tx, ty = 408, 78
    # the texts keep clear of the plate's corner sparkles (top left, bottom right)
    first = frame([pic(top, tx, ty, 500, 116)], [text(T["free_won"], tx + 30, ty + 14, 440, 52, 44, pal["title"]),
                                                  text(T["free_won_sub"], tx + 40, ty + 68, 420, 22, 15, pal["hint"])])
    return bp.main_bonus_message(m, game, T, pal, big, first)


def build(m):
    """The free-game classes; returns the page children they give (in stacking order)."""
    book = book_class(m)
    return [red_message(m), child("bonus_book_mc", book, 0, 0, visible=False), main_message(m)]
