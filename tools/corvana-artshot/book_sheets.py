#!/usr/bin/env python3
"""Draws sheets of the book games' artwork with corvana-artshot, so every
element can be looked at as a player would see it, at the largest values:

    python3 tools/corvana-artshot/book_sheets.py BUILD_DIR OUT_DIR [LANGUAGE]

writes OUT_DIR/<sheet>.txt and OUT_DIR/<sheet>.png for each sheet below."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
GRID_X, GRID_Y = 380, 196

GAMES = {48: "Vesperin", 32: "Tirvane"}
SYMBOLS = {48: 10, 32: 13}
WIN_TEXTS = [("win_txt", "WINNER PAID 4500000"), ("credits_txt", "99999999"), ("bet_line_txt", "500"),
             ("lines_bet_txt", "9"), ("total_bet_txt", "4500"), ("denomination_txt", "1"),
             ("win_action_type_txt", "SCATTER PAYS"), ("win_action_paid_txt", "2250000")]


def reels(game, first=0):
    """The 20 symbols of a page, each state in turn from `first`."""
    g = GAMES[game]
    out = []
    for reel in range(5):
        for pos in range(4):
            s = (first + reel * 3 + pos) % SYMBOLS[game]
            name = f"s{reel}{pos}"
            out.append(f"add slots_mc/slots_layer {g}Slot {name} {114 * reel} {100 * (pos - 1)}")
            out.append(f"child slots_mc/slots_layer/{name} frame {s + 1}")
    return out


def page(game, scale=1.0, x=0, y=0, first=0, texts=True):
    g = GAMES[game]
    out = [f"place {g}Game {x} {y} {scale}"] + reels(game, first)
    if texts:
        out += [f"child {p} text {t}" for p, t in WIN_TEXTS]
    return out


def base_page(game):
    """The base game with a winning line of three, bets at 500, the badge on."""
    g = GAMES[game]
    return page(game) + [
        "add lines_win_mc CommonGameLines lines 0 0", "child lines_win_mc/lines frame 4",
        "child lines_win_mc/lines/line_mc frame 4",
        "add lines_bet_mc CommonGameLinesBet bets 0 0", "child lines_bet_mc/bets frame 4",
        "child lines_bet_mc/bets/left_txt text 500", "child lines_bet_mc/bets/right_txt text 500",
        "child message_mc frame 1", "child message_mc/message_txt text 2250000 CREDITS WON",
        "child slots_mc/slots_layer/s01/anim_mc play f1", "child slots_mc/slots_layer/s11/anim_mc play f1",
        "child slots_mc/slots_layer/s20/anim_mc play f1", "child auto_mc show", "tick 3",
        f"shot page_{game}_base.png"]


def lines_sheet(game):
    """All nine lines played, and each with its bet labels."""
    out = page(game, texts=False)
    for n in range(1, 10):
        out += [f"add lines_win_mc CommonGameLines l{n} 0 0", f"child lines_win_mc/l{n} frame {n}",
                f"child lines_win_mc/l{n}/line_mc frame 1",
                f"add lines_bet_mc CommonGameLinesBet b{n} 0 0", f"child lines_bet_mc/b{n} frame {n}",
                f"child lines_bet_mc/b{n}/left_txt text 500", f"child lines_bet_mc/b{n}/right_txt text 500"]
    return out + [f"shot page_{game}_lines.png"]


def runs_sheet(game):
    """Line 5's winning states 2..6 (a run of one to five), one page each at half size."""
    out = []
    for k in range(2, 7):
        x, y = ((k - 2) % 3) * 512 // 1.5, ((k - 2) // 3) * 384 // 1.5
        out += page(game, 1 / 3, x, y, texts=False) + [
            "add lines_win_mc CommonGameLines l 0 0", "child lines_win_mc/l frame 5", f"child lines_win_mc/l/line_mc frame {k}"]
    return ["size 1024 512"] + out + [f"shot page_{game}_runs.png"]


def symbols_sheet(game):
    """Every symbol at rest, then "f1" (two frames on), "f2", "f3" and "f4"."""
    g = GAMES[game]
    n = SYMBOLS[game]
    out = [f"size {104 * n + 8} {5 * 104 + 8}"]
    for row, (how, where, ticks) in enumerate([("frame", "1", 0), ("play", "f1", 2), ("frame", "f2", 0),
                                                 ("play", "f3", 3), ("play", "f4", 4)]):
        for s in range(n):
            out += [f"place {g}Slot {8 + 104 * s} {8 + 104 * row}", f"frame {s + 1}", f"child anim_mc {how} {where}"]
            out += [f"child anim_mc frame {frame}" for frame in ([] if how == "frame" else [])]
    out += ["tick 3", f"shot symbols_{game}.png"]
    return out


