"""Small SVG drawing kit shared by the art generators.

Everything is drawn in design-frame pixels (750 x 1334, y down). A `Pic` collects SVG
elements and the box they cover, so the builder can crop a picture to what it draws and
the content can place it by the centre of that box.
"""
import colorsys

from colors import hex_rgb, rgb_hex, shade  # noqa: F401 (re-exported)
import math




def ink(c):
    """Outline colour for a fill: a darker, slightly warmer tone."""
    r, g, b = hex_rgb(c)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    l = max(0.0, l * 0.55 - 0.04)
    s = min(1.0, s * 0.9 + 0.1)
    return rgb_hex(*colorsys.hls_to_rgb(h, l, s))


def fmt(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


class Pic:
    """SVG elements plus the box (x0, y0, x1, y1) that their points cover."""

    def __init__(self):
        self.els = []
        self.defs = []
        self.box = [math.inf, math.inf, -math.inf, -math.inf]

    def grow(self, pts, pad=0.0):
        b = self.box
        for x, y in pts:
            b[0] = min(b[0], x - pad)
            b[1] = min(b[1], y - pad)
            b[2] = max(b[2], x + pad)
            b[3] = max(b[3], y + pad)

    def add(self, el, pts=(), pad=0.0):
        self.els.append(el)
        self.grow(pts, pad)

    def extend(self, other):
        self.els.extend(other.els)
        self.defs.extend(other.defs)
        if other.box[0] != math.inf:
            self.grow([(other.box[0], other.box[1]), (other.box[2], other.box[3])])

    # --- shapes -----------------------------------------------------------------
    def path(self, d, pts, fill="none", stroke=None, sw=2.2, extra=""):
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            stroke, fmt(sw)) if stroke else ""
        self.add('<path d="%s" fill="%s"%s%s/>' % (d, fill, st, extra), pts, sw)

    def smooth(self, pts, fill="none", stroke=None, sw=2.2, closed=True, extra="", tension=1.0):
        self.path(smooth_d(pts, closed, tension), pts, fill, stroke, sw, extra)

    def poly(self, pts, fill="none", stroke=None, sw=2.2, closed=True, extra=""):
        d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + (" Z" if closed else "")
        self.path(d, pts, fill, stroke, sw, extra)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=2.2, extra=""):
        st = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)) if stroke else ""
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, st, extra),
            [(cx - rx, cy - ry), (cx + rx, cy + ry)], sw)

    def circle(self, cx, cy, r, fill, stroke=None, sw=2.2, extra=""):
        self.ellipse(cx, cy, r, r, fill, stroke, sw, extra)

    def raw(self, el, box=None):
        self.els.append(el)
        if box:
            self.grow([(box[0], box[1]), (box[2], box[3])])

    # --- output -----------------------------------------------------------------
    def svg(self, view, out_w, out_h, background=None):
        x0, y0, w, h = view
        bg = '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
            fmt(x0), fmt(y0), fmt(w), fmt(h), background) if background else ""
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="%s %s %s %s">%s%s%s</svg>' % (
                    out_w, out_h, fmt(x0), fmt(y0), fmt(w), fmt(h), defs, bg, "".join(self.els)))


