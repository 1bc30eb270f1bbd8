"""Pictures of items, drawn on the body landmarks.

`draw(spec, body)` returns (front, back): two `Pic`s in design-frame pixels; back may be
None. A spec is {"type": type id, "kind": family kind, "p": family params, "c": colours}.
"""
import math

from art_body import union
from art_draw import Pic, ink, limb, lerp, pattern_def, shade, smooth_d

_pid = [0]


def _pattern(pic, kind, base, scale=1.0):
    if not kind or kind == "none":
        return None
    _pid[0] += 1
    pid = "pt%d" % _pid[0]
    c2 = shade(base, -0.18) if kind not in ("sequins", "lace") else (
        "#ffffff" if kind == "sequins" else shade(base, -0.14))
    if kind == "floral":
        c2 = shade(base, -0.3)
    pic.defs.append(pattern_def(pid, kind, base, c2, scale))
    return "url(#%s)" % pid


def _shapes_fill(pic, shapes, fill, pattern, line=None, sw=1.2):
    union(pic, shapes, fill, line or ink(fill), sw)
    if pattern:
        for d, pts in shapes:
            pic.path(d, pts, fill=pattern, extra=' opacity="0.9"')


def _d(pts, tension=1.0, closed=True):
    return smooth_d(pts, closed, tension), pts


# --- skirts and bodices ----------------------------------------------------------------

SKIRTS = {
    # silhouette: list of (y, half width); the first row is the waist
    "ball": [(0, 3), (85, 30), (165, 48), (250, 110), (330, 158), (400, 182)],
    "aline": [(0, 3), (85, 28), (200, 54), (300, 84), (395, 112)],
    "mermaid": [(0, 3), (85, 27), (180, 16), (255, 14), (320, 50), (405, 112)],
    "sheath": [(0, 3), (85, 27), (190, 22), (300, 20), (385, 26)],
    "tea": [(0, 3), (85, 30), (200, 60), (300, 86)],
    "mini": [(0, 3), (85, 30), (170, 48)],
    "midi": [(0, 3), (85, 30), (180, 46), (255, 62)],
    "tulle": [(0, 3), (85, 40), (180, 86), (300, 128), (395, 150)],
}


def skirt_shape(body, top_y, sil, hem_wave=0):
    rows = SKIRTS[sil]
    cx = body.cx
    half = []
    for dy, extra in rows:
        y = top_y + dy
        if dy == 0:
            w = body.half(y) + extra
        else:
            w = max(body.half(min(y, body.legs["crotch"])) + extra if y < body.legs["crotch"] else 0,
                    _leg_span(body, y) + extra)
        half.append((cx - w, y))
    hem_y = half[-1][1]
    hw = cx - half[-1][0]
    pts = half[:]
    n = 6
    for i in range(1, n):
        x = cx - hw + 2 * hw * i / n
        bump = (hem_wave if i % 2 else -hem_wave * 0.2) + 6 * math.sin(math.pi * i / n)
        pts.append((x, hem_y + bump))
    pts += list(reversed([(2 * cx - x, y) for x, y in half]))
    return pts, hem_y, hw


def _leg_span(body, y):
    c, w = body.leg_axis(min(y, body.legs["ankle"][0]))
    return c + w


def bodice_shape(body, neck, bottom_y, ease=2.5):
    """Closed outline from the neckline down to bottom_y."""
    cx = body.cx
    sh = body.shoulder
    nk = body.neck
    bust = body.torso[1][0]
    side = []
    if neck in ("strapless", "sweetheart"):
        top = bust - 18
        side = [(cx - body.half(top) - ease, top)]
    elif neck == "offshoulder":
        top = sh["y"] + 34
        side = [(cx - body.half(top) - 20, top - 4)]
    elif neck == "halter":
        side = [(cx - nk["w"] - 3, nk["bottom"] - 14), (cx - body.half(bust - 22) - ease, bust - 22)]
    elif neck in ("boat", "high", "collar"):
        side = [(cx - nk["w"] - 5, nk["bottom"] - 6), (cx - sh["w"] + 6, sh["y"]), (cx - sh["w"] - 2, sh["y"] + 18)]
    else:  # vneck, square, scoop: straps over the shoulders
        side = [(cx - nk["w"] - 12, sh["y"] - 6), (cx - nk["w"] - 26, sh["y"] - 4),
                (cx - body.half(sh["y"] + 30) - ease, sh["y"] + 34)]
    y = side[-1][1] + 28
    while y < bottom_y - 10:
        side.append((cx - body.half(y) - ease, y))
        y += 30
    side.append((cx - body.half(bottom_y) - ease, bottom_y))
    pts = side + list(reversed([(2 * cx - x, yy) for x, yy in side]))
    # neckline across the top (from the right side back to the left)
    first = side[0]
    if neck == "sweetheart":
        top = first[1]
        pts += [(cx + 20, top - 6), (cx, top + 10), (cx - 20, top - 6)]
    elif neck == "offshoulder":
        top = first[1]
        pts += [(cx + 40, top + 4), (cx, top + 10), (cx - 40, top + 4)]
    elif neck == "vneck":
        pts += [(cx, bust + 6)]
    elif neck == "square":
        pts += [(cx + nk["w"] + 12, bust - 20), (cx - nk["w"] - 12, bust - 20)]
    elif neck == "scoop":
        pts += [(cx + 22, sh["y"] + 30), (cx, sh["y"] + 42), (cx - 22, sh["y"] + 30)]
    elif neck == "halter":
        pts += [(cx + nk["w"] - 2, nk["bottom"] - 12), (cx, bust - 6), (cx - nk["w"] + 2, nk["bottom"] - 12)]
    elif neck in ("high", "collar"):
        pts += [(cx + nk["w"] + 3, nk["bottom"] - 8), (cx, nk["bottom"] + 2), (cx - nk["w"] - 3, nk["bottom"] - 8)]
    elif neck == "boat":
        pts += [(cx + 30, sh["y"] - 2), (cx, sh["y"] + 6), (cx - 30, sh["y"] - 2)]
    return pts


def sleeve_shapes(body, sleeve, grow=3.0):
    out = []
    spans = {"cap": (0.0, 0.14, 3, 0), "short": (0.0, 0.3, 3, 2), "elbow": (0.0, 0.52, 3, 2),
             "long": (0.0, 0.93, 3, 0), "puff": (0.0, 0.2, 9, 2), "flutter": (0.0, 0.27, 3, 12),
             "bell": (0.0, 0.9, 3, 14), "sheer": (0.0, 0.92, 2, 2)}
    if sleeve not in spans:
        return out
    a, b, g, fl = spans[sleeve]
    for side in (-1, 1):
        pts, ws = body.arm(side)
        hx, hy, hr = body.hand(side)
        outl = limb(pts + [(hx, hy - hr)], ws + [ws[-1]], a, b, grow=g, flare=fl)
        # round shoulder cap
        ax, ay = pts[0]
        aw = ws[0] / 2 + g + 2
        cap = [(ax - aw, ay + 8), (ax - aw * 0.4, ay - aw * 0.85), (ax + aw * 0.6, ay - aw * 0.8), (ax + aw, ay + 10)]
        out.append(_d(outl, 0.8))
        out.append(_d(cap + [(ax, ay + 20)], 1.0))
    return out


def _folds(pic, body, top_y, hem_y, hw, col, n=4):
    cx = body.cx
    for i in range(n):
        f = (i + 0.5) / n
        x0 = cx - 26 + 52 * f
        x1 = cx - hw * 0.85 + 2 * hw * 0.85 * f
        pic.path("M%s %s Q%s %s %s %s" % (x0, top_y + 30, lerp(x0, x1, 0.4), lerp(top_y, hem_y, 0.55), x1, hem_y - 10),
                 [], stroke=col, sw=1.8, extra=' opacity="0.55"')


