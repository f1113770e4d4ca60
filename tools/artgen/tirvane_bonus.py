"""Game 32's free-game artwork (assets/art/book_32_bonus.json): the mask laid
over every symbol, with its chasing lights and its opening, and the free-game
messages: the award and the end over the reels, the red banner and the
running bonus win in the left column."""

from svgkit import doc, circle, sparkle, text, field, child, pic, frame
import book_page as bp
from book_page import add
import tirvane_art as ta
from tirvane_art import T, pal, game, GOLD

OPEN_FRAMES = 10   # "f1": the two halves of the mask part and fade (333 ms, before its removal at 450 ms)
BULBS = [(10, 10), (50, 6), (90, 10), (94, 50), (90, 90), (50, 94), (10, 90), (6, 50)]
LIGHT_STEP = 2     # frames per step of the chase; states 1, 3 and 5 start one bulb apart
RED_BANNER = (14, 92, 280, 90)
WIN_PLATE = (14, 194, 280, 112)
PLATE = ("#7a1a5a", "#2a0424")     # the colours of the free games' plates


def half_doc(side, opacity):
    """One half of the mask cover (side 0 left, 1 right), faded to `opacity`."""
    body, defs = ta.mask_cover_body()
    inner = f"<g transform='translate({-50 * side},0)'>{body}</g>"
    return doc(50, 100, f"<g opacity='{opacity:.2f}'>{inner}</g>", defs)


def lights_class(m):
    """lights_mc: eight bulbs round the mask, two opposite ones lit, chasing
    clockwise one bulb every LIGHT_STEP frames (loops)."""
    frames = []
    n = len(BULBS)
    for f in range(n * LIGHT_STEP):
        lead = f // LIGHT_STEP
        body = ""
        for b, (x, y) in enumerate(BULBS):
            lit = b in (lead % n, (lead + n // 2) % n)
            if lit:
                body += circle(x, y, 8, "#fff6a0", extra="opacity='0.45'") + circle(x, y, 4.5, "#fffbe0", "#ffb020", 1.5)
            else:
                body += circle(x, y, 3.5, "#8a5a10", "#3a1a04", 1)
        frames.append(frame([pic(m.add_svg(f"tirvane_mask_lights_{f}", doc(100, 100, body)))]))
    return add(m, "TirvaneMaskLights", 100, 100, frames, loop=True)


def mask_class(m):
    """TirvaneSlotMask: state 1 covers the symbol; "f1" opens it, ending on a
    last frame with only a few sparks; lights_mc blinks on state 1."""
    body, defs = ta.mask_cover_body()
    frames = [frame([pic(m.add_svg(ta.MASK_COVER, doc(100, 100, body, defs)))])]
    for i in range(1, OPEN_FRAMES + 1):
        t = i / OPEN_FRAMES
        dx = 52 * t ** 1.4
        opacity = max(0.0, 1 - t * 1.1)
        pics = []
        if opacity > 0:
            left = m.add_svg(f"tirvane_mask_half_l_{i}", half_doc(0, opacity))
            right = m.add_svg(f"tirvane_mask_half_r_{i}", half_doc(1, opacity))
            pics += [pic(left, -dx, 0, 50, 100), pic(right, 50 + dx, 0, 50, 100)]
        glint = m.add_svg(f"tirvane_mask_glint_{i}", doc(100, 100, (
            sparkle(50, 50, 10 + 26 * (1 - abs(0.5 - t) * 2), "#ffffff", 0.9) +
            sparkle(22, 28, 8 * (1 - t) + 2, "#fff6a0", 0.9) + sparkle(78, 74, 8 * (1 - t) + 2, "#fff6a0", 0.9))))
        pics.append(pic(glint))
        frames.append(frame(pics))
    return add(m, "TirvaneSlotMask", 100, 100, frames, labels=bp.label_frames([("f1", 2, False)]),
               children=[child("lights_mc", lights_class(m), frames=[1, 1])])


def main_message(m):
    """main_bonus_message_mc, all three states on the big plate over the reels."""
    big = bp.bonus_plate(m, "tirvane_bonus_plate_big", *bp.BONUS_PLATE[2:], PLATE)
    bx, by, bw, _ = bp.BONUS_PLATE
    first = frame([pic(big, *bp.BONUS_PLATE)], [text(T["free_won"], bx, by + 50, bw, 60, 52, pal["title"]),
                                               text(T["free_won_sub"], bx, by + 124, bw, 30, 24, "#ffffff"),
                                               text(T["free_won_note"], bx, by + 166, bw, 26, 20, pal["caption"])])
    return bp.main_bonus_message(m, game, T, pal, big, first)


def red_message(m):
    """red_bonus_message_mc: the red banner over the left column while free games run."""
    x, y, w, h = RED_BANNER
    key = bp.bonus_plate(m, "tirvane_red_banner", w, h, ("#ff4a5a", "#7a0010"))
    # the captions keep clear of the plate's corner sparkles
    cls = add(m, "TirvaneRedBonusMessage", w, h, [frame([pic(key)], [
        text(T["free_games"], 36, 12, w - 72, 34, 28, "#ffffff"),
        text(T["triple"], 36, 48, w - 72, 24, 19, GOLD)])])
    return child("red_bonus_message_mc", cls, x, y, visible=False)


def win_message(m):
    """win_bonus_message_mc: the bonus total so far, in its win_txt."""
    x, y, w, h = WIN_PLATE
    key = bp.bonus_plate(m, "tirvane_bonus_win_plate", w, h, PLATE)
    cls = add(m, "TirvaneWinBonusMessage", w, h, [frame([pic(key)], [
        text(T["bonus_win"], 36, 12, w - 72, 24, 19, pal["caption"])])],
        children=[field("win_txt", 16, 42, w - 32, 50, 40, "#ffffff", initial="0")])
    return child("win_bonus_message_mc", cls, x, y, visible=False)


def build(m):
    """The free-game classes; returns the page children they give (in stacking order)."""
    mask_class(m)
    return [win_message(m), red_message(m), main_message(m)]
