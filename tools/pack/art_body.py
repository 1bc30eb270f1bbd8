"""Body shapes and the skin layer.

Garments are drawn from the same landmarks, so anything made for a shape fits every model
that stands on it.
"""
import json
import os

from art_draw import Pic, both_sides, ink, limb, shade, smooth_d

_BODIES = None


def bodies(src_dir):
    global _BODIES
    if _BODIES is None:
        with open(os.path.join(src_dir, "art", "bodies.json"), encoding="utf-8") as f:
            raw = json.load(f)
        _BODIES = {k: Body(k, v) for k, v in raw.items() if not k.startswith("_")}
    return _BODIES


class Body:
    def __init__(self, kind, d):
        self.kind = kind
        self.d = d
        self.cx = d["cx"]
        self.head = d["head"]
        self.neck = d["neck"]
        self.shoulder = d["shoulder"]
        self.torso = d["torso"]
        self.legs = d["legs"]
        self.face = d["face"]

    # --- widths --------------------------------------------------------------------
    def half(self, y):
        """Half width of the torso at height y (shoulder line to crotch)."""
        rows = [(self.shoulder["y"], self.shoulder["w"] - 4)] + [tuple(r) for r in self.torso]
        if y <= rows[0][0]:
            return rows[0][1]
        for (y0, w0), (y1, w1) in zip(rows, rows[1:]):
            if y <= y1:
                t = (y - y0) / (y1 - y0)
                return w0 + (w1 - w0) * t
        return rows[-1][1]

    def leg_axis(self, y):
        """(centre offset, half width) of one leg at height y."""
        lg = self.legs
        hip_y, hip_w = self.torso[-2]
        rows = [(lg["crotch"], self.torso[-1][1] / 2.0, self.torso[-1][1] / 2.0 + 1),
                (lg["knee"][0], lg["knee"][1], lg["knee"][2]),
                (lg["calf"][0], lg["calf"][1], lg["calf"][2]),
                (lg["ankle"][0], lg["ankle"][1], lg["ankle"][2])]
        if y <= rows[0][0]:
            return rows[0][1], rows[0][2]
        for a, b in zip(rows, rows[1:]):
            if y <= b[0]:
                t = (y - a[0]) / (b[0] - a[0])
                return a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t
        return rows[-1][1], rows[-1][2]

    def arm(self, side):
        """Arm polyline (shoulder, elbow, wrist) and widths for side -1 (viewer's left) or 1."""
        pts = [(self.cx + side * a[0], a[1]) for a in self.d["arm"]]
        ws = [a[2] for a in self.d["arm"]]
        return pts, ws

    def hand(self, side):
        h = self.d["hand"]
        return self.cx + side * h[0], h[1], h[2]

    def outline(self):
        """Torso and legs as one closed outline."""
        cx = self.cx
        nk, sh, lg = self.neck, self.shoulder, self.legs
        half = [(cx - nk["w"], nk["top"] + 20), (cx - nk["w"] - 1, sh["y"] - 10),
                (cx - sh["w"] * 0.62, sh["y"] - 3), (cx - sh["w"] + 3, sh["y"] + 4),
                (cx - sh["w"] - 2, sh["y"] + 22)]
        for y, w in self.torso:
            half.append((cx - w, y))
        # outer leg
        for y in (lg["knee"][0] - 60, lg["knee"][0], lg["calf"][0], lg["ankle"][0]):
            c, w = self.leg_axis(y)
            half.append((cx - c - w, y))
        c, w = self.leg_axis(lg["ankle"][0])
        toe = lg["toe"]
        half += [(cx - c - w - 3, toe - 14), (cx - c - 4, toe), (cx - c + 4, toe - 1), (cx - c + w + 1, toe - 14)]
        for y in (lg["ankle"][0], lg["calf"][0], lg["knee"][0], lg["knee"][0] - 60):
            c, w = self.leg_axis(y)
            half.append((cx - c + w, y))
        half.append((cx - 3, lg["crotch"] + 6))
        return both_sides(half, cx)

    def face_outline(self):
        cx, h = self.cx, self.head
        top, chin, rx, cy = h["top"], h["chin"], h["rx"], h["cy"]
        half = [(cx, top), (cx - rx * 0.72, top + 8), (cx - rx, cy - 22), (cx - rx + 1, cy + 8),
                (cx - rx * 0.78, cy + 38), (cx - rx * 0.42, chin - 8)]
        return [(cx, chin)] + list(reversed(half[1:])) + [(cx, top)] + [(2 * cx - x, y) for x, y in half[1:]]


def union(p, shapes, fill, line, sw=2.4):
    """Outlined union: every outline first, then every fill, so inner seams vanish."""
    for d in shapes:
        p.path(d[0], d[1], fill=fill, stroke=line, sw=sw * 2)
    for d in shapes:
        p.path(d[0], d[1], fill=fill)


def limb_d(body, side, grow=0.0):
    pts, ws = body.arm(side)
    hx, hy, hr = body.hand(side)
    out = limb(pts + [(hx, hy - hr * 0.6)], ws + [ws[-1] * 0.95], grow=grow)
    return smooth_d(out, True, 0.8), out


