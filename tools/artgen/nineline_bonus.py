"""Pieces the three nine-line bonus screens share: the screen class with its
touch guard, the bar of win / bet / credits boxes, and frame sequences.

Coordinates are screen coordinates (1024 x 768) as in nineline_page; a bonus
class has the page's box and is placed at (0, 0) of the page, so every child
is shifted by the page offset with P()."""

from svgkit import doc, rect, text, field, child, pic, frame
import nineline_scenery as sc
from nineline_page import OX, OY, SCREEN_W, SCREEN_H, PAGE_W, PAGE_H, P
from housestyle import panel_svg, plate_air

BAR_Y = 660
BAR_BOX_W, BAR_BOX_H = 196, 92


def on_screen(p):
    """A picture given in screen coordinates, moved onto the page."""
    return dict(p, x=p.get("x", 0) + OX, y=p.get("y", 0) + OY)


def screen_text(t):
    return dict(t, x=t["x"] + OX, y=t["y"] + OY)


def guard(game):
    """The page's invisible touch guard: the first child of every bonus screen."""
    return child("touch_guard_mc", f"{game}TouchGuard", OX, OY)


def bar(m, key, pal, xs=(214, 414, 614), labels=("WIN", "TOTAL BET", "CREDITS"),
        names=("total_win_txt", "total_bet_txt", "credits_txt"), y=BAR_Y):
    """Pictures, captions and fields of the boxes with the win, the bet and the credits."""
    box = panel_svg(m, key, BAR_BOX_W, BAR_BOX_H, pal, rx=12)
    pics = [pic(box, x, y, BAR_BOX_W, BAR_BOX_H) for x in xs]
    texts = [text(label, x, y + 9, BAR_BOX_W, 22, 17, pal["caption"]) for x, label in zip(xs, labels)]
    air = plate_air(BAR_BOX_W)  # the largest amounts shrink to stay off the rim
    fields = [field(n, *P(x + air, y + 34), BAR_BOX_W - 2 * air, 48, 34, pal["value"], initial="0")
              for x, n in zip(xs, names)]
    return pics, texts, fields


def screen_class(m, name, backdrop, pictures, texts, children):
    """A bonus screen: one frame with the backdrop and decor, the guard first."""
    f = frame([pic(backdrop, OX, OY, SCREEN_W, SCREEN_H)] + [on_screen(p) for p in pictures],
              [screen_text(t) for t in texts])
    m.add_class(name, {"width": PAGE_W, "height": PAGE_H, "hitArea": False, "frames": [f],
                       "children": children})


def lerp(a, b, t):
    return a + (b - a) * t


def ease_out(t):
    return 1 - (1 - t) * (1 - t)


def ease_in(t):
    return t * t


def keys(values):
    """Motion keys from (frame, x, y[, scale]) tuples."""
    out = []
    for v in values:
        k = {"frame": v[0], "x": round(v[1], 2), "y": round(v[2], 2)}
        if len(v) > 3:
            k["scale"] = round(v[3], 3)
        out.append(k)
    return out


NOTE_X = (18, 822)
NOTE_W = 184


def note_plates(fill, rim):
    """The two plates beside the bar that explain the round (part of a backdrop)."""
    return "".join(rect(x, BAR_Y, NOTE_W, BAR_BOX_H, fill, 14, rim, 3, "opacity='0.85'") for x in NOTE_X)


def note_texts(pal, left, right):
    """Captions and hints of the two plates: (title, hint) each."""
    out = []
    for x, (title, hint) in zip(NOTE_X, (left, right)):
        out += [text(title, x, BAR_Y + 10, NOTE_W, 24, 19, pal["caption"]),
                text(hint, x, BAR_Y + 34, NOTE_W, 56, 13, pal["hint"], bold=False)]
    return out


def title_plate(m, key, w, colours):
    """The plate at the top of the screen that carries the round's name."""
    top, bottom, rim = colours
    defs, body = sc.plate((SCREEN_W - w) / 2, 4, w, 50, top, bottom, rim, 24, "pk")
    return pic(m.add_svg(key, doc(SCREEN_W, 60, body, defs)), 0, 0, SCREEN_W, 60)


def title_text(caption, w, colour):
    """The round's name on its plate."""
    return text(caption, (SCREEN_W - w) / 2, 8, w, 40, 32, colour)


def title(m, key, caption, w, colours, colour):
    """The round's name on a plate at the top of the screen: a picture and its text."""
    return title_plate(m, key, w, colours), title_text(caption, w, colour)
