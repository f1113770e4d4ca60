"""The symbol tile every slot symbol stands on. The tile's colour and rim grow
richer with the symbol's value, so a player reads the order of the symbols at
a glance; the special symbols get bursts and glints of their own."""

from svgkit import doc, lin, rad, rect, circle, poly, rays_in_box, sparkle, star_points, group, frame, pic, text

# Rim per value step: plain, plain, silver, silver, gold, gold.
RIMS = ["#6f6a5c", "#8a8472", "#c9d2dc", "#e8eef5", "#ffd75a", "#ffe98f"]


def tile(top, bottom, rim, burst=None, rim_width=3):
    """Defs and body of a 100 x 100 tile in the given colours."""
    defs = (rad("t", [top, bottom], 0.5, 0.4, 0.75) +
            lin("gl", [(0, "#ffffff", 0.35), (1, "#ffffff", 0)]))
    body = rect(4, 4, 92, 92, "url(#t)", 16, rim, rim_width)
    if burst:
        body += rays_in_box(50, 50, 8, 16, burst, 11, (5, 5, 90, 90, 15), extra="opacity='0.35'")
        body += rect(4, 4, 92, 92, "none", 16, rim, rim_width)
    body += rect(9, 8, 82, 36, "url(#gl)", 12)
    return defs, body


def value_dots(rank, colour="#ffe98f"):
    """Small stars along the tile's bottom edge: one per value step above zero."""
    if rank <= 0:
        return ""
    w = 10
    x0 = 50 - (rank - 1) * w / 2
    return "".join(poly(star_points(x0 + i * w, 89, 4.2, 1.8), colour, "#5a3a00", 0.8) for i in range(rank))


def tile_doc(top, bottom, rim, stars, body, extra_defs="", burst=None, rim_width=3):
    """A whole 100 x 100 symbol picture: the tile, the symbol's body and its stars."""
    tdefs, tbody = tile(top, bottom, rim, burst, rim_width)
    return doc(100, 100, tbody + body + value_dots(stars), tdefs + extra_defs)


def symbol_doc(tile_colours, rank, body, extra_defs="", burst=None):
    top, bottom = tile_colours[rank] if rank < len(tile_colours) else tile_colours[-1]
    ordinary = rank < 6
    return tile_doc(top, bottom, RIMS[rank] if ordinary else "#ffffff", rank if ordinary else 0, body,
                    extra_defs, burst, 3 if ordinary else 4)


def highlight_doc(bonus_body, extra_defs, glow_colour, ring_colour):
    """The lit bonus symbol: the bonus picture on a bright burst with a ring."""
    defs = (rad("h", [(0, "#ffffff", 1), (0.45, glow_colour, 1), (1, ring_colour, 1)], 0.5, 0.5, 0.7) +
            extra_defs)
    body = (rect(1, 1, 98, 98, "url(#h)", 18, ring_colour, 5) +
            rays_in_box(50, 50, 6, 20, "#ffffff", 9, (2, 2, 96, 96, 17), extra="opacity='0.55'") +
            rect(1, 1, 98, 98, "none", 18, "#ffffff", 2) +
            bonus_body + sparkle(16, 16, 10) + sparkle(84, 20, 8) + sparkle(82, 84, 10) +
            sparkle(18, 82, 7))
    return doc(100, 100, body, defs)


def caption(captions, i, colour=None):
    """The word under the wild, jackpot and bonus tiles (none for the others)."""
    if i not in captions:
        return []
    t, c = captions[i]
    return [text(t, 0, 76, 100, 20, 15 if i == 7 else 17, colour or c)]


def symbol_frames(m, stem, tiles, symbols, captions, bursts, lit_glow, lit_ring, lit_caption):
    """The ten frames of a game's symbol class: symbols 0 to 8 on their tiles,
    then the lit bonus symbol."""
    frames = []
    for i, f in enumerate(symbols):
        body, defs = f()
        key = m.add_svg(f"{stem}_sym_{i}", symbol_doc(tiles, i, body, defs, bursts.get(i)))
        frames.append(frame([pic(key)], caption(captions, i)))
    body, defs = symbols[8]()
    lit = m.add_svg(f"{stem}_sym_bonus_lit", highlight_doc(body, defs, lit_glow, lit_ring))
    frames.append(frame([pic(lit)], caption(captions, 8, lit_caption)))
    return frames