def hand_d(body, side):
    hx, hy, hr = body.hand(side)
    pts = [(hx - hr, hy - hr * 1.2), (hx + hr, hy - hr * 1.2), (hx + hr * 1.05, hy + hr * 0.3),
           (hx + hr * 0.45 * side, hy + hr * 1.45), (hx - hr * 0.3 * side, hy + hr * 1.3), (hx - hr * 1.05, hy + hr * 0.2)]
    return smooth_d(pts, True), pts


def draw_skin(body, tone, under):
    """The body in underwear: the model's skin layer."""
    p = Pic()
    line = ink(tone)
    cx = body.cx
    shapes = []
    for side in (-1, 1):
        shapes.append(limb_d(body, side))
        shapes.append(hand_d(body, side))
        ax, ay = body.arm(side)[0][0]
        aw = body.arm(side)[1][0]
        shapes.append((smooth_d([(ax - aw * 0.55, ay + 6), (ax - aw * 0.2, ay - aw * 0.45), (ax + aw * 0.4, ay - aw * 0.42),
                                 (ax + aw * 0.6, ay + 10), (ax, ay + 22)]), [(ax - aw, ay - aw), (ax + aw, ay + aw)]))
    outline = body.outline()
    shapes.append((smooth_d(outline, True, 0.9), outline))
    nk = body.neck
    neck = [(cx - nk["w"], nk["top"]), (cx + nk["w"], nk["top"]), (cx + nk["w"] + 1, nk["bottom"]),
            (cx - nk["w"] - 1, nk["bottom"])]
    shapes.append(("M" + " L".join("%s %s" % q for q in neck) + " Z", neck))
    union(p, shapes, tone, line, 1.2)
    # collarbones and a soft neck shadow
    sh = body.shoulder
    for side in (-1, 1):
        p.path("M%s %s Q%s %s %s %s" % (cx + side * 8, sh["y"] + 8, cx + side * 22, sh["y"] + 3, cx + side * 34, sh["y"] + 5),
               [], stroke=shade(line, 0.35), sw=1.4)
    p.path("M%s %s Q%s %s %s %s Z" % (cx - nk["w"], nk["top"] + 14, cx, nk["top"] + 36, cx + nk["w"], nk["top"] + 14),
           [], fill=shade(tone, -0.09))
    # underwear
    lg = body.legs
    uw = under
    if body.kind == "G":
        y0 = body.torso[-3][0] + 12
        c, w = body.leg_axis(lg["crotch"] + 40)
        p.smooth([(cx - body.half(y0) - 1, y0), (cx + body.half(y0) + 1, y0), (cx + body.half(lg["crotch"]) + 2, lg["crotch"]),
                  (cx + c + w + 2, lg["crotch"] + 40), (cx + 4, lg["crotch"] + 40), (cx, lg["crotch"] + 14),
                  (cx - 4, lg["crotch"] + 40), (cx - c - w - 2, lg["crotch"] + 40), (cx - body.half(lg["crotch"]) - 2, lg["crotch"])],
                 fill=uw, stroke=ink(uw), tension=0.35)
        p.path("M%s %s L%s %s" % (cx - body.half(y0), y0 + 10, cx + body.half(y0), y0 + 10), [], stroke=shade(uw, -0.15), sw=2)
    else:
        b0, b1 = body.torso[1][0] - 16, body.torso[2][0] + 2
        p.smooth([(cx - body.half(b0) - 1, b0), (cx - 14, b0 - 4), (cx, b0 + 8), (cx + 14, b0 - 4), (cx + body.half(b0) + 1, b0),
                  (cx + body.half(b1) + 1, b1), (cx, b1 + 3), (cx - body.half(b1) - 1, b1)], fill=uw, stroke=ink(uw), tension=0.45)
        y0 = body.torso[-2][0] - 6
        p.smooth([(cx - body.half(y0) - 1, y0), (cx, y0 + 4), (cx + body.half(y0) + 1, y0),
                  (cx + 22, lg["crotch"] + 4), (cx, lg["crotch"] + 12), (cx - 22, lg["crotch"] + 4)],
                 fill=uw, stroke=ink(uw), tension=0.5)
    # ears, head, nose
    ex, ey = body.face["ear"]
    for side in (-1, 1):
        p.ellipse(cx + side * ex, ey, 8, 12, tone, line, 2.2)
        p.path("M%s %s Q%s %s %s %s" % (cx + side * (ex + 2), ey - 6, cx + side * (ex + 4), ey, cx + side * (ex + 1), ey + 6),
               [], stroke=shade(line, 0.3), sw=1.4)
    p.smooth(body.face_outline(), fill=tone, stroke=line, sw=2.4)
    ny = body.face["nose"]
    p.path("M%s %s Q%s %s %s %s" % (cx - 4, ny - 1, cx, ny + 4, cx + 4, ny - 1), [], stroke=shade(line, 0.25), sw=1.8)
    return p
