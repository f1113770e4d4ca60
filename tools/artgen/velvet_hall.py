"""The velvet hall under a marquee of bulbs: the background of the lobby and
of the side pages (the card-pick bonus and the stand-alone gamble)."""

from svgkit import lin, rad, rect, circle, ellipse, path, rays


def hall_defs(velvet_cy=0.42, velvet_r=0.75, spot_opacity=0.35):
    """The gradients hall_body() paints with."""
    return (rad("velvet", [(0, "#7a1838"), (0.55, "#3e0a24"), (1, "#12030c")], 0.5, velvet_cy, velvet_r) +
            lin("goldh", ["#8a5410", "#ffe9a0", "#f0b43c", "#8a5410"], 0, 0, 1, 0) +
            lin("floor", [(0, "#2a0618", 0.0), (1, "#08010a", 0.95)]) +
            rad("spot", [(0, "#ffe9b0", spot_opacity), (1, "#ffe9b0", 0)], 0.5, 0.5, 0.5))


def hall_body(w, h, marquee=96, rays_y=150, ray_opacity=0.06, spot=(430, 470, 210), floor_y=580):
    """Velvet with a faint sunburst, curtains on both sides, a glow on the
    floor and the marquee along the top (`marquee` units tall, a gold rail
    at its foot, a row of bulbs)."""
    body = rect(0, 0, w, h, "url(#velvet)")
    body += rays(w / 2, rays_y, 40, 1100, 28, "#ffd98a", 6, extra=f"opacity='{ray_opacity}'")
    for side in (0, 1):
        x0 = 0 if side == 0 else w
        sgn = 1 if side == 0 else -1
        for k in range(5):
            xa = x0 + sgn * (k * 18)
            body += path(f"M{xa},0 Q{xa + sgn * 34},{h * 0.45} {xa + sgn * 10},{h} L{xa + sgn * 22},{h} "
                         f"Q{xa + sgn * 48},{h * 0.45} {xa + sgn * 18},0 Z",
                         "#5a0c28" if k % 2 else "#8a1a3e", extra="opacity='0.85'")
    spot_y, spot_rx, spot_ry = spot
    body += ellipse(w / 2, spot_y, spot_rx, spot_ry, "url(#spot)")
    body += rect(0, floor_y, w, h - floor_y, "url(#floor)")
    body += rect(0, 0, w, marquee, "#22061a")
    body += rect(0, marquee - 4, w, 6, "url(#goldh)")
    for i in range(26):
        x = 20 + i * 39.2
        body += circle(x, 10, 5, "#fff4c0" if i % 2 else "#ffc04a", extra="opacity='0.95'")
        body += circle(x, 10, 9, "#ffe08a", extra="opacity='0.18'")
    return body