def messages_sheet(game):
    g = GAMES[game]
    out = ["size 1100 560"]
    for st in range(1, 9):
        x, y = 20 + 540 * ((st - 1) // 4), 20 + 130 * ((st - 1) % 4)
        out += [f"place {g}Message {x} {y}", f"frame {st}"]
        if st == 1:
            out += ["child message_txt text 30 OF 30 FREE GAMES"]
        if st == 4:
            out += ["child multi_txt text 5"]
        if st == 7:
            out += ["child message_mc frame 1", f"place {g}Message {x} {y + 60}", "frame 7", "child message_mc frame 4"]
    return out + [f"shot messages_{game}.png"]


def overlay(game, cls, name, fields):
    g = GAMES[game]
    return [f"place {g}{cls} 0 0"] + [f"child {p} text {t}" for p, t in fields] + [f"shot {name}_{game}.png"]


def pay_fields(game):
    """Every pay field at its largest value (bet 500, nine lines)."""
    import json
    with open(os.path.join(ASSETS, "art", f"book_{game}.json")) as f:
        cls = json.load(f)["classes"][f"{GAMES[game]}PayTable"]
    return [(c["name"], "4500000") for c in cls.get("children", []) if c["name"].endswith("_txt")]


def gamble(game, card):
    fields = [("gamble_amount_txt", "2250000"), ("gamble_win_txt", "4500000")]
    out = overlay(game, "Gamble", f"gamble_card{card}", fields)[:-1]
    out += [f"child card_mc frame {card}", "child select_red_mc show"]
    out += [f"child card_icon_{i} frame {1 + (i % 4)}" for i in range(6)]
    return out + ["tick 5", f"shot gamble_card{card}_{game}.png"]


def vesperin_book(frames, name, scale=0.5):
    """Game 48 in its free-game look with the book on the given states, a
    half-size page per state (or one page at full size)."""
    out = ["size 1024 768"]
    for i, f in enumerate(frames):
        x, y = 512 * (i % 2), 384 * (i // 2)
        out += page(48, scale, x, y)
        for part in ("top_mc", "bottom_mc", "left_mc", "right_mc"):
            out.append(f"child background_mc/{part} frame {16 if part != 'top_mc' else 16}")
        out += [f"child background_mc/sep{k}_mc frame f1" for k in range(4)]
        out += ["child bonus_book_mc show", f"child bonus_book_mc frame {f}"]
        if f == 50:
            out += ["child bonus_book_mc/bonus_sym_mc frame 8"]
        if f > 50:
            out += ["child bonus_book_mc/book_mc/bonus_sym_mc frame 25",
                    "child bonus_book_mc/book_mc/book_txt text 5 - 2500000\\n4 - 500000\\n3 - 50000\\n2 - 5000"]
        if f == 66:
            out += ["child red_bonus_message_mc show", "child message_mc frame 1",
                    "child message_mc/message_txt text 19 OF 20 FREE GAMES"]
        if f <= 50:
            out += ["child main_bonus_message_mc show", "child main_bonus_message_mc/message_mc frame 1"]
    return out + [f"shot {name}.png"]


def vesperin_frames():
    """The frame parts and separators: normal, half way through "f1", bonus,
    "f0" and "f2" of the top part."""
    out = ["size 1024 768"]
    for i, (top, rest) in enumerate([(1, 1), (8, 8), (16, 16), (22, 16)]):
        x, y = 512 * (i % 2), 384 * (i // 2)
        out += page(48, 0.5, x, y)
        out.append(f"child background_mc/top_mc frame {top}")
        out += [f"child background_mc/{p} frame {rest}" for p in ("bottom_mc", "left_mc", "right_mc")]
        out += [f"child background_mc/sep{k}_mc frame {1 if rest < 16 else 2}" for k in range(4)]
    return out + ["shot frames_48.png"]


def vesperin_pages():
    """The flipping page's 9 states and the side book's symbol, 30 states."""
    out = ["size 1700 700"]
    for s in range(9):
        out += [f"place VesperinBookPage {10 + 170 * s} 10", f"frame {s + 1}"]
    for s in range(30):
        out += [f"place VesperinBookSymbol {10 + 168 * (s % 10)} {190 + 168 * (s // 10)}", f"frame {s + 1}"]
    return out + ["shot book_pages_48.png"]


def bonus_messages(game):
    g = GAMES[game]
    out = ["size 1024 768"]
    for st in range(1, 4):
        x, y = 512 * ((st - 1) % 2), 384 * ((st - 1) // 2)
        out += page(game, 0.5, x, y)
        out += ["child main_bonus_message_mc show", f"child main_bonus_message_mc/message_mc frame {st}",
                "child main_bonus_message_mc/message_mc/win_txt text 4500000", "child red_bonus_message_mc show"]
        if game == 32:
            out += ["child win_bonus_message_mc show", "child win_bonus_message_mc/win_txt text 4500000"]
    x, y = 512, 384
    out += page(game, 0.5, x, y) + ["child red_bonus_message_mc show"]
    if game == 32:
        out += ["child win_bonus_message_mc show", "child win_bonus_message_mc/win_txt text 4500000"]
        out += ["child message_mc frame 1", "child message_mc/message_txt text 29 OF 30 FREE GAMES"]
    return out + [f"shot bonus_messages_{game}.png"]


def tirvane_masks():
    """The masks over a page in a free game; the opening "f1" and the lights."""
    out = page(32) + ["child red_bonus_message_mc show", "child win_bonus_message_mc show",
                      "child win_bonus_message_mc/win_txt text 4500000", "child message_mc frame 1",
                      "child message_mc/message_txt text 29 OF 30 FREE GAMES"]
    for reel in range(5):
        for pos in range(3):
            name = f"m{reel}{pos}"
            out.append(f"add slots_mc/slots_layer TirvaneSlotMask {name} {114 * reel} {100 * pos}")
            out.append(f"child slots_mc/slots_layer/{name}/lights_mc play {((reel % 3 + pos) % 3) * 2 + 1}")
    out += [f"child slots_mc/slots_layer/m{r}{p} play f1" for r, p in ((0, 0), (1, 0), (0, 1))]
    out += ["tick 4", "shot masks_32.png"]
    seq = ["size 1240 240"]
    for i in range(11):
        seq += [f"place TirvaneSlotMask {10 + 112 * i} 10", f"frame {i + 1}"]
    for i in range(16):
        seq += [f"place TirvaneMaskLights {10 + 76 * i} 130 0.7", f"frame {i + 1}"]
    return out, seq + ["shot mask_states_32.png"]


def sheets():
    out = {}
    for game in GAMES:
        out[f"page_{game}_base"] = base_page(game)
        out[f"page_{game}_lines"] = lines_sheet(game)
        out[f"page_{game}_runs"] = runs_sheet(game)
        out[f"symbols_{game}"] = symbols_sheet(game)
        out[f"messages_{game}"] = messages_sheet(game)
        out[f"paytable_{game}"] = overlay(game, "PayTable", "paytable", pay_fields(game))
        out[f"info_{game}"] = overlay(game, "Info", "info", [])
        for card in (1, 2, 5):
            out[f"gamble_card{card}_{game}"] = gamble(game, card)
        out[f"bonus_messages_{game}"] = bonus_messages(game)
    out["book_open_48"] = vesperin_book([1, 8, 12, 20], "book_open_48")
    out["book_open2_48"] = vesperin_book([30, 40, 46, 50], "book_open2_48")
    out["book_aside_48"] = vesperin_book([52, 58, 62, 66], "book_aside_48")
    for f in (1, 12, 50, 66):
        out[f"book_state{f}_48"] = vesperin_book([f], f"book_state{f}_48", 1.0)
    out["frames_48"] = vesperin_frames()
    out["book_pages_48"] = vesperin_pages()
    out["masks_32"], out["mask_states_32"] = tirvane_masks()
    return out


def main():
    build, outdir = sys.argv[1], sys.argv[2]
    language = sys.argv[3] if len(sys.argv) > 3 else "en"
    os.makedirs(outdir, exist_ok=True)
    tool = os.path.join(os.path.abspath(build), "corvana-artshot")
    failed = 0
    for name, lines in sheets().items():
        sheet = os.path.join(outdir, name + ".txt")
        with open(sheet, "w") as f:
            f.write("\n".join([f"language {language}"] + lines) + "\n")
        r = subprocess.run([tool, os.path.abspath(ASSETS), sheet], cwd=outdir)
        failed += r.returncode != 0
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
