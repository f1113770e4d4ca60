"""The page, message, pay-table, rules and gamble artwork both book games share
in layout; each game's theme supplies its colours, pictures and texts.

Coordinates: the host places a book page at (0, 0) of its 1024 x 768 game
screen, so page coordinates are screen coordinates and the page, its info
pages and its gamble all have the screen's box. The reel grid's top-left
corner is GRID; the frame around it reaches 120 units above and below the
grid, so it hides the symbol waiting above a reel and the one leaving below."""

from svgkit import doc, lin, rad, rect, circle, polyline, group, sparkle, rays, text, field, child, pic, frame
from cardkit import RED, BLACK, suit_shape
from nineline_symbols import tile_doc
from housestyle import ThemeBuilder, panel_svg, auto_frames, AUTO_SIZE
from reel_grid import GRID_W, GRID_H, LINE_COLOURS
import book_common

SCREEN_W, SCREEN_H = 1024, 768
GRID_X, GRID_Y = 380, 196
BAND = 120                                  # frame above and below the grid
SIDE = 72                                   # frame left and right of the grid (the labels sit on it)
FRAME_X, FRAME_W = GRID_X - SIDE, GRID_W + 2 * SIDE      # 308, 700
TOP_Y, BOTTOM_Y = GRID_Y - BAND, GRID_Y + GRID_H         # 76, 496
FRAME_H = GRID_H + 2 * BAND                              # 540
HOLE = (SIDE, BAND, GRID_W, GRID_H)                      # the reel window in frame coordinates

WIN_FIELD = (418, 96, 480, 80)              # the win plate in the top band
MESSAGE = (398, 506, 520, 52)               # the message bar in the bottom band
ACTION = (398, 564, 520, 42)                # the win-action bar below it
TITLE = (448, 4, 420, 68)
BAR_Y, BAR_H = 636, 104                     # the boxes of credits and bets
# TOTAL BET and DENOM get the room their German and Russian words need at the
# captions' full size; LINES holds one digit; the autoplay badge stands right of them.
BAR = (("credits", 18, 236), ("bet_per_line", 266, 166), ("lines", 444, 104),
       ("total_bet", 560, 190), ("denomination", 762, 130))
AUTO = (900, 653)
LEFT_COLUMN = (14, 84, 280, 520)            # room left of the frame: decor, the bonus side pieces

SLOT = 100
GOLD, GOLD_DK = "#ffd76a", "#8a5a10"
# Colours both book themes share; a theme's palette adds its own to these.
BASE_PAL = {
    "caption": GOLD, "value": "#ffffff", "title": "#ffe9a0", "rim_hi": "#fff1b0", "panel_line": GOLD,
    "win_glow": GOLD, "expand_glow": "#ffe27a",
    "gamble_red": ("#ff6b78", "#a0101e"), "gamble_black": ("#5a5a74", "#101018"),
}
BONUS_PLATE = (378, 218, 560, 250)          # the free games' big messages, over the reels
CARD_W, CARD_H = 180, 260
ICON_W, ICON_H = 60, 84
# Card value v (0, 1 red; 2, 3 black) shows this suit of cardkit (0 clubs, 1 diamonds, 2 hearts, 3 spades).
VALUE_SUIT = [2, 1, 0, 3]


def add(m, name, w, h, frames, hit=False, **kw):
    """A class; artwork takes no touches unless asked to."""
    d = {"width": w, "height": h, "hitArea": hit, "frames": frames}
    d.update(kw)
    return m.add_class(name, d)


def layer(name, x=0, y=0):
    """An empty container (the shared class KorvelLayer)."""
    return child(name, "KorvelLayer", x, y)


def label_frames(names):
    """Labels for the given (name, first frame, loop) triples."""
    return [{"name": n, "frame": f, "loop": lp} for n, f, lp in names]


def frame_plates(top, bottom, rim):
    """The plates of the win field, the message bar and the win-action bar, in
    the coordinates of the frame round the reels (which draws them)."""
    body = ""
    for x, y, w, h in (WIN_FIELD, MESSAGE, ACTION):
        x, y = x - FRAME_X, y - TOP_Y
        body += (rect(x, y + 2, w, h, "#000000", 14, extra="opacity='0.45'") +
                 rect(x, y, w, h, bottom, 14, rim, 2.5) +
                 rect(x + 4, y + 4, w - 8, h * 0.42, top, 10, extra="opacity='0.8'"))
    return body