def smooth_d(pts, closed=True, tension=1.0):
    """Catmull-Rom spline through the points, as cubic Bezier path data."""
    n = len(pts)
    if n < 3:
        return "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + (" Z" if closed else "")
    out = ["M%s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))]
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        out.append("C%s %s %s %s %s %s" % tuple(fmt(v) for v in (*c1, *c2, *p2)))
    if closed:
        out.append("Z")
    return " ".join(out)


def mirror(pts, cx):
    return [(2 * cx - x, y) for x, y in pts]


def both_sides(half, cx):
    """A closed outline from one side's points (top to bottom), mirrored back up."""
    return list(half) + list(reversed(mirror(half, cx)))


def limb(points, widths, t_from=0.0, t_to=1.0, grow=0.0, flare=0.0):
    """Outline of a tapered limb along a polyline, between fractions t_from and t_to.

    `flare` widens the far end (bell sleeves, wide trousers)."""
    samples = []
    steps = 12
    total = sum(math.dist(points[i], points[i + 1]) for i in range(len(points) - 1))
    for k in range(steps + 1):
        t = t_from + (t_to - t_from) * k / steps
        samples.append(_along(points, widths, t, total))
    left, right = [], []
    for i, (p, w, d) in enumerate(samples):
        f = i / steps
        ww = w / 2 + grow + flare * f * f
        nx, ny = -d[1], d[0]
        left.append((p[0] + nx * ww, p[1] + ny * ww))
        right.append((p[0] - nx * ww, p[1] - ny * ww))
    return left + list(reversed(right))


def _along(points, widths, t, total):
    target = t * total
    acc = 0.0
    for i in range(len(points) - 1):
        seg = math.dist(points[i], points[i + 1])
        if acc + seg >= target or i == len(points) - 2:
            f = 0.0 if seg == 0 else max(0.0, min(1.0, (target - acc) / seg))
            x = points[i][0] + (points[i + 1][0] - points[i][0]) * f
            y = points[i][1] + (points[i + 1][1] - points[i][1]) * f
            w = widths[i] + (widths[i + 1] - widths[i]) * f
            dx, dy = points[i + 1][0] - points[i][0], points[i + 1][1] - points[i][1]
            ln = math.hypot(dx, dy) or 1.0
            return (x, y), w, (dx / ln, dy / ln)
        acc += seg
    return points[-1], widths[-1], (0.0, 1.0)


def lerp(a, b, t):
    return a + (b - a) * t


def pattern_def(pid, kind, c1, c2, scale=1.0):
    """A repeating fabric pattern filled over a base colour."""
    s = scale
    if kind == "dots":
        return ('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse">'
                '<circle cx="%s" cy="%s" r="%s" fill="%s"/><circle cx="%s" cy="%s" r="%s" fill="%s"/></pattern>'
                % (pid, fmt(16 * s), fmt(16 * s), fmt(4 * s), fmt(4 * s), fmt(2.2 * s), c2,
                   fmt(12 * s), fmt(12 * s), fmt(2.2 * s), c2))
    if kind == "stripes":
        return ('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse" patternTransform="rotate(90)">'
                '<rect width="%s" height="%s" fill="%s"/></pattern>'
                % (pid, fmt(14 * s), fmt(14 * s), fmt(5 * s), fmt(14 * s), c2))
    if kind == "lace":
        s = s * 1.4
        return ('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse">'
                '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
                '<circle cx="0" cy="0" r="%s" fill="%s"/><circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                '<path d="M0 %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s"/></pattern>'
                % (pid, fmt(18 * s), fmt(18 * s), fmt(9 * s), fmt(9 * s), fmt(4.5 * s), c2, fmt(1.1 * s),
                   fmt(1.6 * s), c2, fmt(18 * s), fmt(18 * s), fmt(1.6 * s), c2,
                   fmt(9 * s), fmt(9 * s), fmt(3 * s), fmt(18 * s), fmt(9 * s), c2, fmt(0.9 * s)))
    if kind == "floral":
        petals = "".join('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
            fmt((12 + 4.2 * math.cos(math.radians(a))) * s), fmt((12 + 4.2 * math.sin(math.radians(a))) * s), fmt(3.2 * s), c2)
            for a in (0, 72, 144, 216, 288))
        return ('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse">%s'
                '<circle cx="%s" cy="%s" r="%s" fill="#f6d36b"/>'
                '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#7fae6a" opacity="0.8"/></pattern>'
                % (pid, fmt(28 * s), fmt(28 * s), petals, fmt(12 * s), fmt(12 * s), fmt(2 * s),
                   fmt(23 * s), fmt(23 * s), fmt(3.6 * s), fmt(1.8 * s)))
    if kind == "sequins":
        return ('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse">'
                '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.75"/>'
                '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.7"/></pattern>'
                % (pid, fmt(10 * s), fmt(10 * s), fmt(5 * s), fmt(5 * s), fmt(2.4 * s), c2,
                   fmt(4.2 * s), fmt(4.2 * s), fmt(0.8 * s)))
    if kind == "check":
        return ('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse">'
                '<rect width="%s" height="%s" fill="%s" opacity="0.45"/>'
                '<rect width="%s" height="%s" fill="%s" opacity="0.45"/></pattern>'
                % (pid, fmt(20 * s), fmt(20 * s), fmt(20 * s), fmt(7 * s), c2, fmt(7 * s), fmt(20 * s), c2))
    return ""
