"""Playing-card pieces every gamble draws with: the four suit signs and the
two card colours. Suits are numbered 0 clubs, 1 diamonds, 2 hearts, 3 spades."""

from svgkit import circle, path

SUIT_NAMES = ["clubs", "diamonds", "hearts", "spades"]
RED = "#d0142c"
BLACK = "#1b1b28"


def suit_shape(suit, cx, cy, size, fill):
    """A suit sign centred at (cx, cy), about `size` units tall."""
    k = size / 100.0

    def P(d):
        return path(d, fill, extra=f"transform='translate({cx - 50 * k:.2f},{cy - 50 * k:.2f}) scale({k:.4f})'")

    if suit == 0:  # clubs: three leaves and a stem
        return (circle(cx, cy - 22 * k, 22 * k, fill) + circle(cx - 24 * k, cy + 8 * k, 22 * k, fill) +
                circle(cx + 24 * k, cy + 8 * k, 22 * k, fill) +
                P("M50,40 L60,92 Q50,88 40,92 Z") + circle(cx, cy + 4 * k, 12 * k, fill))
    if suit == 1:  # diamonds
        return P("M50,2 Q66,30 90,50 Q66,70 50,98 Q34,70 10,50 Q34,30 50,2 Z")
    if suit == 2:  # hearts
        return P("M50,94 C20,70 2,50 6,28 C10,8 38,4 50,28 C62,4 90,8 94,28 C98,50 80,70 50,94 Z")
    # spades
    return (P("M50,4 C66,26 96,42 94,62 C92,80 70,84 56,72 Q58,86 66,96 L34,96 Q42,86 44,72 "
              "C30,84 8,80 6,62 C4,42 34,26 50,4 Z"))