def symbol_picture(m, key, draw, tile, rim, stars, burst=None):
    """A symbol's picture (made once under `key`): the tile (top and bottom
    colour, rim, value stars) with the body `draw()` gives; the best symbols
    and the special ones get a wider rim."""
    if key not in m.svg:
        body, defs = draw()
        rim_width = 4 if stars >= 5 or burst else 3
        m.add_svg(key, tile_doc(tile[0], tile[1], rim, stars, body, defs, burst, rim_width))
    return key


def bonus_plate(m, key, w, h, colours, rim=GOLD):
    """A plate of the free games' messages: a gold rim round the theme's colours."""
    defs = (lin("p", list(colours)) + lin("r", ["#fff1b0", rim, GOLD_DK]) +
            lin("s", [(0, "#ffffff", 0.3), (1, "#ffffff", 0)]))
    body = (rect(2, 6, w - 4, h - 6, "#000000", 22, extra="opacity='0.45'") +
            rect(2, 2, w - 4, h - 8, "url(#r)", 22) + rect(8, 8, w - 16, h - 20, "url(#p)", 16) +
            rect(8, 8, w - 16, (h - 20) * 0.4, "url(#s)", 16) +
            sparkle(26, 22, 12) + sparkle(w - 28, h - 32, 10))
    return m.add_svg(key, doc(w, h, body, defs))


def main_bonus_message(m, game, texts, pal, big_plate, first):
    """main_bonus_message_mc: its message_mc shows 1 free games won (the frame
    `first`, the theme's own), 2 the bonus total at the end, 3 more free games
    won, both on the big plate over the reels."""
    bx, by, bw, bh = BONUS_PLATE
    plate = pic(big_plate, bx, by, bw, bh)
    frames = [
        first,
        frame([plate], [text(texts["free_over"], bx, by + 24, bw, 44, 36, pal["title"]),
                        text(texts["free_total"], bx, by + 82, bw, 28, 22, pal["caption"])]),
        frame([plate], [text(texts["free_more"], bx, by + 60, bw, 60, 52, pal["title"]),
                        text(texts["free_more_sub"], bx, by + 140, bw, 26, 20, pal["hint"])]),
    ]
    inner = add(m, f"{game}BonusMessageText", SCREEN_W, SCREEN_H, frames,
                children=[field("win_txt", bx + 20, by + 120, bw - 40, 72, 60, "#ffffff", frames=[2, 2], initial="0")])
    cls = add(m, f"{game}MainBonusMessage", SCREEN_W, SCREEN_H, 1, children=[child("message_mc", inner)])
    return child("main_bonus_message_mc", cls, 0, 0, visible=False)


def card_face(v, w, h, big):
    """The face of a gamble card of value v: its suit large in the middle."""
    suit, colour = VALUE_SUIT[v], RED if v < 2 else BLACK
    defs = lin("f", ["#ffffff", "#f1ead8"])
    body = (rect(2, 2, w - 4, h - 4, "url(#f)", w * 0.08, "#9a927c", 2) +
            rect(w * 0.05, w * 0.05, w * 0.9, h - w * 0.1, "none", w * 0.06, "#d9d2bd", 1) +
            suit_shape(suit, w / 2, h / 2, w * (0.5 if big else 0.55), colour))
    if big:
        body += (suit_shape(suit, 22, 26, 22, colour) +
                 group(suit_shape(suit, 22, 26, 22, colour), f"rotate(180 {w / 2} {h / 2})") +
                 rays(w / 2, h / 2, w * 0.33, w * 0.42, 24, colour, 4, extra="opacity='0.25'"))
    return doc(w, h, body, defs)