def _sash(pic, body, y, col, bow=True):
    cx = body.cx
    w = body.half(y) + 4
    pic.smooth([(cx - w, y - 8), (cx + w, y - 8), (cx + w, y + 8), (cx - w, y + 8)], fill=col, stroke=ink(col), sw=1.6, tension=0.2)
    if bow:
        for s in (-1, 1):
            pic.smooth([(cx, y), (cx + s * 20, y - 12), (cx + s * 24, y + 2), (cx + s * 18, y + 12)], fill=col, stroke=ink(col), sw=1.6)
        pic.circle(cx, y, 6, shade(col, -0.1), ink(col), 1.4)


def dress(body, p, c):
    pic = Pic()
    main, acc = c[0], c[1]
    pat = _pattern(pic, p.get("pattern"), main)
    waist = body.torso[2][0] if p.get("sil") == "empire" or p.get("empire") else body.torso[3][0]
    sil = p.get("sil", "aline")
    sil_key = "aline" if sil == "empire" else sil
    bod = bodice_shape(body, p.get("neck", "sweetheart"), waist + 4)
    sk, hem_y, hw = skirt_shape(body, waist, sil_key, p.get("wave", 4))
    shapes = sleeve_shapes(body, p.get("sleeve", "none")) + [_d(sk, 0.85), _d(bod, 0.6)]
    _shapes_fill(pic, shapes, main, pat)
    _folds(pic, body, waist, hem_y, hw, shade(main, -0.2), 5 if hw > 100 else 3)
    pic.path("M%s %s Q%s %s %s %s" % (body.cx - body.half(waist) - 2, waist + 2, body.cx, waist + 8,
                                      body.cx + body.half(waist) + 2, waist + 2), [], stroke=ink(main), sw=1.6)
    if p.get("sash"):
        _sash(pic, body, waist, acc, p.get("bow", True))
    if p.get("trim"):
        pic.path(smooth_d(sk[len(sk) // 2 - 4:len(sk) // 2 + 4], False), [], stroke=acc, sw=5, extra=' opacity="0.85"')
    back = None
    if p.get("train"):
        back = Pic()
        cx = body.cx
        tr = [(cx - 50, waist + 60), (cx + 50, waist + 60), (cx + hw + 26, hem_y - 30), (cx + hw + 14, hem_y + 22),
              (cx, hem_y + 34), (cx - hw - 14, hem_y + 22), (cx - hw - 26, hem_y - 30)]
        back.smooth(tr, fill=shade(main, -0.06), stroke=ink(main), sw=2.2)
    return pic, back


def top(body, p, c):
    pic = Pic()
    main, acc = c[0], c[1]
    pat = _pattern(pic, p.get("pattern"), main)
    bottom = {"crop": body.torso[3][0] - 10, "waist": body.torso[3][0] + 10, "hip": body.torso[5][0] - 4,
              "tunic": body.torso[5][0] + 30}[p.get("len", "waist")]
    neck = p.get("neck", "scoop")
    bod = bodice_shape(body, neck, bottom, ease=3.5)
    if p.get("peplum"):
        cx = body.cx
        w = body.half(bottom)
        pep = [(cx - w - 3, bottom - 6), (cx + w + 3, bottom - 6), (cx + w + 22, bottom + 34), (cx, bottom + 40), (cx - w - 22, bottom + 34)]
        shapes = sleeve_shapes(body, p.get("sleeve", "none")) + [_d(pep, 0.8), _d(bod, 0.6)]
    else:
        shapes = sleeve_shapes(body, p.get("sleeve", "none")) + [_d(bod, 0.6)]
    _shapes_fill(pic, shapes, main, pat)
    cx = body.cx
    if p.get("shirt"):
        nk = body.neck
        sh = body.shoulder
        # placket, buttons and collar
        pic.path("M%s %s L%s %s" % (cx, nk["bottom"] - 4, cx, bottom - 4), [], stroke=ink(main), sw=1.4)
        for i in range(5):
            pic.circle(cx + 4, nk["bottom"] + 20 + i * ((bottom - nk["bottom"] - 40) / 4), 2.2, shade(main, -0.25))
        for s in (-1, 1):
            pic.poly([(cx + s * (nk["w"] + 2), nk["top"] + 34), (cx + s * 2, nk["bottom"] + 2), (cx + s * (nk["w"] + 18), nk["bottom"] + 6)],
                     fill=shade(main, 0.3), stroke=ink(main), sw=1.6)
        tie = p.get("tie")
        if tie == "bow":
            y = nk["bottom"] - 2
            for s in (-1, 1):
                pic.smooth([(cx, y), (cx + s * 18, y - 10), (cx + s * 18, y + 10)], fill=acc, stroke=ink(acc), sw=1.4, tension=0.4)
            pic.circle(cx, y, 5, shade(acc, -0.1), ink(acc), 1.2)
        elif tie == "long":
            y = nk["bottom"] - 2
            pic.poly([(cx - 7, y - 4), (cx + 7, y - 4), (cx + 4, y + 8), (cx - 4, y + 8)], fill=acc, stroke=ink(acc), sw=1.3)
            pic.poly([(cx - 4, y + 8), (cx + 4, y + 8), (cx + 11, y + 120), (cx, y + 134), (cx - 11, y + 120)], fill=acc, stroke=ink(acc), sw=1.3)
            pic.path("M%s %s L%s %s" % (cx - 8, y + 50, cx + 8, y + 40), [], stroke=shade(acc, 0.3), sw=2)
    if p.get("lace_trim"):
        pic.path(smooth_d(bod[:3], False), [], stroke=acc, sw=4)
    if p.get("belt"):
        _sash(pic, body, bottom - 8 if p.get("len") != "hip" else body.torso[3][0], acc, False)
    return pic, None


def bottom(body, p, c):
    pic = Pic()
    main, acc = c[0], c[1]
    pat = _pattern(pic, p.get("pattern"), main)
    cx = body.cx
    waist = body.torso[3][0] - 2
    form = p.get("form", "skirt")
    if form == "skirt":
        sk, hem_y, hw = skirt_shape(body, waist, p.get("sil", "midi"), p.get("wave", 3))
        _shapes_fill(pic, [_d(sk, 0.85)], main, pat)
        _folds(pic, body, waist, hem_y, hw, shade(main, -0.2), 4)
    else:
        lg = body.legs
        end = {"shorts": lg["crotch"] + 70, "capri": lg["calf"][0] + 10, "long": lg["ankle"][0] + 22}[p.get("len", "long")]
        wide = p.get("wide", 0)
        shapes = []
        for s in (-1, 1):
            pts = [(cx + s * (body.half(waist) + 2), waist), (cx + s * (body.half(lg["crotch"] - 40) + 3), lg["crotch"] - 40)]
            y = lg["crotch"] + 10
            inner = []
            while y < end:
                c0, w = body.leg_axis(y)
                f = (y - lg["crotch"]) / max(1.0, end - lg["crotch"])
                ww = w + 5 + wide * f
                pts.append((cx + s * (c0 + ww), y))
                inner.append((cx + s * max(2, c0 - ww), y))
                y += 45
            c0, w = body.leg_axis(end)
            ww = w + 5 + wide
            pts += [(cx + s * (c0 + ww), end), (cx + s * max(2, c0 - ww), end)]
            pts += list(reversed(inner)) + [(cx + s * 1, lg["crotch"] + 4), (cx, waist + 20), (cx, waist)]
            shapes.append(_d(pts, 0.5))
        hipblk = [(cx - body.half(waist) - 2, waist), (cx + body.half(waist) + 2, waist),
                  (cx + body.half(lg["crotch"] - 30) + 3, lg["crotch"] - 30), (cx, lg["crotch"] + 8),
                  (cx - body.half(lg["crotch"] - 30) - 3, lg["crotch"] - 30)]
        shapes.append(_d(hipblk, 0.4))
        _shapes_fill(pic, shapes, main, pat)
        if p.get("stripe"):
            for s in (-1, 1):
                c0, w = body.leg_axis(lg["knee"][0])
                pic.path("M%s %s L%s %s" % (cx + s * (body.half(waist + 40) + 1), waist + 40, cx + s * (c0 + w + 4 + wide * 0.5), end - 4),
                         [], stroke=acc, sw=3)
        pic.path("M%s %s L%s %s" % (cx, waist + 20, cx, lg["crotch"] - 6), [], stroke=ink(main), sw=1.4)
        for s in (-1, 1):
            c0, w = body.leg_axis(lg["knee"][0])
            pic.path("M%s %s L%s %s" % (cx + s * c0, lg["crotch"] + 40, cx + s * (c0 + 2), end - 30), [], stroke=shade(main, -0.15), sw=1.6, extra=' opacity="0.7"')
    # waistband
    w = body.half(waist) + 3
    pic.smooth([(cx - w, waist - 4), (cx + w, waist - 4), (cx + w, waist + 10), (cx - w, waist + 10)],
               fill=shade(main, -0.08) if not p.get("band") else acc, stroke=ink(main), sw=1.4, tension=0.2)
    return pic, None


def jacket(body, p, c):
    pic = Pic()
    main, acc = c[0], c[1]
    cx = body.cx
    nk, sh = body.neck, body.shoulder
    form = p.get("form", "tux")
    if form in ("tux", "suit", "tails"):
        hem = body.torso[5][0] + 14
        side = [(cx - nk["w"] - 6, nk["bottom"] - 14), (cx - sh["w"] + 4, sh["y"] - 2), (cx - sh["w"] - 4, sh["y"] + 20)]
        y = sh["y"] + 50
        while y < hem:
            side.append((cx - body.half(y) - 6, y))
            y += 40
        side.append((cx - body.half(hem) - 8, hem))
        left = side + [(cx - 4, hem + 6), (cx - 2, body.torso[3][0] - 6), (cx - 30, nk["bottom"] + 24)]
        right = [(2 * cx - x, y) for x, y in left]
        shapes = sleeve_shapes(body, "long", 5) + [_d(left, 0.5), _d(right, 0.5)]
        union(pic, shapes, main, ink(main), 1.2)
        # lapels
        for s in (-1, 1):
            lap = [(cx + s * (nk["w"] + 4), nk["bottom"] - 14), (cx + s * (nk["w"] + 30), nk["bottom"] + 22),
                   (cx + s * (nk["w"] + 22), nk["bottom"] + 36), (cx + s * 44, nk["bottom"] + 76), (cx + s * 3, body.torso[3][0] - 8),
                   (cx + s * 30, nk["bottom"] + 24), (cx + s * (nk["w"] + 2), nk["bottom"] + 2)]
            pic.poly(lap, fill=acc if p.get("satin") else shade(main, 0.12), stroke=ink(main), sw=1.5)
        for i in range(2 if form != "tails" else 1):
            pic.circle(cx - 6, body.torso[3][0] + 4 + i * 26, 3.2, shade(main, 0.35), ink(main), 1)
        for s in (-1, 1):
            pic.path("M%s %s L%s %s" % (cx + s * 30, body.torso[4][0] + 10, cx + s * 56, body.torso[4][0] + 10), [], stroke=ink(main), sw=1.6)
        if p.get("pocket"):
            pic.poly([(cx + 30, 628), (cx + 52, 624), (cx + 52, 632), (cx + 30, 636)], fill=p.get("pocket"), stroke=ink(p["pocket"]), sw=1)
        if form == "tails":
            back = Pic()
            back.smooth([(cx - 60, body.torso[3][0]), (cx + 60, body.torso[3][0]), (cx + 50, body.legs["knee"][0]),
                         (cx, body.legs["knee"][0] - 30), (cx - 50, body.legs["knee"][0])], fill=shade(main, -0.1), stroke=ink(main), sw=2.2, tension=0.6)
            return pic, back
        return pic, None
    if form == "vest":
        hem = body.torso[4][0] + 16
        side = [(cx - nk["w"] - 10, sh["y"] + 8), (cx - body.half(sh["y"] + 40) + 6, sh["y"] + 44)]
        y = sh["y"] + 80
        while y < hem:
            side.append((cx - body.half(y) - 4, y))
            y += 40
        side.append((cx - body.half(hem) - 4, hem))
        left = side + [(cx - 20, hem + 8), (cx, hem + 18), (cx - 4, nk["bottom"] + 60)]
        right = [(2 * cx - x, y) for x, y in left]
        union(pic, [_d(left, 0.4), _d(right, 0.4)], main, ink(main), 1.2)
        for i in range(4):
            pic.circle(cx, nk["bottom"] + 74 + i * 26, 3, acc, ink(acc), 1)
        return pic, None
    # feminine layers: bolero, cape, shawl
    if form == "bolero":
        bot = body.torso[1][0] + 16
        shapes = sleeve_shapes(body, p.get("sleeve", "long"), 4)
        for s in (-1, 1):
            part = [(cx + s * (nk["w"] + 6), nk["bottom"] - 8), (cx + s * (sh["w"] - 4), sh["y"] - 2), (cx + s * (sh["w"] + 6), sh["y"] + 30),
                    (cx + s * (body.half(bot) + 4), bot), (cx + s * 30, bot + 4), (cx + s * 26, sh["y"] + 30)]
            shapes.append(_d(part, 0.6))
        pat = _pattern(pic, p.get("pattern"), main)
        _shapes_fill(pic, shapes, main, pat)
        return pic, None
    if form == "cape":
        bot = body.torso[5][0] + 40
        cape = [(cx - nk["w"] - 4, nk["bottom"] - 12), (cx - sh["w"] - 8, sh["y"] + 10), (cx - sh["w"] - 40, bot),
                (cx - sh["w"] - 16, bot + 10), (cx - body.half(650) - 8, 650), (cx - 26, nk["bottom"] + 10),
                (cx + 26, nk["bottom"] + 10), (cx + body.half(650) + 8, 650), (cx + sh["w"] + 16, bot + 10),
                (cx + sh["w"] + 40, bot), (cx + sh["w"] + 8, sh["y"] + 10), (cx + nk["w"] + 4, nk["bottom"] - 12)]
        pic.smooth(cape, fill=main, stroke=ink(main), sw=2.2, tension=0.7, extra=' fill-opacity="0.82"')
        pic.circle(cx, nk["bottom"] + 6, 6, acc, ink(acc), 1.4)
        back = Pic()
        back.smooth([(cx - sh["w"] - 10, sh["y"]), (cx + sh["w"] + 10, sh["y"]), (cx + sh["w"] + 60, body.legs["ankle"][0]),
                     (cx, body.legs["ankle"][0] + 20), (cx - sh["w"] - 60, body.legs["ankle"][0])], fill=shade(main, -0.05),
                    stroke=ink(main), sw=2.2, tension=0.7, extra=' fill-opacity="0.85"')
        return pic, back
    # shawl: a soft drape over both arms
    y0 = sh["y"] + 40
    shawl = []
    for s in (-1, 1):
        pts, ws = body.arm(s)
        shawl.append(_d([(cx + s * 30, y0 - 6), (pts[0][0] + s * 22, pts[0][1] + 10), (pts[1][0] + s * 22, pts[1][1] + 20),
                         (pts[1][0] + s * 6, pts[1][1] + 40), (pts[1][0] - s * 14, pts[1][1]), (cx + s * body.half(650), 660)], 0.9))
    pic.path("M%s %s Q%s %s %s %s" % (cx - body.half(640) - 4, 640, cx, 690, cx + body.half(640) + 4, 640), [], stroke=main, sw=14, extra=' opacity="0.85"')
    _shapes_fill(pic, shawl, main, _pattern(pic, p.get("pattern"), main))
    return pic, None


def shoes(body, p, c):
    pic = Pic()
    main, acc = c[0], c[1]
    cx = body.cx
    lg = body.legs
    form = p.get("form", "pump")
    for s in (-1, 1):
        c0, w = body.leg_axis(lg["ankle"][0])
        ax = cx + s * c0
        toe = lg["toe"]
        if body.kind == "G" or form in ("oxford", "loafer", "boot_m", "espadrille"):
            top = lg["ankle"][0] - (40 if form == "boot_m" else 6)
            sh = [(ax - w - 6, top), (ax + w + 6, top), (ax + w + 9, toe - 10), (ax + 6, toe + 4), (ax - 6, toe + 4), (ax - w - 9, toe - 10)]
            pic.smooth(sh, fill=main, stroke=ink(main), sw=2, tension=0.6)
            pic.path("M%s %s Q%s %s %s %s" % (ax - w - 3, toe - 18, ax, toe - 12, ax + w + 3, toe - 18), [], stroke=shade(main, 0.35), sw=1.6)
            if form == "espadrille":
                pic.path("M%s %s L%s %s" % (ax - w - 8, toe - 4, ax + w + 8, toe - 4), [], stroke=acc, sw=4)
            if form in ("oxford",):
                pic.path("M%s %s L%s %s M%s %s L%s %s" % (ax - 5, top + 6, ax + 5, top + 12, ax + 5, top + 6, ax - 5, top + 12), [], stroke=shade(main, 0.4), sw=1.3)
            pic.ellipse(ax - 4, toe - 8, 4, 2.2, "#ffffff", extra=' opacity="0.5"')
            continue
        if form == "boot":
            top = lg["calf"][0] - 20
            cw, ww = body.leg_axis(top)
            sh = [(cx + s * cw - ww - 4, top), (cx + s * cw + ww + 4, top), (ax + w + 5, lg["ankle"][0]), (ax + w + 5, toe - 10),
                  (ax + 3, toe + 2), (ax - 3, toe + 2), (ax - w - 5, toe - 10), (ax - w - 5, lg["ankle"][0])]
            pic.smooth(sh, fill=main, stroke=ink(main), sw=2, tension=0.5)
            pic.path("M%s %s L%s %s" % (cx + s * cw - ww - 2, top + 10, cx + s * cw + ww + 2, top + 10), [], stroke=acc, sw=3)
            continue
        if form == "sneaker":
            top = lg["ankle"][0] - 4
            sh = [(ax - w - 6, top), (ax + w + 6, top), (ax + w + 8, toe - 6), (ax, toe + 6), (ax - w - 8, toe - 6)]
            pic.smooth(sh, fill=main, stroke=ink(main), sw=2, tension=0.6)
            pic.path("M%s %s L%s %s" % (ax - w - 8, toe - 4, ax + w + 8, toe - 4), [], stroke="#ffffff", sw=4)
            pic.path("M%s %s L%s %s" % (ax - w - 8, toe - 4, ax + w + 8, toe - 4), [], stroke=ink(main), sw=1, extra=' opacity="0.4"')
            continue
        # heels: a vamp over the foot, strap and a small heel behind
        vamp_top = toe - (26 if form in ("pump", "flat") else 16)
        pic.poly([(ax + s * (w - 1), lg["ankle"][0] + 4), (ax + s * (w + 4), toe + 8), (ax + s * (w + 1), toe + 8)],
                 fill=shade(main, -0.2), stroke=ink(main), sw=1.5)
        vamp = [(ax - w - 3, vamp_top), (ax + w + 3, vamp_top), (ax + w + 2, toe - 8), (ax + 1, toe + 3), (ax - w - 2, toe - 8)]
        pic.smooth(vamp, fill=main, stroke=ink(main), sw=1.8, tension=0.6)
        if form in ("sandal", "strappy"):
            for k in range(2):
                yy = lg["ankle"][0] - 4 + k * 14
                pic.path("M%s %s L%s %s" % (ax - w - 2, yy, ax + w + 2, yy + 2), [], stroke=main, sw=3.4)
        if p.get("bow") or form == "flat":
            pic.circle(ax, vamp_top + 4, 4, acc, ink(acc), 1.2)
        pic.ellipse(ax - 3, toe - 10, 3, 2, "#ffffff", extra=' opacity="0.6"')
    return pic, None


# --- hair -----------------------------------------------------------------------------

def hair(body, p, c):
    front, back = Pic(), Pic()
    col = c[0]
    hi = shade(col, 0.25)
    line = ink(col)
    cx, h = body.cx, body.head
    top, cy, rx, chin = h["top"], h["cy"], h["rx"], h["chin"]
    style = p.get("style", "long")
    male = body.kind == "G"
    # the cap that every style shares: it covers the skull and frames the face
    fringe = p.get("fringe", "side")
    cap = [(cx - rx - 6, cy + 4), (cx - rx - 5, cy - 30), (cx - rx * 0.6, top - 12), (cx, top - 16),
           (cx + rx * 0.6, top - 12), (cx + rx + 5, cy - 30), (cx + rx + 6, cy + 4)]
    if fringe == "side":
        cap += [(cx + rx - 4, cy - 12), (cx + 22, top + 26), (cx - 16, top + 34), (cx - rx + 6, cy - 8)]
    elif fringe == "centre":
        cap += [(cx + rx - 2, cy - 6), (cx + 18, top + 22), (cx, top + 14), (cx - 18, top + 22), (cx - rx + 2, cy - 6)]
    elif fringe == "bangs":
        cap += [(cx + rx - 2, cy - 10), (cx + 30, top + 44), (cx, top + 46), (cx - 30, top + 44), (cx - rx + 2, cy - 10)]
    elif fringe == "slick":
        cap += [(cx + rx - 4, cy - 24), (cx, top + 14), (cx - rx + 4, cy - 24)]
    elif fringe == "quiff":
        cap = [(cx - rx - 4, cy - 4), (cx - rx - 4, cy - 36), (cx - rx * 0.5, top - 14), (cx + 10, top - 30),
               (cx + rx * 0.75, top - 18), (cx + rx + 4, cy - 34), (cx + rx + 4, cy - 4),
               (cx + rx - 6, cy - 22), (cx + 10, top + 18), (cx - rx + 6, cy - 22)]
    if male:
        inner = {"side": [(cx + rx - 5, cy - 14), (cx + rx - 10, cy - 30), (cx + 24, top + 18), (cx - 14, top + 26), (cx - rx + 10, cy - 30), (cx - rx + 5, cy - 14)],
                 "quiff": [(cx + rx - 5, cy - 14), (cx + rx - 10, cy - 30), (cx + 12, top + 16), (cx - rx + 10, cy - 30), (cx - rx + 5, cy - 14)],
                 "slick": [(cx + rx - 5, cy - 16), (cx + rx - 12, cy - 34), (cx, top + 12), (cx - rx + 12, cy - 34), (cx - rx + 5, cy - 16)],
                 "centre": [(cx + rx - 5, cy - 14), (cx + rx - 10, cy - 30), (cx + 16, top + 20), (cx, top + 12), (cx - 16, top + 20), (cx - rx + 10, cy - 30), (cx - rx + 5, cy - 14)]}
        lift = 26 if fringe == "quiff" else 8 if style != "buzz" else 2
        cap = [(cx - rx - 3, cy - 2), (cx - rx - 5, cy - 32), (cx - rx * 0.62, top - lift * 0.6), (cx + 6, top - lift),
               (cx + rx * 0.62, top - lift * 0.7), (cx + rx + 5, cy - 32), (cx + rx + 3, cy - 2)] + inner.get(fringe, inner["side"])
        if style == "buzz":
            cap = [(cx - rx - 2, cy - 10), (cx - rx * 0.7, top - 2), (cx, top - 6), (cx + rx * 0.7, top - 2), (cx + rx + 2, cy - 10),
                   (cx + rx - 6, cy - 26), (cx, top + 16), (cx - rx + 6, cy - 26)]
    front.smooth(cap, fill=col, stroke=line, sw=2.4, tension=0.85)
    # strands
    for i in range(3):
        x = cx - 24 + i * 20
        front.path("M%s %s Q%s %s %s %s" % (x, top - 4, x + 10, top + 10, x + 6, top + 26), [], stroke=hi, sw=2.2, extra=' opacity="0.8"')
    if male:
        if style == "curly":
            for i in range(9):
                a = math.pi * (0.1 + 0.8 * i / 8)
                front.circle(cx - math.cos(a) * (rx + 2), top + 24 - math.sin(a) * 34, 13, col, line, 2)
            front.smooth(cap, fill=col, tension=0.85)
        if style == "bun":
            back.circle(cx, top - 14, 20, col, line, 2.4)
        return front, (back if back.els else None)
    # long side locks in front of the shoulders
    length = {"long": 668, "wavy": 680, "bob": chin + 14, "pixie": cy + 6, "bun": cy + 8, "pony": cy + 20,
              "braid": 700, "curly": 620, "half": 660, "updo": cy + 10}[style]
    if length > cy + 30:
        for s in (-1, 1):
            if style == "braid" and s == -1:
                continue
            x0 = cx + s * (rx + 6)
            sh_y = body.shoulder["y"]
            lock = [(x0 + s * 2, cy - 14), (x0 + s * 12, cy + 30), (x0 + s * 14, sh_y - 10), (x0 + s * 22, sh_y + 24),
                    (x0 + s * 12, length - 30), (x0 + s * 2, length), (x0 - s * 10, length - 36), (x0 - s * 4, sh_y + 20),
                    (x0 - s * 10, sh_y - 20), (x0 - s * 12, cy + 30), (x0 - s * 8, cy)]
            if style in ("wavy", "curly"):
                lock = [(x0, cy - 10), (x0 + s * 16, cy + 30), (x0 + s * 6, cy + 80), (x0 + s * 18, length - 60),
                        (x0 + s * 4, length), (x0 - s * 14, length - 40), (x0 - s * 6, cy + 60), (x0 - s * 12, cy + 10)]
            if style == "bob":
                lock = [(x0, cy - 20), (x0 + s * 8, cy + 20), (x0 + s * 4, length), (x0 - s * 20, length - 6), (x0 - s * 12, cy + 10)]
            front.smooth(lock, fill=col, stroke=line, sw=2.4)
            front.path("M%s %s Q%s %s %s %s" % (x0, cy + 10, x0 + s * 6, (cy + length) / 2, x0 - s * 4, length - 30),
                       [], stroke=hi, sw=2, extra=' opacity="0.7"')
        front.smooth(cap, fill=col, tension=0.85)
    if style == "braid":
        x0 = cx + rx - 4
        for i in range(8):
            y = cy + 10 + i * 32
            front.ellipse(x0 + 6 - i * 1.5, y, 15 - i * 0.6, 19, col, line, 2)
            front.path("M%s %s Q%s %s %s %s" % (x0 - 6 - i * 1.5, y - 6, x0 + 6, y, x0 + 16 - i * 1.5, y - 8), [], stroke=hi, sw=1.6)
        front.smooth(cap, fill=col, tension=0.85)
    # back layer
    if style in ("long", "wavy", "half", "braid", "curly"):
        wid = rx + (24 if style != "curly" else 56)
        bl = length + 20
        sh_y = body.shoulder["y"]
        half = [(cx, top - 20), (cx + wid - 8, top + 18), (cx + wid, cy + 30), (cx + wid - 4, sh_y - 20),
                (cx + wid + 6, sh_y + 30), (cx + wid - 4, bl - 30), (cx + wid - 24, bl)]
        pts = half + [(cx, bl - 20)] + [(2 * cx - x, y) for x, y in reversed(half[1:])]
        if style in ("wavy", "curly"):
            pts = [(x + (8 * math.sin(y / 22.0) if abs(x - cx) > 30 else 0), y) for x, y in pts]
        back.smooth(pts, fill=shade(col, -0.12), stroke=line, sw=2.4)
    elif style == "bob":
        back.smooth([(cx - rx - 16, top + 30), (cx, top - 18), (cx + rx + 16, top + 30), (cx + rx + 14, chin + 16),
                     (cx, chin + 4), (cx - rx - 14, chin + 16)], fill=shade(col, -0.12), stroke=line, sw=2.4)
    elif style in ("bun", "updo"):
        r = 30 if style == "bun" else 26
        back.circle(cx + (0 if style == "bun" else rx * 0.7), top - 6 if style == "bun" else top + 14, r, shade(col, -0.05), line, 2.4)
        back.path("M%s %s Q%s %s %s %s" % (cx - 18, top - 10, cx, top - 26, cx + 18, top - 10), [], stroke=hi, sw=2)
    elif style == "pony":
        back.smooth([(cx + rx - 10, top + 10), (cx + rx + 30, top + 30), (cx + rx + 36, cy + 120), (cx + rx + 14, 640),
                     (cx + rx + 6, cy + 100), (cx + rx - 4, cy)], fill=shade(col, -0.08), stroke=line, sw=2.4)
    else:  # pixie: the shared short back
        back = None
    return front, (back if back is not None and back.els else None)


def head_back(body, col):
    """The short back of the head shared by the cropped styles (item/item_head.png)."""
    p = Pic()
    cx, h = body.cx, body.head
    p.smooth([(cx - h["rx"] - 8, h["cy"]), (cx - h["rx"], h["top"] + 4), (cx, h["top"] - 14), (cx + h["rx"], h["top"] + 4),
              (cx + h["rx"] + 8, h["cy"]), (cx + h["rx"] - 2, h["cy"] + 40), (cx - h["rx"] + 2, h["cy"] + 40)],
             fill=shade(col, -0.12), stroke=ink(col), sw=2.4)
    return p


# --- head wear, ornaments, hand accessories ----------------------------------------------

def headwear(body, p, c):
    front, back = Pic(), None
    main, acc = c[0], c[1]
    cx, h = body.cx, body.head
    top, cy, rx = h["top"], h["cy"], h["rx"]
    form = p.get("form", "veil")
    if form == "veil" or form == "cathedral":
        back = Pic()
        bl = body.legs["ankle"][0] if form == "cathedral" else body.torso[5][0] + 40
        back.smooth([(cx - rx - 6, top + 10), (cx, top - 12), (cx + rx + 6, top + 10), (cx + rx + 70, bl - 60), (cx + rx + 60, bl),
                     (cx, bl + 16), (cx - rx - 60, bl), (cx - rx - 70, bl - 60)], fill="#ffffff", stroke="#d9d2ca", sw=1.8,
                    extra=' fill-opacity="0.55" stroke-opacity="0.8"')
        back.path("M%s %s Q%s %s %s %s" % (cx - rx - 40, bl - 40, cx, bl - 10, cx + rx + 40, bl - 40), [], stroke="#e4ddd6", sw=1.5, extra=' opacity="0.6"')
        front.smooth([(cx - rx - 2, top + 26), (cx - rx * 0.5, top - 6), (cx, top - 12), (cx + rx * 0.5, top - 6), (cx + rx + 2, top + 26),
                      (cx + rx - 4, top + 18), (cx, top - 2), (cx - rx + 4, top + 18)], fill=acc, stroke=ink(acc), sw=1.5)
        for i in range(5):
            front.circle(cx - 28 + i * 14, top - 4 + abs(i - 2) * 4, 4, "#fffaf0", ink(acc), 1)
        return front, back
    if form == "birdcage":
        front.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (cx - rx - 4, top + 20, cx, top - 4, cx + rx + 4, top + 20,
                                                          cx + rx + 10, cy + 18, cx + rx - 6, cy + 10),
                   [(cx - rx - 10, top - 4), (cx + rx + 12, cy + 20)], fill="url(#net)", stroke=shade(main, -0.3), sw=1.2)
        front.defs.append('<pattern id="net" width="8" height="8" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">'
                          '<path d="M0 0 L8 0 M0 0 L0 8" stroke="%s" stroke-width="0.8" opacity="0.6"/></pattern>' % shade(main, -0.35))
        front.circle(cx + rx - 6, top + 16, 12, acc, ink(acc), 1.5)
        return front, None
    if form == "crown_flowers":
        cols = [acc, main, shade(acc, 0.3), shade(main, -0.1)]
        for i in range(9):
            a = math.pi * (1.05 + 0.9 * i / 8)
            x = cx + math.cos(a) * (rx + 4)
            y = top + 34 + math.sin(a) * 40
            front.circle(x, y, 10, cols[i % 4], ink(cols[i % 4]), 1.3)
            front.circle(x, y, 3.5, "#f7d56b")
        for i in range(8):
            a = math.pi * (1.1 + 0.85 * i / 7)
            front.ellipse(cx + math.cos(a) * (rx + 12), top + 36 + math.sin(a) * 46, 6, 3, "#7fae6a", extra=' transform="rotate(%d %s %s)"' % (
                int(math.degrees(a)), cx + math.cos(a) * (rx + 12), top + 36 + math.sin(a) * 46))
        return front, None
    if form == "tiara":
        pts = [(cx - 40, top + 14)]
        for i in range(9):
            x = cx - 40 + i * 10
            pts.append((x + 5, top - (22 if i == 4 else 12 if i % 2 == 0 else 6)))
            pts.append((x + 10, top + 4 + abs(i - 4)))
        front.poly(pts + [(cx + 40, top + 16), (cx - 40, top + 16)], fill=main, stroke=ink(main), sw=1.6)
        front.circle(cx, top - 10, 5, acc, ink(acc), 1.2)
        for s in (-1, 1):
            front.circle(cx + s * 20, top - 2, 3, acc)
        return front, None
    if form in ("wide_hat", "sun_hat"):
        front.ellipse(cx, top + 14, rx + 56, 20, main, ink(main), 2)
        front.smooth([(cx - rx - 4, top + 14), (cx - rx + 4, top - 30), (cx, top - 40), (cx + rx - 4, top - 30), (cx + rx + 4, top + 14)],
                     fill=main, stroke=ink(main), sw=2)
        front.path("M%s %s Q%s %s %s %s" % (cx - rx - 2, top + 4, cx, top + 14, cx + rx + 2, top + 4), [], stroke=acc, sw=8)
        front.circle(cx + rx - 10, top + 4, 9, acc, ink(acc), 1.3)
        return front, None
    if form == "fascinator":
        x, y = cx + rx - 10, top + 10
        front.circle(x, y, 16, main, ink(main), 1.6)
        for a in (-60, -30, 0):
            front.path("M%s %s Q%s %s %s %s" % (x, y, x + 20, y - 30, x + 10 + a * 0.3, y - 56 + abs(a) * 0.3), [], stroke=acc, sw=2.2)
        front.path("M%s %s Q%s %s %s %s" % (x - 10, y + 8, x - 30, y + 30, x - 40, y + 44), [(x - 44, y + 46)], stroke=shade(main, -0.2), sw=1.2)
        return front, None
    if form == "top_hat":
        front.ellipse(cx, top + 8, rx + 22, 9, main, ink(main), 2)
        front.poly([(cx - rx + 6, top + 6), (cx - rx + 10, top - 70), (cx + rx - 10, top - 70), (cx + rx - 6, top + 6)], fill=main, stroke=ink(main), sw=2)
        front.ellipse(cx, top - 70, rx - 10, 7, shade(main, 0.12), ink(main), 1.6)
        front.poly([(cx - rx + 7, top - 8), (cx + rx - 7, top - 8), (cx + rx - 7, top + 4), (cx - rx + 7, top + 4)], fill=acc)
        return front, None
    if form in ("fedora", "boater"):
        brim = 30 if form == "fedora" else 34
        front.ellipse(cx, top + 6, rx + brim, 11, main, ink(main), 2)
        front.smooth([(cx - rx + 4, top + 6), (cx - rx + 8, top - 34), (cx, top - (30 if form == "fedora" else 38)), (cx + rx - 8, top - 34), (cx + rx - 4, top + 6)],
                     fill=main, stroke=ink(main), sw=2, tension=0.4 if form == "boater" else 1.0)
        front.path("M%s %s L%s %s" % (cx - rx + 6, top - 4, cx + rx - 6, top - 4), [], stroke=acc, sw=8)
        return front, None
    return front, None


def ornament(body, p, c):
    pic = Pic()
    main, acc = c[0], c[1]
    cx, h = body.cx, body.head
    top, cy, rx = h["top"], h["cy"], h["rx"]
    form = p.get("form", "flower")
    if form == "flower":
        x, y = cx + rx - 6, top + 30
        for a in range(0, 360, 60):
            r = math.radians(a)
            pic.circle(x + math.cos(r) * 10, y + math.sin(r) * 10, 8, main, ink(main), 1.2)
        pic.circle(x, y, 6, acc, ink(acc), 1)
        for s in (-1, 1):
            pic.ellipse(x + s * 16, y + 12, 8, 4, "#7fae6a", extra=' transform="rotate(%d %s %s)"' % (s * 30, x + s * 16, y + 12))
    elif form == "pins":
        for i, (dx, dy) in enumerate([(-30, 12), (-12, -2), (8, -6), (26, 4), (40, 22), (-40, 30)]):
            pic.circle(cx + dx, top + 20 + dy, 4.5, main, ink(main), 1)
            pic.circle(cx + dx - 1.2, top + 18.8 + dy, 1.4, "#ffffff")
    elif form == "comb":
        x, y = cx + rx - 18, top + 18
        pic.smooth([(x - 22, y + 6), (x, y - 10), (x + 22, y + 6), (x, y + 2)], fill=main, stroke=ink(main), sw=1.4)
        for i in range(5):
            pic.circle(x - 16 + i * 8, y + 2 - abs(i - 2) * 3, 3.5, acc, ink(acc), 0.8)
    elif form == "bow":
        x, y = cx + rx - 14, top + 16
        for s in (-1, 1):
            pic.smooth([(x, y), (x + s * 22, y - 14), (x + s * 24, y + 10)], fill=main, stroke=ink(main), sw=1.5, tension=0.5)
        pic.circle(x, y, 6, shade(main, -0.1), ink(main), 1.2)
    elif form == "butterflies":
        for dx, dy, k in ((-26, 10, 1.0), (18, 0, 0.8), (36, 26, 0.7)):
            x, y = cx + dx, top + 20 + dy
            for s in (-1, 1):
                pic.ellipse(x + s * 7 * k, y - 3 * k, 7 * k, 5 * k, main, ink(main), 1)
                pic.ellipse(x + s * 5 * k, y + 5 * k, 5 * k, 4 * k, acc, ink(acc), 1)
    return pic, None


def flower(pic, x, y, r, col, kind="rose"):
    if kind == "rose":
        pic.circle(x, y, r, col, ink(col), 1.4)
        pic.path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (x - r * 0.5, y, x, y - r * 0.7, x + r * 0.5, y, x, y + r * 0.5, x - r * 0.2, y - r * 0.1),
                 [], stroke=shade(col, -0.25), sw=1.3)
    elif kind == "daisy":
        for a in range(0, 360, 40):
            rr = math.radians(a)
            pic.ellipse(x + math.cos(rr) * r * 0.6, y + math.sin(rr) * r * 0.6, r * 0.45, r * 0.22, col, ink(col), 0.8,
                        extra=' transform="rotate(%d %s %s)"' % (a, x + math.cos(rr) * r * 0.6, y + math.sin(rr) * r * 0.6))
        pic.circle(x, y, r * 0.35, "#f2b632", ink("#f2b632"), 0.8)
    elif kind == "sunflower":
        for a in range(0, 360, 30):
            rr = math.radians(a)
            pic.ellipse(x + math.cos(rr) * r * 0.7, y + math.sin(rr) * r * 0.7, r * 0.42, r * 0.2, "#f5c430", ink("#f5c430"), 0.8,
                        extra=' transform="rotate(%d %s %s)"' % (a, x + math.cos(rr) * r * 0.7, y + math.sin(rr) * r * 0.7))
        pic.circle(x, y, r * 0.45, "#7a4a22", ink("#7a4a22"), 1)
    else:  # berry / lavender bud
        pic.ellipse(x, y, r * 0.4, r * 0.8, col, ink(col), 1)


def hand_item(body, p, c):
    pic = Pic()
    main, acc = c[0], c[1]
    form = p.get("form", "round")
    hx, hy, hr = body.hand(-1)
    if form == "boutonniere":
        x, y = body.cx - 44, body.shoulder["y"] + 70
        pic.ellipse(x - 8, y + 10, 8, 4, "#6f9e5a", extra=' transform="rotate(-40 %s %s)"' % (x - 8, y + 10))
        pic.ellipse(x + 8, y + 10, 8, 4, "#6f9e5a", extra=' transform="rotate(40 %s %s)"' % (x + 8, y + 10))
        flower(pic, x, y, 10, main, "rose")
        pic.path("M%s %s L%s %s" % (x, y + 10, x + 2, y + 26), [], stroke="#55824a", sw=2.5)
        return pic, None
    if form == "clutch":
        x, y = hx, hy + 4
        pic.smooth([(x - 30, y - 14), (x + 30, y - 14), (x + 32, y + 18), (x - 32, y + 18)], fill=main, stroke=ink(main), sw=1.8, tension=0.3)
        pic.poly([(x - 30, y - 14), (x + 30, y - 14), (x, y + 6)], fill=shade(main, -0.08), stroke=ink(main), sw=1.4)
        pic.circle(x, y + 4, 4, acc, ink(acc), 1)
        return pic, None
    if form == "fan":
        x, y = hx + 6, hy - 10
        for i in range(7):
            a = math.radians(-160 + i * 20)
            pic.path("M%s %s L%s %s" % (x, y, x + math.cos(a) * 50, y + math.sin(a) * 50), [(x - 50, y - 50), (x + 50, y + 4)], stroke=main, sw=14)
        pic.path("M%s %s A50 50 0 0 1 %s %s" % (x - 47, y - 17, x + 47, y - 17), [], stroke=acc, sw=3)
        return pic, None
    # bouquets, held in the hand on the viewer's left
    x, y = hx + 6, hy - 30
    stems = "#5f8f4e"
    for k in range(5):
        pic.path("M%s %s L%s %s" % (x - 10 + k * 5, y + 14, x - 7 + k * 3.5, y + 86), [], stroke=stems, sw=3.5)
    pic.path("M%s %s L%s %s" % (x - 14, y + 44, x + 14, y + 44), [], stroke=acc, sw=14)
    pic.path("M%s %s l-8 26 M%s %s l8 26" % (x - 2, y + 46, x + 2, y + 46), [], stroke=acc, sw=4)
    kind = p.get("flower", "rose")
    if form == "single":
        flower(pic, x, y - 10, 18, main, kind)
        pic.ellipse(x - 14, y + 14, 10, 4, "#6f9e5a")
        return pic, None
    if form == "cascade":
        for i in range(7):
            flower(pic, x - 8 + (i % 2) * 14 - 6, y + 20 + i * 20, 15 - i * 0.8, [main, acc][i % 2], kind)
    spots = [(0, -20), (-30, -4), (30, -4), (-16, 18), (16, 18), (0, 0), (-36, 24), (36, 24)]
    size = 22 if form == "round" else 18
    for i, (dx, dy) in enumerate(spots):
        pic.ellipse(x + dx * 1.25, y + dy + 10, 8, 4, "#6f9e5a")
    for i, (dx, dy) in enumerate(spots):
        colr = main if i % 3 else acc
        flower(pic, x + dx, y + dy, size if i < 6 else size * 0.7, colr, kind)
    return pic, None


# --- jewellery (drawn at 1x, rasterized at 4x) -------------------------------------------

def necklace(body, p, c):
    pic = Pic()
    main, acc = c[0], c[1]
    cx, nk = body.cx, body.neck
    form = p.get("form", "pearls")
    y0 = nk["bottom"] + (2 if form != "choker" else -22)
    drop = {"pearls": 34, "pendant": 44, "choker": 8, "bib": 40, "layered": 56}[form]
    w = nk["w"] + 16 + (14 if form != "choker" else -6)
    if form == "choker":
        pic.path("M%s %s Q%s %s %s %s" % (cx - nk["w"] - 1, y0, cx, y0 + 8, cx + nk["w"] + 1, y0), [(cx - nk["w"] - 3, y0 - 4), (cx + nk["w"] + 3, y0 + 12)], stroke=main, sw=6)
        pic.circle(cx, y0 + 10, 4, acc, ink(acc), 1)
        return pic, None
    n = 15
    for layer in range(2 if form == "layered" else 1):
        dd = drop + layer * 22
        for i in range(n):
            t = i / (n - 1)
            x = cx - w + 2 * w * t
            y = y0 + dd * math.sin(math.pi * t) - 8 * (1 - math.sin(math.pi * t))
            if form in ("pearls", "layered"):
                pic.circle(x, y, 3.4, main, ink(main), 0.8)
                pic.circle(x - 1, y - 1, 1.1, "#ffffff")
        if form in ("pendant", "bib"):
            pts = [(cx - w + 2 * w * (i / 12), y0 + dd * math.sin(math.pi * i / 12) - 8 * (1 - math.sin(math.pi * i / 12))) for i in range(13)]
            pic.path(smooth_d(pts, False), pts, stroke=main, sw=1.8)
    if form == "pendant":
        pic.path("M%s %s L%s %s L%s %s L%s %s Z" % (cx, y0 + drop - 2, cx + 7, y0 + drop + 8, cx, y0 + drop + 20, cx - 7, y0 + drop + 8),
                 [(cx - 8, y0 + drop - 3), (cx + 8, y0 + drop + 21)], fill=acc, stroke=ink(acc), sw=1)
    if form == "bib":
        for i in range(7):
            a = math.pi * (0.2 + 0.6 * i / 6)
            pic.circle(cx - math.cos(a) * 22, y0 + drop - 6 + math.sin(a) * 10, 4.5, acc, ink(acc), 0.8)
    return pic, None


def earrings(body, p, c):
    pic = Pic()
    main, acc = c[0], c[1]
    cx = body.cx
    ex, ey = body.face["ear"]
    form = p.get("form", "studs")
    for s in (-1, 1):
        x, y = cx + s * (ex + 1), ey + 10
        if form == "studs":
            pic.circle(x, y, 3.6, main, ink(main), 0.9)
            pic.circle(x - 1, y - 1, 1.2, "#ffffff")
        elif form == "drops":
            pic.path("M%s %s L%s %s" % (x, y - 2, x, y + 10), [], stroke=shade(main, -0.2), sw=1)
            pic.ellipse(x, y + 15, 4, 6, main, ink(main), 0.9)
            pic.circle(x - 1, y + 13, 1.2, "#ffffff")
        elif form == "hoops":
            pic.circle(x, y + 9, 9, "none", main, 2.2)
        elif form == "chandelier":
            pic.circle(x, y, 2.5, main)
            for k in range(3):
                pic.path("M%s %s L%s %s" % (x, y, x - 6 + k * 6, y + 14), [], stroke=main, sw=1)
                pic.circle(x - 6 + k * 6, y + 16, 2.6, acc, ink(acc), 0.6)
            pic.ellipse(x, y + 24, 3, 4.5, main, ink(main), 0.8)
    return pic, None


# --- make-up (drawn at 1x, rasterized at 4x) ---------------------------------------------

def lips(body, p, c):
    pic = Pic()
    col = c[0]
    cx, y = body.cx, body.face["lips"]
    w = {"full": 14, "soft": 12, "heart": 11, "thin": 12}[p.get("shape", "soft")] + (1 if body.kind == "G" else 0)
    up = 5 if p.get("shape") != "thin" else 3
    lo = 7 if p.get("shape") in ("full", "heart") else 5
    opa = ' opacity="%s"' % p.get("opacity", 1)
    upper = [(cx - w, y), (cx - w * 0.5, y - up), (cx, y - up * 0.45), (cx + w * 0.5, y - up), (cx + w, y), (cx, y + 1)]
    lower = [(cx - w, y), (cx, y + 1.5), (cx + w, y), (cx + w * 0.4, y + lo), (cx - w * 0.4, y + lo)]
    pic.smooth(lower, fill=col, stroke=ink(col), sw=1.0, tension=0.7, extra=opa)
    pic.smooth(upper, fill=shade(col, -0.08), stroke=ink(col), sw=1.0, tension=0.7, extra=opa)
    pic.path("M%s %s Q%s %s %s %s" % (cx - w + 1, y + 0.5, cx, y + 2.5, cx + w - 1, y + 0.5), [], stroke=ink(col), sw=1.0)
    if p.get("gloss", True):
        pic.ellipse(cx + 3, y + lo * 0.5, 3.2, 1.4, "#ffffff", extra=' opacity="0.55"')
    return pic, None


def eyes(body, p, c):
    pic = Pic()
    iris = c[0]
    cx = body.cx
    dx, y = body.face["eye"]
    male = body.kind == "G"
    lash = p.get("lash", 1)
    for s in (-1, 1):
        x = cx + s * dx
        w, h = (12, 8) if not male else (11, 6)
        white = [(x - w, y + 1), (x - w * 0.3, y - h), (x + w * 0.5, y - h * 0.9), (x + w, y - 1), (x + w * 0.3, y + h * 0.75), (x - w * 0.5, y + h * 0.7)]
        if s == 1:
            white = [(2 * x - a, b) for a, b in white]
        pic.smooth(white, fill="#ffffff", stroke="#3a2a2a", sw=1.0)
        pic.circle(x, y + 0.5, h * 0.95, iris, ink(iris), 0.8)
        pic.circle(x, y + 0.5, h * 0.45, "#231a1a")
        pic.circle(x - 2, y - 2, h * 0.28, "#ffffff")
        # upper lid line with lashes
        lid = white[:4]
        pic.path(smooth_d(lid, False), lid, stroke="#2b1e1e", sw=2.2 if not male else 1.8)
        if not male:
            ox, oy = (x + s * w, y - 1)
            for k in range(lash + 1):
                pic.path("M%s %s q%s %s %s %s" % (ox - s * k * 3, oy - k * 1.5, s * 3, -2, s * (4 + lash), -4 - lash), [], stroke="#2b1e1e", sw=1.4)
    return pic, None


def shadow(body, p, c):
    pic = Pic()
    col = c[0]
    cx = body.cx
    dx, y = body.face["eye"]
    for s in (-1, 1):
        x = cx + s * dx
        pts = [(x - 12, y - 1), (x - 6, y - 11), (x + 4, y - 12), (x + 13, y - 5), (x + 13, y - 1), (x, y - 6)]
        if s == 1:
            pts = [(2 * x - a, b) for a, b in pts]
        pic.smooth(pts, fill=col, extra=' opacity="%s"' % p.get("opacity", 0.7))
        if p.get("wing"):
            pic.path("M%s %s l%s %s" % (x + s * 11, y - 1, s * 7, -5), [(x + s * 20, y - 8)], stroke="#2b1e1e", sw=1.8)
        if p.get("shimmer"):
            pic.circle(x - s * 2, y - 8, 1.6, "#ffffff", extra=' opacity="0.8"')
    return pic, None


def blush(body, p, c):
    pic = Pic()
    col = c[0]
    cx = body.cx
    dx, y = body.face["blush"]
    for s in (-1, 1):
        if p.get("shape") == "streak":
            pic.ellipse(cx + s * dx, y - 2, 12, 5, col, extra=' opacity="%s" transform="rotate(%d %s %s)"' % (
                p.get("opacity", 0.45), -s * 18, cx + s * dx, y - 2))
        else:
            pic.ellipse(cx + s * dx, y, 10, 7, col, extra=' opacity="%s"' % p.get("opacity", 0.45))
        if p.get("freckles"):
            for k in range(3):
                pic.circle(cx + s * (dx - 5 + k * 5), y - 2 + (k % 2) * 3, 0.9, "#a0664a", extra=' opacity="0.7"')
    return pic, None


def brows(body, p, c):
    pic = Pic()
    col = c[0]
    cx = body.cx
    dx, y = body.face["brow"]
    thick = p.get("thick", 3.0) + (1.2 if body.kind == "G" else 0)
    arch = p.get("arch", 4)
    for s in (-1, 1):
        x = cx + s * dx
        pts = [(x - s * 11, y + 2), (x + s * 2, y - arch), (x + s * 12, y - arch * 0.3 + 1)]
        pic.path(smooth_d(pts, False), pts, stroke=col, sw=thick)
    return pic, None


DRAW = {"dress": dress, "top": top, "bottom": bottom, "jacket": jacket, "shoes": shoes, "hair": hair,
        "headwear": headwear, "ornament": ornament, "hand": hand_item, "necklace": necklace, "earrings": earrings,
        "lips": lips, "eyes": eyes, "shadow": shadow, "blush": blush, "brows": brows}


def draw(spec, body):
    return DRAW[spec["kind"]](body, spec.get("p", {}), spec["c"])
