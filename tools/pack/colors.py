"""Colour helpers shared by the pack's drawing steps: hex colours and shading."""


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in (r, g, b))


def shade(c, k):
    """k < 0 darkens, k > 0 lightens (fraction of the way to black or white)."""
    r, g, b = hex_rgb(c)
    if k < 0:
        return rgb_hex(r * (1 + k), g * (1 + k), b * (1 + k))
    return rgb_hex(r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k)