class BookPageBuilder(ThemeBuilder):
    """Builds the shared classes of one book game into its manifest."""

    def __init__(self, m, theme):
        super().__init__(m, theme)
        self.T = theme.T

    # --- symbols ---------------------------------------------------------------
    def slot_anim(self):
        """The symbols' inner animation: nothing at rest, "f1" the win highlight,
        "f2" dimmed, "f3" marked, "f4" expanded. f1, f3 and f4 loop."""
        pal = self.pal
        frames = [frame()]
        for i in range(8):
            glow = 0.55 + 0.45 * abs(4 - i) / 4
            body = (rect(2, 2, 96, 96, "none", 16, pal["win_glow"], 7, f"opacity='{glow:.2f}'") +
                    rect(6, 6, 88, 88, "none", 13, "#ffffff", 2, f"opacity='{glow:.2f}'") +
                    sparkle(14 + 9 * i, 10, 7) + sparkle(88 - 9 * i, 90, 6))
            frames.append(frame([pic(self.m.add_svg(self.svg_key(f"slot_win_{i}"), doc(SLOT, SLOT, body)))]))
        dim = rect(0, 0, SLOT, SLOT, "#05030c", 16, extra="opacity='0.62'")
        frames.append(frame([pic(self.m.add_svg(self.svg_key("slot_dim"), doc(SLOT, SLOT, dim)))]))
        for i in range(8):
            a = i * 45
            pulse = 0.5 + 0.5 * abs(4 - i) / 4
            body = (rect(1, 1, 98, 98, "none", 17, pal["mark_glow"], 9, f"opacity='{0.35 + 0.4 * pulse:.2f}'") +
                    rect(4, 4, 92, 92, "none", 14, pal["mark_rim"], 3) +
                    group(sparkle(50, 8, 8, pal["mark_rim"]), f"rotate({a} 50 50)") +
                    group(sparkle(50, 8, 6, "#ffffff"), f"rotate({a + 180} 50 50)"))
            frames.append(frame([pic(self.m.add_svg(self.svg_key(f"slot_mark_{i}"), doc(SLOT, SLOT, body)))]))
        for i in range(8):
            pulse = 0.5 + 0.5 * abs(4 - i) / 4
            defs = rad("x", [(0, "#ffffff", 0), (0.7, pal["expand_glow"], 0), (1, pal["expand_glow"], 0.55)])
            body = (rect(0, 0, SLOT, SLOT, "url(#x)", 16) +
                    rect(1, 1, 98, 98, "none", 17, pal["expand_glow"], 8, f"opacity='{0.5 + 0.5 * pulse:.2f}'") +
                    rect(5, 5, 90, 90, "none", 13, "#ffffff", 2.5) +
                    sparkle(12, 12, 6 + 4 * pulse) + sparkle(88, 12, 10 - 4 * pulse) +
                    sparkle(88, 88, 6 + 4 * pulse) + sparkle(12, 88, 10 - 4 * pulse))
            frames.append(frame([pic(self.m.add_svg(self.svg_key(f"slot_expand_{i}"), doc(SLOT, SLOT, body, defs)))]))
        labels = label_frames([("f1", 2, True), ("f2", 10, False), ("f3", 11, True), ("f4", 19, True)])
        return add(self.m, f"{self.g}SlotAnim", SLOT, SLOT, frames, labels=labels)

    def slot(self, symbol_frames):
        """<G>Slot: state s + 1 shows symbol s; the first child is the inner animation."""
        anim = self.slot_anim()
        return add(self.m, f"{self.g}Slot", SLOT, SLOT, symbol_frames, children=[child("anim_mc", anim)])

    # --- reels, frame and spin area ----------------------------------------------
    def reels(self):
        pal = self.pal
        defs = (lin("c", [pal["reel_top"], pal["reel_mid"], pal["reel_top"]]) +
                lin("d", [(0, "#000000", 0.4), (0.1, "#000000", 0), (0.9, "#000000", 0), (1, "#000000", 0.4)],
                    x2=1, y2=0))
        cols = "".join(rect(c * 114, 0, SLOT, GRID_H, "url(#c)") + rect(c * 114, 0, SLOT, GRID_H, "url(#d)")
                       for c in range(5))
        back = self.m.add_svg(self.svg_key("reels_back"), doc(GRID_W, GRID_H, cols, defs))
        cls = add(self.m, f"{self.g}Reels", GRID_W, GRID_H, [frame([pic(back)])],
                  children=[layer("slots_layer")])
        return child("slots_mc", cls, GRID_X, GRID_Y)

    def spin_area(self):
        cls = add(self.m, f"{self.g}SpinArea", GRID_W, GRID_H, 1, hit=True)
        return child("spin_area_mc", cls, GRID_X, GRID_Y)

    # --- texts of the page --------------------------------------------------------
    def message(self):
        """message_mc: the eight states of the message bar."""
        x, y, w, h = MESSAGE
        T, pal = self.T, self.pal
        cap, hint = pal["caption"], pal["hint"]

        def two(main, sub, width=w, size=20):
            return [text(main, 8, 4, width - 16, 26, size, cap), text(sub, 8, 31, width - 16, 18, 13, hint, bold=False)]

        free = self.free_games_message()
        frames = [
            frame(),
            frame(texts=two(T["msg_spin"], T["msg_spin_hint"])),
            frame(texts=two(T["msg_no_credits"], T["msg_no_credits_hint"])),
            frame(texts=two(T["msg_take"], T["msg_take_hint"], w - 110) +
                  [text(T["msg_take_steps"], w - 112, 3, 104, 18, 13, hint, bold=False)]),
            frame(texts=two(T["msg_after_gamble"], T["msg_after_gamble_hint"])),
            frame(texts=two(T["msg_after_free"], T["msg_after_free_hint"])),
            frame(),
            frame(texts=two(T["msg_colour"], T["msg_colour_hint"])),
        ]
        kids = [field("message_txt", 8, 8, w - 16, 36, 24, pal["value"], frames=[1, 1]),
                field("multi_txt", w - 112, 19, 104, 30, 26, pal["value"], frames=[4, 4], initial="5"),
                child("message_mc", free, 0, 0, frames=[7, 7])]
        cls = add(self.m, f"{self.g}Message", w, h, frames, children=kids)
        return child("message_mc", cls, x, y)

    def free_games_message(self):
        """message_mc of message state 7: state 1 the award, "f1" the blinking
        call to press a button (loops)."""
        _, _, w, _ = MESSAGE
        T, pal = self.T, self.pal
        frames = [frame(texts=[text(T["msg_free_won"], 8, 3, w - 16, 28, 22, pal["title"]),
                               text(T["msg_free_won_hint"], 8, 31, w - 16, 18, 13, pal["hint"], bold=False)])]
        for i in range(20):
            colour = pal["title"] if i < 12 else pal["caption_dim"]
            frames.append(frame(texts=[text(T["msg_free_press"], 8, 13, w - 16, 26, 18, colour)]))
        return add(self.m, f"{self.g}FreeGamesMessage", w, MESSAGE[3], frames,
                   labels=label_frames([("f1", 2, True)]))

    def win_fields(self):
        pal = self.pal
        x, y, w, h = WIN_FIELD
        ax, ay, aw, ah = ACTION
        return [field("win_txt", x + 10, y + 20, w - 20, 40, 30, pal["value"]),
                field("win_action_type_txt", ax + 14, ay + 9, 240, 26, 20, pal["caption"], "left"),
                field("win_action_paid_txt", ax + 254, ay + 6, aw - 268, 32, 26, pal["value"], "right")]

    def bar(self):
        """The boxes under the reels: pictures and captions for the page's own
        frame, and the fields and elements that stand on them."""
        pal, T = self.pal, self.T
        pics, texts, kids = [], [], []
        for name, x, w in BAR:
            key = panel_svg(self.m, self.svg_key(f"bar_box_{w}"), w, BAR_H, pal, rx=14)
            pics.append(pic(key, x, BAR_Y, w, BAR_H))
            if name not in ("credits", "denomination"):
                texts.append(text(T[name], x, BAR_Y + 12, w, 22, 16, pal["caption"]))
        by = BAR_Y + 40
        fields = {"credits": ("credits_txt", "0", 36), "bet_per_line": ("bet_line_txt", "1", 34),
                  "lines": ("lines_bet_txt", "9", 34), "total_bet": ("total_bet_txt", "9", 34)}
        for name, x, w in BAR:
            if name in fields:
                n, initial, size = fields[name]
                kids.append(field(n, x + 8, by, w - 16, 48, size, pal["value"], initial=initial))
        _, cx, cw = BAR[0]
        kids.append(child("currency_mc", self.currency(cw), cx, BAR_Y + 12))
        _, dx, dw = BAR[-1]
        kids.append(child("denomination_btn", self.denomination_button(dw), dx, BAR_Y))
        kids.append(field("denomination_txt", dx + 8, by, dw - 16, 48, 34, pal["value"], initial="1"))
        return pics, texts, kids

    def currency(self, w):
        """currency_mc: the caption of the credits box; state 1 (currencyId 0) CREDITS."""
        return add(self.m, f"{self.g}Currency", w, 22,
                   [frame(texts=[text(self.T["credits"], 0, 0, w, 22, 16, self.pal["caption"])])])

    def denomination_button(self, w):
        """denomination_btn: the whole denomination box takes the touch."""
        return add(self.m, f"{self.g}DenominationButton", w, BAR_H,
                   [frame(texts=[text(self.T["denomination"], 0, 12, w, 22, 16, self.pal["caption"])])], hit=True)

    def auto_indicator(self):
        frames = auto_frames(self.m, self.svg_key("auto"), self.pal, self.T["auto"])
        cls = add(self.m, f"{self.g}Auto", AUTO_SIZE, AUTO_SIZE, frames, loop=True)
        return child("auto_mc", cls, *AUTO, autoPlay=True, visible=False)

    # --- the page -------------------------------------------------------------------
    def page(self, background_cls, bonus_children):
        """<G>Game, the page's root element. bonus_children come between the
        texts and the autoplay badge: the free games' messages and pieces."""
        pal, t = self.pal, self.t
        bar_pics, bar_texts, bar_kids = self.bar()
        tx, ty, tw, th = TITLE
        texts = [text(self.T["title"], tx, ty + 4, tw, 48, 44, pal["title"]),
                 text(self.T["subtitle"], tx, ty + 48, tw, 18, 14, pal["hint"])] + bar_texts
        page_frame = frame([pic(t.backdrop(self.m), 0, 0, SCREEN_W, SCREEN_H)] + bar_pics, texts)
        kids = [self.reels(),
                child("background_mc", background_cls, 0, 0),
                layer("lines_win_mc", GRID_X, GRID_Y),
                layer("lines_bet_mc", GRID_X, GRID_Y),
                self.spin_area()]
        kids += self.win_fields() + [self.message()] + bar_kids + bonus_children
        kids += [self.auto_indicator(), layer("pay_table_layer_mc"), layer("gamble_layer_mc")]
        add(self.m, f"{self.g}Game", SCREEN_W, SCREEN_H, [page_frame], children=kids)

    # --- overlays ---------------------------------------------------------------------
    def overlay(self, name, pictures, texts, children):
        """A full-screen overlay (pay table, rules, gamble): opaque, and its box
        takes the touches so nothing reaches the reels below."""
        screen = self.t.screen(self.m)
        pics = [pic(screen, 0, 0, SCREEN_W, SCREEN_H)] + list(pictures)
        return add(self.m, name, SCREEN_W, SCREEN_H, [frame(pics, texts)], hit=True, children=children)

    def heading(self, title, sub):
        pal = self.pal
        return [text(f"{self.T['title']}  ·  {title}", 0, 18, SCREEN_W, 44, 36, pal["title"]),
                text(sub, 0, 62, SCREEN_W, 22, 16, pal["hint"], bold=False)]

    def pay_rows(self, x, y, symbol, counts, values, value_w, double, row_h=25, size=18):
        """The rows "5 ×  amount" of one symbol from (x, y) down, with the fields
        slot_<s>_<c>_txt (and slot_<s>_<c>_double_txt beside them)."""
        pal = self.pal
        texts, fields = [], []
        for i, c in enumerate(sorted(counts, reverse=True)):
            ry = y + i * row_h
            texts.append(text(f"{c} {self.T['times']}", x, ry + 1, 30, size + 4, size - 2, pal["caption"], "left"))
            fields.append(field(f"slot_{symbol}_{c}_txt", x + 30, ry, value_w, size + 4, size, pal["value"], "right",
                                initial=str(values[c - 1])))
            if double:
                fields.append(field(f"slot_{symbol}_{c}_double_txt", x + 36 + value_w, ry, value_w, size + 4, size,
                                    pal["value"], "right", initial=str(values[c - 1] * 2)))
        return texts, fields

    def pay_card_stacked(self, x, y, w, h, symbol, sym_key, counts, values, name, note=None, pic_size=76):
        """A pay-table box with the symbol on top, its name and its rows below."""
        pal = self.pal
        box = panel_svg(self.m, self.svg_key(f"pay_card_{w}_{h}"), w, h, pal, rx=14)
        pics = [pic(box, x, y, w, h), pic(sym_key, x + (w - pic_size) / 2, y + 10, pic_size, pic_size)]
        texts = [text(name, x + 6, y + pic_size + 14, w - 12, 20, 15, pal["caption"])]
        rows_y = y + pic_size + 40
        t, fields = self.pay_rows(x + 14, rows_y, symbol, counts, values, w - 58, False)
        texts += t
        if note:
            texts.append(text(note, x + 4, rows_y + len(counts) * 25 + 4, w - 8, 18, 12, pal["hint"], bold=False))
        return pics, texts, fields

    def pay_card_beside(self, x, y, w, h, symbol, sym_key, counts, values, name, value_w, double, note=None,
                        pic_size=64):
        """A wide pay-table box: the symbol and its name on the left, the rows
        (with the pays with a wild beside them) on the right."""
        pal = self.pal
        box = panel_svg(self.m, self.svg_key(f"pay_card_{w}_{h}"), w, h, pal, rx=12)
        # the rows take the right part; the symbol and its name (one or two
        # lines, 12 px at 1280x720) the column left of them, inside the inner border
        rx = x + w - 14 - (36 + 2 * value_w if double else 30 + value_w)
        left = x + 12
        column = min(rx - 4, x + 118) - left
        pics = [pic(box, x, y, w, h), pic(sym_key, left + (column - pic_size) / 2, y + 8, pic_size, pic_size)]
        texts = [text(name, left, y + pic_size + 12, column, 32, 13, pal["caption"], bold=False)]
        if double:
            texts += [text(self.T["pays_plain"], rx + 30, y + 6, value_w, 16, 12, pal["hint"], "right", False),
                      text(self.T["pays_with_wild"], rx + 36 + value_w, y + 6, value_w, 16, 12, pal["hint"], "right",
                           False)]
        t, fields = self.pay_rows(rx, y + 24, symbol, counts, values, value_w, double, 21, 17)
        texts += t
        if note:
            # right-aligned: it ends clear of the box's inner line (8 units in)
            # right-aligned above the rows, clear of the symbol
            texts.append(text(note, left + pic_size + 40, y + 6, w - (pic_size + 70), 16, 12, pal["hint"], "right",
                              False))
        return pics, texts, fields

    def lines_diagram(self, x, y, cell=14, gap=12):
        """The nine lines on small grids, three by three: a picture and the numbers."""
        pal = self.pal
        gw, gh = 5 * cell + 4 * 2, 3 * cell
        body, texts = "", []
        for i in range(9):
            ox, oy = (i % 3) * (gw + gap + 26), (i // 3) * (gh + gap)
            body += rect(ox + 24, oy, gw + 4, gh + 4, pal["panel_bottom"], 4, pal["caption"], 1.5)
            body += "".join(rect(ox + 26 + c * (cell + 2), oy + 2 + r * cell, cell, cell - 2, pal["reel_mid"], 2,
                                 extra="opacity='0.7'") for c in range(5) for r in range(3))
            pts = [(ox + 26 + c * (cell + 2) + cell / 2, oy + 2 + r * cell + cell / 2 - 1)
                   for c, r in enumerate(book_common.PAY_LINES[i])]
            body += polyline(pts, LINE_COLOURS[i], 3.5) + "".join(circle(px, py, 2.5, LINE_COLOURS[i]) for px, py in pts)
            body += circle(ox + 10, oy + gh / 2 + 2, 10, LINE_COLOURS[i], "#ffffff", 1.5)
            texts.append(text(str(i + 1), x + ox, y + oy + gh / 2 - 6, 20, 16, 12, "#101018"))
        w, h = 3 * (gw + gap + 26), 3 * (gh + gap)
        key = self.m.add_svg(self.svg_key("lines_diagram"), doc(w, h, body))
        return [pic(key, x, y, w, h)], texts

    def card_icon_key(self, v):
        """The picture of the small card of value v (the history's icons)."""
        key = self.svg_key(f"card_icon_{v}")
        if key not in self.m.svg:
            self.m.add_svg(key, card_face(v, ICON_W, ICON_H, False))
        return key

    def rules_page(self, sections, gamble_box):
        """<G>Info: the nine lines and how to play on top, the theme's
        sections in the middle (each a panel box with its pictures and
        texts), the gamble in gamble_box at the bottom."""
        m, pal, T = self.m, self.pal, self.T
        cap, hint = pal["caption"], pal["hint"]
        pics, texts = [], self.heading(T["rules_title"], T["subtitle"])
        gx, gy, gw, gh = gamble_box
        boxes = [(30, 96, 372, 236), (414, 96, 580, 236)] + [s[0] for s in sections] + [gamble_box]
        for i, (x, y, w, h) in enumerate(boxes):
            pics.append(pic(panel_svg(m, self.svg_key(f"rules_panel_{i}"), w, h, pal, rx=16), x, y, w, h))
        lp, lt = self.lines_diagram(46, 146)
        pics += lp
        texts += lt + [text(T["rules_lines_title"], 30, 108, 372, 22, 17, cap),
                       text(T["rules_play_title"], 414, 108, 580, 22, 17, cap),
                       text(T["rules_play"], 436, 138, 540, 90, 14, hint, "left", False),
                       text(T["rules_lines"], 436, 262, 540, 40, 14, hint, "left", False)]
        for _, section_pics, section_texts in sections:
            pics += section_pics
            texts += section_texts
        for i, v in enumerate((0, 3)):
            pics.append(pic(self.card_icon_key(v), gx + 30 + i * 72, gy + (gh - ICON_H) / 2, ICON_W, ICON_H))
        texts += [text(T["rules_gamble_title"], gx + 220, gy + 10, gw - 240, 24, 18, cap, "left"),
                  text(T["rules_gamble"], gx + 220, gy + 38, gw - 240, 64, 14, hint, "left", False)]
        texts.append(text(T["rules_close"], 0, 710, SCREEN_W, 24, 18, cap))
        self.overlay(f"{self.g}Info", pics, texts, [])

    def gamble_card(self):
        """card_mc: state 1 the card face down (its first child plays the
        waiting shimmer), state v + 2 the card of value v."""
        m = self.m
        backs = [frame([pic(m.add_svg(self.svg_key(f"card_back_{i}"), self.t.card_back(CARD_W, CARD_H, i / 15)))])
                 for i in range(16)]
        backs += [frame([pic(m.add_svg(self.svg_key("card_back"), self.t.card_back(CARD_W, CARD_H)))])] * 8
        anim = add(m, f"{self.g}GambleCardBack", CARD_W, CARD_H, backs, loop=True)
        faces = [frame([pic(m.add_svg(self.svg_key(f"card_{v}"), card_face(v, CARD_W, CARD_H, True)))]) for v in range(4)]
        return add(m, f"{self.g}GambleCard", CARD_W, CARD_H, [frame()] + faces,
                   children=[child("card_anim_mc", anim, frames=[1, 1], autoPlay=True)])

    def gamble_icon(self):
        """card_icon_<i>: state v + 1 the small card of value v."""
        return add(self.m, f"{self.g}GambleIcon", ICON_W, ICON_H, [frame([pic(self.card_icon_key(v))]) for v in range(4)])

    def gamble(self):
        """<G>Gamble: the card, the two colours, the stake and the history."""
        pal, T, m = self.pal, self.T, self.m
        card = self.gamble_card()
        icon = self.gamble_icon()
        cx, cy = 422, 150                     # the card, 180 x 260
        btn_w, btn_h = 200, 130
        pics, texts, kids = [], [], []
        texts += [text(T["gamble_title"], 0, 16, SCREEN_W, 50, 44, pal["title"]),
                  text(T["gamble_sub"], 0, 66, SCREEN_W, 24, 18, pal["caption"])]
        for colour, name, label, hint, x in (("red", "red_btn", T["gamble_red"], T["gamble_red_key"], 130),
                                             ("black", "black_btn", T["gamble_black"], T["gamble_black_key"], 694)):
            face = pal[f"gamble_{colour}"]
            defs = lin("b", [face[0], face[1]]) + lin("s", [(0, "#ffffff", 0.45), (1, "#ffffff", 0)])
            body = (rect(2, 5, btn_w - 4, btn_h - 6, "#000000", 22, extra="opacity='0.4'") +
                    rect(2, 2, btn_w - 4, btn_h - 8, "url(#b)", 22, pal["rim_hi"], 4) +
                    rect(12, 8, btn_w - 24, (btn_h - 16) * 0.42, "url(#s)", 14))
            key = m.add_svg(self.svg_key(f"gamble_{colour}_button"), doc(btn_w, btn_h, body, defs))
            cls = add(m, f"{self.g}Gamble{colour.capitalize()}Button", btn_w, btn_h, [frame(
                [pic(key)], [text(label, 0, 26, btn_w, 48, 42, "#ffffff"),
                             text(hint, 0, 82, btn_w, 22, 16, pal["hint"])])], hit=True)
            ring = m.add_svg(self.svg_key(f"gamble_{colour}_mark"), doc(btn_w + 40, btn_h + 40, (
                rect(6, 6, btn_w + 28, btn_h + 28, "none", 32, pal["win_glow"], 8) +
                rect(11, 11, btn_w + 18, btn_h + 18, "none", 28, "#ffffff", 2.5) +
                sparkle(18, 18, 14) + sparkle(btn_w + 22, btn_h + 22, 14) + sparkle(btn_w + 22, 18, 9))))
            mark = add(m, f"{self.g}GambleMark{colour.capitalize()}", btn_w + 40, btn_h + 40, [frame([pic(ring)])])
            kids.append(child(f"select_{colour}_mc", mark, x - 20, 200 - 20, visible=False))
            kids.append(child(name, cls, x, 200))
        kids.append(child("card_mc", card, cx, cy))
        box_w, box_h = 300, 92
        box = panel_svg(m, self.svg_key("gamble_box"), box_w, box_h, pal, rx=14)
        for label, name, x in ((T["gamble_amount"], "gamble_amount_txt", 172), (T["gamble_win"], "gamble_win_txt", 552)):
            pics.append(pic(box, x, 440, box_w, box_h))
            texts.append(text(label, x, 450, box_w, 22, 16, pal["caption"]))
            kids.append(field(name, x + 10, 476, box_w - 20, 46, 36, pal["value"], initial="0"))
        icon_w, icon_h, icon_gap = ICON_W, ICON_H, 16
        row_w = 6 * icon_w + 5 * icon_gap
        ix = (SCREEN_W - row_w) / 2
        strip = panel_svg(m, self.svg_key("gamble_history"), row_w + 60, icon_h + 60, pal, rx=16)
        pics.append(pic(strip, ix - 30, 560, row_w + 60, icon_h + 60))
        texts.append(text(T["gamble_history"], ix - 30, 568, row_w + 60, 20, 15, pal["caption"]))
        texts.append(text(T["gamble_latest"], ix - 6, 592 + icon_h, icon_w + 12, 16, 13, pal["hint"]))
        for i in range(6):
            kids.append(child(f"card_icon_{i}", icon, ix + i * (icon_w + icon_gap), 592))
        # the prompt to take the win, which a lost guess replaces by the loss and its amount
        take = add(m, f"{self.g}GambleTakeHint", SCREEN_W, 24,
                   [frame(texts=[text(T["gamble_take"], 0, 0, SCREEN_W, 24, 18, pal["hint"])])])
        kids.append(child("take_hint_mc", take, 0, 724))
        kids.append(field("gamble_result_txt", 0, 720, SCREEN_W, 30, 22, pal["value"]))
        self.overlay(f"{self.g}Gamble", pics, texts, kids)
