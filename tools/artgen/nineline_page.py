"""The page, info, gamble and message artwork shared in layout by the three
nine-line games; each game's theme supplies colours, pictures and figures.

Coordinates: the host places a nine-line page at (-305, -55) in its 1024 x 768
game screen, so the visible window is x 305..1329, y 55..823 of the page. The
helpers below take positions on the screen ("frame coordinates") and add the
offset where a child is placed on the page or on an overlay."""

from svgkit import (doc, lin, rect, circle, poly, polyline,
                    text, field, child, pic, frame)
import nineline_common as common
from housestyle import ThemeBuilder, panel_svg, button_svg, auto_frames, plate_air

OX, OY = 305, 55
SCREEN_W, SCREEN_H = 1024, 768
PAGE_W, PAGE_H = OX + SCREEN_W, OY + SCREEN_H

GRID_X, GRID_Y = 380, 200  # top-left corner of the 5 x 3 symbol grid on the screen
TOP_MSG = (480, 116, 356, 72)
BOTTOM_MSG = (380, 520, 556, 64)
AUTO = (948, 516, 70, 70)
INFO_BAR_Y = 612


def P(x, y):
    """Screen position -> page position."""
    return OX + x, OY + y


class PageBuilder(ThemeBuilder):
    """Builds the classes of one game into its manifest."""

    # --- small pieces -------------------------------------------------------
    def guard(self):
        """An invisible box over the whole screen that takes the touches an
        overlay must keep from the game below it."""
        name = f"{self.g}TouchGuard"
        if name not in self.m.classes:
            self.m.add_class(name, {"width": SCREEN_W, "height": SCREEN_H, "frames": 1})
        return child("touch_guard_mc", name, OX, OY)

    def layer(self, name, x=0, y=0):
        """An empty container (class KorvelLayer, in the shared manifest)."""
        return child(name, "KorvelLayer", x, y)

    # --- messages ------------------------------------------------------------
    def top_message(self):
        x, y, w, h = TOP_MSG
        pal = self.pal
        plate = panel_svg(self.m, self.svg_key("top_message"), w, h, pal, glow=True)
        cap = pal["caption"]
        frames = [frame([pic(plate)], [text("WIN", 18, 12, 110, 48, 30, cap)]),
                  frame([pic(plate)], [text("LINES", 18, 12, 110, 48, 26, cap)])]
        name = self.m.add_class(f"{self.g}TopMessage", {
            "width": w, "height": h, "hitArea": False, "frames": frames,
            "children": [field("message_txt", 124, 10, w - 142, 52, 38, pal["value"], "center",
                               initial="0")]})
        return child("top_message_mc", name, *P(x, y))

    def bottom_message(self):
        x, y, w, h = BOTTOM_MSG
        pal = self.pal
        plate = panel_svg(self.m, self.svg_key("bottom_message"), w, h, pal, rx=12)
        cap, val, hint = pal["caption"], pal["value"], pal["hint"]
        frames = [
            frame([pic(plate)], [text(self.t.slogan, 10, 8, w - 20, 26, 22, cap),
                                 text("PRESS START OR SWIPE DOWN OVER THE REELS", 10, 34, w - 20, 20, 15,
                                      hint, bold=False)]),
            frame([pic(plate)], [text("LINE", 24, 10, 90, 44, 26, cap),
                                 text("WINS", 226, 10, 100, 44, 26, cap)]),
            frame([pic(plate)], [text("TAKE WIN", 20, 8, 190, 30, 24, val),
                                 text("or", 210, 10, 50, 30, 18, hint, bold=False),
                                 text("GAMBLE TO DOUBLE", 260, 8, 280, 30, 24, cap),
                                 text("START: take the win  ·  BET: gamble it", 10, 38, w - 20, 20, 14,
                                      hint, bold=False)]),
        ]
        kids = [field("line_txt", 112, 8, 100, 48, 34, val, frames=[2, 2], initial="1"),
                field("win_txt", 330, 8, 210, 48, 34, val, frames=[2, 2], initial="0")]
        name = self.m.add_class(f"{self.g}BottomMessage", {"width": w, "height": h, "hitArea": False,
                                                           "frames": frames, "children": kids})
        return child("bottom_message_mc", name, *P(x, y))

    def auto_indicator(self):
        x, y, w, h = AUTO
        frames = auto_frames(self.m, self.svg_key("auto"), self.pal)
        name = self.m.add_class(f"{self.g}Auto", {"width": w, "height": h, "hitArea": False,
                                                  "frames": frames, "loop": True})
        return child("auto_mc", name, *P(x, y), autoPlay=True, visible=False)

    # --- the reels -----------------------------------------------------------
    def symbols(self, frames):
        """frames: the 9 symbols' frames and the lit bonus symbol's."""
        self.m.add_class(f"{self.g}Slot", {"width": 100, "height": 100, "hitArea": False,
                                           "frames": frames})

    def reels(self):
        pal = self.pal
        gw, gh = common.GRID_W, common.GRID_H
        defs = lin("c", [pal["reel_top"], pal["reel_mid"], pal["reel_top"]]) + \
            lin("d", [(0, "#000000", 0.35), (0.12, "#000000", 0), (0.88, "#000000", 0),
                      (1, "#000000", 0.35)], x2=1, y2=0)
        cols = "".join(rect(c * 114, 0, 100, gh, "url(#c)") + rect(c * 114, 0, 100, gh, "url(#d)")
                       for c in range(5))
        gaps = "".join(rect(c * 114 + 100, 0, 14, gh, pal["reel_gap"]) for c in range(4))
        back = self.m.add_svg(self.svg_key("reels_back"), doc(gw, gh, gaps + cols, defs))
        fx, fy, fw, fh = -52, -18, gw + 104, gh + 36
        frame_svg = self.t.reel_frame(self.m, fw, fh, -fx, -fy, gw, gh)
        self.m.add_class(f"{self.g}ReelFrame", {"width": fw, "height": fh, "hitArea": False,
                                                "frames": [frame([pic(frame_svg)])]})
        self.m.add_class(f"{self.g}Reels", {
            "width": gw, "height": gh, "hitArea": False, "frames": [frame([pic(back)])],
            "children": [self.layer("slots_layer"),
                         child("reel_frame_mc", f"{self.g}ReelFrame", fx, fy)]})
        return child("slots_mc", f"{self.g}Reels", *P(GRID_X, GRID_Y))

    # --- the page ------------------------------------------------------------
    def info_bar_texts(self):
        """Static captions of the bar with credits and bets, drawn on the background."""
        cap = self.pal["caption"]
        out = []
        for x, label in ((360, "CREDITS"), (580, "BET PER LINE"), (780, "TOTAL BET")):
            out.append(text(label, x, INFO_BAR_Y + 10, 190, 22, 17, cap))
        return out

    def info_bar_panels(self):
        return [pic(panel_svg(self.m, self.svg_key("bar_box"), 190, 96, self.pal, rx=12), x, INFO_BAR_Y, 190, 96)
                for x in (360, 580, 780)]

    def page(self):
        pal = self.pal
        t = self.t
        bg = t.background(self.m)
        bg_frame = frame([pic(bg, 0, 0, SCREEN_W, SCREEN_H)] + self.info_bar_panels(),
                         self.info_bar_texts() + t.background_texts())
        self.m.add_class(f"{self.g}Background", {"width": SCREEN_W, "height": SCREEN_H,
                                                 "hitArea": False, "frames": [bg_frame],
                                                 "children": t.background_children(self.m)})
        common.build_line_numbers(self.m, self.g, pal)
        self.m.add_class(f"{self.g}SpinArea", {"width": common.GRID_W, "height": common.GRID_H,
                                               "frames": 1})
        val = pal["value"]
        by = INFO_BAR_Y + 36
        air = plate_air(190)
        kids = [
            child("background_mc", f"{self.g}Background", *P(0, 0)),
            self.reels(),
            self.layer("lines_layer_mc", *P(GRID_X, GRID_Y)),
            child("spin_area_mc", f"{self.g}SpinArea", *P(GRID_X, GRID_Y)),
            child("lines_nums_mc", f"{self.g}LineNums", *P(GRID_X, GRID_Y)),
            self.top_message(),
            self.bottom_message(),
            # on the bar's 190-wide plates, clear of their rims (the largest credits shrink)
            field("credits_txt", *P(360 + air, by), 190 - 2 * air, 44, 32, val, initial="0"),
            field("bet_line_txt", *P(580 + air, by), 190 - 2 * air, 44, 32, val, initial="1"),
            field("total_bet_txt", *P(780 + air, by), 190 - 2 * air, 44, 32, val, initial="9"),
            field("denomination_txt", *P(20, 736), 120, 24, 16, pal["hint"], "left"),
            child("currency_mc", self.currency(), *P(150, 736), visible=False),
            self.auto_indicator(),
            self.layer("info_layer_mc"),
            self.layer("gamble_layer_mc"),
            self.layer("bonus_layer_mc"),
        ]
        self.m.add_class(f"{self.g}Game", {"width": PAGE_W, "height": PAGE_H, "hitArea": False,
                                           "frames": 1, "children": kids})

    def currency(self):
        name = f"{self.g}Currency"
        self.m.add_class(name, {"width": 120, "height": 24, "hitArea": False,
                                "frames": [frame(texts=[text("CREDITS", 0, 0, 120, 24, 16,
                                                             self.pal["hint"], "left")])]})
        return name

    # --- info pages ----------------------------------------------------------
    def info_buttons(self):
        pal = self.pal
        out = []
        # Three plates side by side with a gap between them, wide enough that the
        # longest translation (SCHLIESSEN, ЗАКРЫТЬ) keeps clear of the round ends.
        w, gap = 210, 16
        for name, label, i in (("button_left_mc", "◀  BACK", -1), ("button_center_mc", "CLOSE", 0),
                               ("button_right_mc", "NEXT  ▶", 1)):
            key = button_svg(self.m, self.svg_key("info_button"), w, 56, pal)
            cls = f"{self.g}Info{name.split('_')[1].capitalize()}Button"
            self.m.add_class(cls, {"width": w, "height": 56, "frames": [
                frame([pic(key)], [text(label, 0, 13, w, 28, 22, pal["button_text"])])]})
            out.append(child(name, cls, *P(SCREEN_W // 2 - w // 2 + i * (w + gap), 696)))
        return out

    def screen_frame(self, key, pictures=(), texts=()):
        """A frame of an overlay: the themed screen picture plus content, in page coordinates."""
        pics = [pic(key, OX, OY, SCREEN_W, SCREEN_H)]
        pics += [dict(p, x=p.get("x", 0) + OX, y=p.get("y", 0) + OY) for p in pictures]
        txts = [dict(tx, x=tx["x"] + OX, y=tx["y"] + OY) for tx in texts]
        return frame(pics, txts)

    def paytable_page(self, symbols, sym_keys, pay):
        """Pictures, texts and fields of one pay-table page (four symbols)."""
        pal = self.pal
        pics, texts, fields = [], [], []
        box = panel_svg(self.m, self.svg_key("pay_box"), 430, 250, pal, rx=16)
        for i, n in enumerate(symbols):
            bx, by = 70 + (i % 2) * 454, 110 + (i // 2) * 280
            pics += [pic(box, bx, by, 430, 250), pic(sym_keys[n], bx + 16, by + 40, 130, 130)]
            texts.append(text(self.t.symbol_names[n], bx + 12, by + 186, 142, 24, 15, pal["caption"]))
            rows = (("5 ×", [f"slot_{n}_5"]), ("4 ×", [f"slot_{n}_4_1", f"slot_{n}_4_2"]),
                    ("3 ×", [f"slot_{n}_3_1", f"slot_{n}_3_2"]))
            texts += [text("from left", bx + 218, by + 18, 100, 18, 13, pal["hint"], bold=False),
                      text("from right", bx + 318, by + 18, 100, 18, 13, pal["hint"], bold=False)]
            for r, (cap, names) in enumerate(rows):
                ry = by + 44 + r * 64
                texts.append(text(cap, bx + 160, ry, 60, 40, 24, pal["caption"]))
                if len(names) == 1:
                    fields.append(field(names[0], *P(bx + 220, ry), 196, 40, 30, pal["value"],
                                        initial=str(pay[n][4])))
                else:
                    # a gap between the columns, so the largest pays never run together
                    for j, nm in enumerate(names):
                        fields.append(field(nm, *P(bx + 220 + j * 104, ry), 92, 40, 26, pal["value"],
                                            initial=str(pay[n][5 - r - 1])))
        return pics, texts, fields

    def overview_page(self, sym_keys, bonus_name, win_up_to):
        """Page 1: what can be won, the rules of the lines and the three special symbols."""
        cap, val, hint = self.pal["caption"], self.pal["value"], self.pal["hint"]
        rules = ("Line wins pay from the left and from the right: 3, 4 or 5 symbols in a row.\n"
                 "Only the highest win of each line is paid; the wins of all lines add up.\n"
                 "Every win is multiplied by the bet per line.")
        specials = ((6, "WILD", "stands for every symbol\nbut JACKPOT and " + bonus_name), (7, "JACKPOT", "pays only with itself"),
                    (8, bonus_name, "3 or more anywhere"))
        pics, texts = [], [text("WIN UP TO", 0, 116, SCREEN_W, 36, 30, cap),
                           text(rules, 90, 304, 844, 90, 18, hint, "center", False)]
        for i, (n, name, note) in enumerate(specials):
            x = 170 + i * 282
            pics.append(pic(sym_keys[n], x, 410, 120, 120))
            texts += [text(name, x - 40, 540, 200, 24, 20, cap),
                      text(note, x - 60, 566, 240, 20, 15, hint, bold=False)]
        fields = [field("win_up_to_txt", 212, 150, 600, 64, 56, self.pal["title"], initial=win_up_to),
                  field("description_txt", 212, 222, 600, 60, 20, val, multiline=True, initial="")]
        return pics, texts, fields

    def lines_page(self):
        """The nine lines drawn on nine small grids, with the wild's rule, naming the game's
        own symbols: the wild, the six it stands in for, the jackpot and the bonus symbol."""
        pal = self.pal
        body, texts = "", [text("THE NINE LINES", 0, 100, SCREEN_W, 30, 26, pal["caption"])]
        for i in range(9):
            ox, oy = (i % 5) * 160 + (80 if i >= 5 else 0), (i // 5) * 200
            colour = common.LINE_COLOURS[i]
            body += rect(ox + 4, oy + 24, 150, 92, pal["panel_bottom"], 8, pal["caption"], 2)
            body += "".join(rect(ox + 10 + c * 28, oy + 30 + r * 28, 26, 26, pal["reel_top"], 4,
                                 extra="opacity='0.85'") for c in range(5) for r in range(3))
            pts = [(ox + 23 + c * 28, oy + 43 + r * 28) for c, r in enumerate(common.PAY_LINES[i])]
            body += polyline(pts, colour, 6) + "".join(circle(x, y, 5, colour) for x, y in pts)
            body += circle(ox + 79, oy + 140, 16, colour, "#ffffff", 2)
            texts.append(text(str(i + 1), 112 + ox + 63, 130 + oy + 128, 32, 24, 18, "#ffffff"))
        key = self.m.add_svg(self.svg_key("lines_diagram"), doc(800, 380, body))
        names = self.t.symbol_names
        rule = (f"Lines 1, 3, 5, 7 or 9 are played. The {names[6]} takes the place of every symbol\n"
                f"from {names[0]} to {names[5]}, but never of the {names[7]} or the {names[8]}.\n"
                "Wilds alone pay as a wild run.")
        texts.append(text(rule, 80, 540, 864, 60, 17, pal["hint"], bold=False))
        return [pic(key, 112, 130, 800, 380)], texts, []

    def info(self, sym_keys, pay):
        pal = self.pal
        t = self.t
        screen = t.screen(self.m, "info")
        title = [text(t.title, 0, 20, SCREEN_W, 56, 46, pal["title"]),
                 text("RULES AND PAYS", 0, 72, SCREEN_W, 26, 20, pal["caption"])]
        pages = t.info_pages(self, sym_keys)  # list of 5 (pictures, texts, fields) for pages 1, 4, 5
        frames, kids = [], [self.guard()]
        for p in range(1, 6):
            if p in (2, 3):
                pics, texts, flds = self.paytable_page([4, 5, 6, 7] if p == 2 else [0, 1, 2, 3], sym_keys, pay)
                texts = texts + [text(f"PAYS IN CREDITS AT THE CURRENT BET  ·  PAGE {p} / 5", 0, 650,
                                      SCREEN_W, 24, 16, pal["hint"], bold=False)]
            else:
                pics, texts, flds = pages[p]
                flds = [dict(f, x=f["x"] + OX, y=f["y"] + OY) for f in flds]
                texts = texts + [text(f"PAGE {p} / 5", 0, 650, SCREEN_W, 24, 16, pal["hint"], bold=False)]
            frames.append(self.screen_frame(screen, pics, title + texts))
            for f in flds:
                f["frames"] = [p, p]
                kids.append(f)
        kids += self.info_buttons()
        self.m.add_class(f"{self.g}Info", {"width": PAGE_W, "height": PAGE_H, "hitArea": False,
                                           "frames": frames, "children": kids})

    # --- gamble ---------------------------------------------------------------
    def gamble(self):
        pal = self.pal
        t = self.t
        screen = t.screen(self.m, "gamble")
        msg_w, msg_h = 640, 70
        plate = panel_svg(self.m, self.svg_key("gamble_message"), msg_w, msg_h, pal, glow=True)
        self.m.add_class(f"{self.g}GambleMessage", {
            "width": msg_w, "height": msg_h, "hitArea": False, "frames": [
                frame([pic(plate)], [text("higher card doubles  ·  equal card keeps  ·  lower card loses",
                                          0, 42, msg_w, 20, 15, pal["hint"], bold=False)]),
                frame([pic(plate)], [text("PICK A HIGHER CARD TO WIN", 34, 8, 390, 30, 22, pal["caption"]),
                                     text("the joker beats every card", 34, 38, 390, 22, 15, pal["hint"],
                                          bold=False)])],
            # the result line keeps clear of the plate's rim in every language
            "children": [field("result_txt", 24, 8, msg_w - 48, 34, 28, pal["value"], frames=[1, 1],
                               initial="GOOD LUCK!", fit="shrink"),
                         field("double_txt", 420, 10, 204, 50, 36, pal["value"], frames=[2, 2],
                               initial="0")]})
        mark_w, mark_h = 132, 40
        mdefs = lin("m", [pal["marker_lit_hi"], pal["marker_lit"]])
        mark = self.m.add_svg(self.svg_key("pick_marker"), doc(mark_w, mark_h, (
            poly([(6, 4), (mark_w - 6, 4), (mark_w - 6, 28), (mark_w / 2 + 12, 28), (mark_w / 2, 39),
                  (mark_w / 2 - 12, 28), (6, 28)], "url(#m)", "#ffffff", 2)), mdefs))
        self.m.add_class(f"{self.g}PickMarker", {"width": mark_w, "height": mark_h, "hitArea": False,
                                                 "frames": [frame([pic(mark)], [
                                                     text("YOUR CARD", 0, 6, mark_w, 20, 15, pal["marker_dark"])])]})
        dealer_x, dealer_y, dealer_s = 70, 232, 1.3
        card_x0, card_y, card_s, card_dx = 350, 250, 1.12, 150
        box = panel_svg(self.m, self.svg_key("gamble_box"), 200, 92, pal, rx=12)
        extra_pics, extra_texts, extra_kids = t.gamble_extras(self, box)
        # Without a game's own extras (step box, figure) the three boxes stand centred.
        x0 = 40 if extra_kids else (SCREEN_W - 620) // 2
        # the win that entered the gamble, and what the won rounds have made of it
        boxes = [(x0, "STARTING WIN", "input_win_txt"), (x0 + 210, "WON SO FAR", "prize_win_txt"),
                 (x0 + 420, "CREDITS", "credits_txt")]
        pics = [pic(box, x, 560, 200, 92) for x, _, _ in boxes]
        texts = [text("DEALER CARD", dealer_x - 20, dealer_y - 34, 196, 26, 20, pal["caption"]),
                 text("PICK ONE OF FOUR CARDS", card_x0, card_y - 52, card_dx * 4, 26, 20, pal["caption"]),
                 text("GAMBLE", 0, 14, SCREEN_W, 56, 44, pal["title"])]
        texts += [text(label, x, 568, 200, 22, 16, pal["caption"]) for x, label, _ in boxes]
        kids = [self.guard(), child("message_mc", f"{self.g}GambleMessage", *P(192, 86)),
                child("card_1_mc", "KorvelCard", *P(dealer_x, dealer_y), scale=dealer_s)]
        for i in range(4):
            kids.append(child(f"card_{i + 2}_mc", "KorvelCard", *P(card_x0 + i * card_dx, card_y),
                              scale=card_s))
            kids.append(child(f"pick_{i + 1}_mc", f"{self.g}PickMarker",
                              *P(card_x0 + i * card_dx, card_y + 196), visible=False))
        air = plate_air(200)  # the largest amounts shrink to stay off the rim
        kids += [field(name, *P(x + air, 592), 200 - 2 * air, 50, 34, pal["value"], initial="0")
                 for x, _, name in boxes]
        kids += extra_kids
        self.m.add_class(f"{self.g}Gamble", {"width": PAGE_W, "height": PAGE_H, "hitArea": False,
                                             "frames": [self.screen_frame(screen, pics + extra_pics,
                                                                          texts + extra_texts)],
                                             "children": kids})

    def build(self, pay):
        frames = self.t.symbols(self.m)
        self.symbols(frames)
        sym_keys = [f["pictures"][0]["svg"] for f in frames[:9]]
        self.page()
        self.info(sym_keys, pay)
        self.gamble()
