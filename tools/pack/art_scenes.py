"""Backgrounds and the scenery of topic cards and task covers, built from a few scene pieces.

A background is 1000 x 1400 pixels; the floor starts at y 980 so that the model (feet near
design y 1113) stands on it when the picture is centred on the dressing view.
"""
import math
import random

from art_draw import Pic, shade

W, H = 1000, 1400
FLOOR = 980

DAY = {"studio": ("#f7e9e4", "#e8cfc3"), "chapel": ("#efe6da", "#c9b49a"), "beach": ("#9fd4ec", "#f1dcb0"),
       "garden": ("#bfe3f2", "#9cc98a"), "ballroom": ("#f0e2c8", "#b98e5e"), "winter": ("#cfe0ef", "#f4f7fb"),
       "tent": ("#f6d7a8", "#c9774a"), "barn": ("#e9d3b2", "#a8794f"), "meadow": ("#bfe1f0", "#b9d48a"),
       "blossom": ("#d9ecf6", "#b7d79a"), "rooftop": ("#f6c9a8", "#8a8590"), "palace": ("#f4e6c8", "#c23a48")}


def _rng(key):
    return random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(key)))


def _night(c, evening):
    return shade(c, -0.45) if evening else c


def _sky(p, top, bottom, y1):
    n = 6
    for i in range(n):
        t = i / (n - 1)
        r = [int(top[k:k + 2], 16) * (1 - t) + int(bottom[k:k + 2], 16) * t for k in (1, 3, 5)]
        p.raw('<rect x="0" y="%d" width="%d" height="%d" fill="#%02x%02x%02x"/>' % (y1 * i / n, W, y1 / n + 2, *map(int, r)))


def _cloud(p, x, y, s, col="#ffffff"):
    for dx, dy, r in ((0, 0, 34), (40, -16, 42), (84, 0, 32), (40, 12, 36)):
        p.circle(x + dx * s, y + dy * s, r * s, col, extra=' opacity="0.9"')


def _floor(p, col, lines=True):
    p.raw('<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (FLOOR, W, H - FLOOR, col))
    p.raw('<rect x="0" y="%d" width="%d" height="10" fill="%s"/>' % (FLOOR, W, shade(col, -0.12)))
    if lines:
        for i in range(-6, 8):
            p.raw('<path d="M%d %d L%d %d" stroke="%s" stroke-width="2" opacity="0.35"/>' % (500 + i * 40, FLOOR + 10, 500 + i * 170, H, shade(col, -0.15)))


def _arch_window(p, x, y, w, h, glass, frame):
    d = "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (x, y + h, x, y + w / 2, w / 2, w / 2, x + w, y + w / 2, x + w, y + h)
    p.raw('<path d="%s" fill="%s" stroke="%s" stroke-width="10"/>' % (d, glass, frame))
    p.raw('<path d="M%s %s L%s %s M%s %s L%s %s" stroke="%s" stroke-width="6"/>' % (x + w / 2, y, x + w / 2, y + h, x, y + h * 0.55, x + w, y + h * 0.55, frame))


def _column(p, x, y0, y1, col):
    p.raw('<rect x="%s" y="%s" width="56" height="%s" fill="%s"/>' % (x, y0, y1 - y0, col))
    for k in range(4):
        p.raw('<rect x="%s" y="%s" width="5" height="%s" fill="%s" opacity="0.5"/>' % (x + 8 + k * 12, y0 + 20, y1 - y0 - 40, shade(col, -0.12)))
    p.raw('<rect x="%s" y="%s" width="76" height="22" fill="%s"/><rect x="%s" y="%s" width="76" height="22" fill="%s"/>' % (
        x - 10, y0 - 10, shade(col, -0.06), x - 10, y1 - 12, shade(col, -0.06)))


def _curtains(p, col):
    for side in (0, 1):
        x = 0 if side == 0 else W
        s = 1 if side == 0 else -1
        p.raw('<path d="M%s 0 L%s 0 Q%s 500 %s %s L%s %s Z" fill="%s"/>' % (x, x + s * 190, x + s * 120, x + s * 60, FLOOR - 40, x, FLOOR - 40, col))
        for k in range(3):
            p.raw('<path d="M%s 0 Q%s 500 %s %s" stroke="%s" stroke-width="6" fill="none" opacity="0.5"/>' % (
                x + s * (40 + k * 45), x + s * (30 + k * 30), x + s * (20 + k * 12), FLOOR - 60, shade(col, -0.2)))
        p.raw('<path d="M%s 0 L%s 0 L%s 60 Q%s 90 %s 60 Z" fill="%s"/>' % (x, x + s * 260, x + s * 260, x + s * 130, x, shade(col, -0.08)))


def _chandelier(p, x, y, gold, lit):
    p.raw('<path d="M%s 0 L%s %s" stroke="%s" stroke-width="4"/>' % (x, x, y, gold))
    p.ellipse(x, y + 30, 90, 16, "none", gold, 6)
    for k in range(7):
        a = math.pi * k / 6
        cx = x - 90 * math.cos(a)
        p.raw('<path d="M%s %s L%s %s" stroke="%s" stroke-width="4"/>' % (cx, y + 30, cx, y + 4, gold))
        p.circle(cx, y - 4, 9, "#fff6c8" if lit else "#fffaf0", extra=' opacity="0.95"')
        if lit:
            p.circle(cx, y - 4, 24, "#fff0a0", extra=' opacity="0.25"')
    for k in range(9):
        p.ellipse(x - 72 + k * 18, y + 56 + (k % 2) * 10, 4, 8, "#e8f4ff", extra=' opacity="0.9"')


def _lights(p, y, n, cols, sag=50):
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((t * W, y + sag * math.sin(math.pi * ((t * 3) % 1))))
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        p.raw('<path d="M%s %s Q%s %s %s %s" stroke="#5a4a3a" stroke-width="2" fill="none"/>' % (x0, y0, (x0 + x1) / 2, max(y0, y1) + 18, x1, y1))
        p.circle((x0 + x1) / 2, max(y0, y1) + 12, 7, cols[i % len(cols)])
        p.circle((x0 + x1) / 2, max(y0, y1) + 12, 16, cols[i % len(cols)], extra=' opacity="0.25"')


def _tree(p, x, y, r, crown, trunk="#8a6446"):
    p.raw('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (x - r * 0.12, y - r * 0.4, r * 0.24, r * 1.4, trunk))
    for dx, dy, rr in ((0, -r * 0.9, r), (-r * 0.7, -r * 0.5, r * 0.75), (r * 0.7, -r * 0.5, r * 0.75), (0, -r * 0.35, r * 0.8)):
        p.circle(x + dx, y + dy, rr, crown)
    p.circle(x - r * 0.3, y - r * 1.2, r * 0.35, shade(crown, 0.2), extra=' opacity="0.6"')


def _pine(p, x, y, h, col, snow=False):
    p.raw('<rect x="%s" y="%s" width="18" height="40" fill="#6b4a32"/>' % (x - 9, y - 10))
    for k in range(3):
        w = h * (0.5 - k * 0.12)
        yy = y - k * h * 0.28
        p.raw('<path d="M%s %s L%s %s L%s %s Z" fill="%s"/>' % (x - w, yy, x, yy - h * 0.45, x + w, yy, col))
        if snow:
            p.raw('<path d="M%s %s L%s %s L%s %s Q%s %s %s %s Z" fill="#ffffff"/>' % (
                x - w * 0.5, yy - h * 0.22, x, yy - h * 0.45, x + w * 0.5, yy - h * 0.22, x, yy - h * 0.16, x - w * 0.5, yy - h * 0.22))


def _palm(p, x, y, s=1.0):
    p.raw('<path d="M%s %s Q%s %s %s %s" stroke="#8a6446" stroke-width="%s" fill="none"/>' % (x, y, x + 40 * s, y - 200 * s, x + 20 * s, y - 380 * s, 22 * s))
    tx, ty = x + 20 * s, y - 380 * s
    for a in (-150, -110, -70, -30, 10, 200):
        r = math.radians(a)
        ex, ey = tx + math.cos(r) * 170 * s, ty + math.sin(r) * 90 * s + 40 * s
        p.raw('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="#4f9a5a"/>' % (
            tx, ty, (tx + ex) / 2, ty - 50 * s, ex, ey, (tx + ex) / 2, ty - 10 * s, tx, ty))


def _flowers(p, y, cols, rng, n=40, spread=80):
    for _ in range(n):
        x = rng.uniform(0, W)
        yy = y + rng.uniform(0, spread)
        c = rng.choice(cols)
        p.circle(x, yy, rng.uniform(7, 13), c)
        p.circle(x, yy, 3, "#f6d36b")


def background(scene, palette, evening, key):
    """One task's background picture."""
    p = Pic()
    rng = _rng(key)
    sky, ground = DAY[scene]
    acc = palette[0] if palette else "#e98fa0"
    acc2 = palette[1] if len(palette) > 1 else shade(acc, 0.3)
    lit = evening or scene in ("rooftop",)
    if scene == "beach":
        _sky(p, _night("#7cc3e6", evening), "#ffd9a8" if not evening else "#e58a6a", 760)
        p.circle(720, 620, 70, "#fff2c2" if not evening else "#ffb870")
        p.raw('<rect x="0" y="700" width="%d" height="300" fill="%s"/>' % (W, _night("#4aa9c9", evening)))
        for k in range(6):
            p.raw('<path d="M%d %d q30 -10 60 0 t60 0" stroke="#ffffff" stroke-width="4" fill="none" opacity="0.6"/>' % (rng.uniform(0, 900), 730 + k * 40))
        p.raw('<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (FLOOR - 40, W, H, ground))
        p.raw('<path d="M0 %d Q500 %d 1000 %d L1000 %d L0 %d Z" fill="%s"/>' % (FLOOR - 40, FLOOR - 70, FLOOR - 40, FLOOR - 20, FLOOR - 20, "#ffffff"))
        _palm(p, 110, FLOOR + 60, 1.1)
        _palm(p, 880, FLOOR + 40, 0.9)
        if not evening:
            _cloud(p, 160, 260, 1.2)
            _cloud(p, 560, 180, 0.9)
        # flower arch on the sand
        p.raw('<path d="M330 %d L330 600 Q500 430 670 600 L670 %d" stroke="#f4efe6" stroke-width="16" fill="none"/>' % (FLOOR, FLOOR))
        for k in range(14):
            a = math.pi * k / 13
            p.circle(500 - 170 * math.cos(a), 600 - 150 * math.sin(a) + 20, 16, [acc, "#ffffff", acc2][k % 3])
        if evening:
            _lights(p, 330, 8, ["#fff0a0", "#ffd1e0"])
        return p
    if scene in ("garden", "meadow", "blossom"):
        _sky(p, _night(sky, evening), _night("#f4f9ff", evening), FLOOR)
        if evening:
            for _ in range(40):
                p.circle(rng.uniform(0, W), rng.uniform(0, 600), rng.uniform(1.5, 3), "#ffffff")
        else:
            _cloud(p, 120, 240, 1.1)
            _cloud(p, 640, 150, 0.8)
        p.raw('<path d="M0 760 Q250 640 520 740 T1000 700 L1000 %d L0 %d Z" fill="%s"/>' % (FLOOR, FLOOR, _night("#a9cf96", evening)))
        if scene == "blossom":
            for x, r in ((120, 130), (860, 150), (500, 90)):
                _tree(p, x, 860, r, _night("#f6bcd0", evening), "#7a5442")
            for _ in range(60):
                p.ellipse(rng.uniform(0, W), rng.uniform(0, 1300), 6, 3.5, "#f8c8d8", extra=' opacity="0.8"')
        elif scene == "garden":
            for x in (80, 920):
                _tree(p, x, 880, 120, _night("#6fae6a", evening))
            p.raw('<rect x="0" y="860" width="%d" height="%d" fill="%s"/>' % (W, FLOOR - 860, _night("#5f9a5a", evening)))
            _flowers(p, 870, [acc, "#ffffff", acc2, "#f6a6b8"], rng, 50, 90)
            p.raw('<path d="M320 %d L320 560 Q500 420 680 560 L680 %d" stroke="#ffffff" stroke-width="18" fill="none"/>' % (FLOOR, FLOOR))
            for k in range(16):
                a = math.pi * k / 15
                p.circle(500 - 180 * math.cos(a), 560 - 140 * math.sin(a) + 22, 17, [acc, "#ffffff", "#f6a6b8"][k % 3])
        else:
            _flowers(p, 800, [acc, "#ffffff", "#f4c430", "#c7b2de"], rng, 70, 170)
            p.raw('<path d="M380 %d L500 520 L620 %d Z" fill="%s" opacity="0.9"/>' % (FLOOR, FLOOR, "#f6eedb"))
            p.raw('<path d="M500 520 L500 %d" stroke="#b49a74" stroke-width="6"/>' % FLOOR)
            for k in range(8):
                p.raw('<path d="M500 520 L%d %d" stroke="%s" stroke-width="3"/>' % (380 + k * 34, 470 + (k % 2) * 10, [acc, acc2][k % 2]))
        _floor(p, _night(ground, evening), False)
        _flowers(p, FLOOR + 10, [acc, "#ffffff", acc2], rng, 24, 30)
        if evening:
            _lights(p, 300, 9, ["#fff0a0", "#ffe0f0", "#e0f0ff"])
        return p
    if scene == "winter":
        _sky(p, _night("#b8d2ea", evening), _night("#eef4fa", evening), FLOOR)
        p.raw('<path d="M0 700 L200 520 L380 690 L560 480 L760 680 L1000 520 L1000 %d L0 %d Z" fill="%s"/>' % (FLOOR, FLOOR, _night("#dfe9f3", evening)))
        for x, h in ((80, 420), (220, 330), (800, 380), (930, 460), (660, 260)):
            _pine(p, x, 960, h, _night("#3e7a62", evening), True)
        _floor(p, "#f4f7fb", False)
        for _ in range(90):
            p.circle(rng.uniform(0, W), rng.uniform(0, 1350), rng.uniform(2, 6), "#ffffff", extra=' opacity="0.85"')
        for x in (300, 700):
            p.raw('<rect x="%d" y="%d" width="26" height="80" fill="#f6eedb"/>' % (x, FLOOR - 20))
            p.ellipse(x + 13, FLOOR - 34, 8, 14, "#ffcf60")
        return p
    if scene == "rooftop":
        _sky(p, "#1e2448", "#f08a70" if not evening else "#5a3a6a", FLOOR)
        for _ in range(50):
            p.circle(rng.uniform(0, W), rng.uniform(0, 500), rng.uniform(1.2, 2.8), "#ffffff")
        x = 0
        while x < W:
            w = rng.uniform(60, 130)
            h = rng.uniform(160, 420)
            p.raw('<rect x="%s" y="%s" width="%s" height="%s" fill="#2c2f4a"/>' % (x, 860 - h, w, h + 120))
            for wy in range(int(880 - h), 860, 34):
                for wx in range(int(x + 10), int(x + w - 14), 24):
                    if rng.random() < 0.55:
                        p.raw('<rect x="%d" y="%d" width="10" height="14" fill="#ffd98a"/>' % (wx, wy))
            x += w + 8
        p.raw('<rect x="0" y="%d" width="%d" height="60" fill="#5a5560"/>' % (FLOOR - 60, W))
        for k in range(12):
            p.raw('<rect x="%d" y="%d" width="10" height="60" fill="#7a7580"/>' % (k * 90, FLOOR - 60))
        _floor(p, "#8a8590")
        _lights(p, 240, 10, ["#fff0a0", acc, "#ffffff"])
        return p
    # indoor scenes
    p.raw('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (W, FLOOR, sky if not evening else shade(sky, -0.3)))
    if scene == "chapel":
        for x in (120, 760):
            _arch_window(p, x, 260, 120, 380, "#cfe6f4" if not evening else "#3a4a7a", "#fdf8ee")
        _arch_window(p, 400, 160, 200, 520, "#f6e3b4" if not evening else "#4a3a6a", "#fdf8ee")
        for k in range(3):
            p.circle(500, 300, 30 + k * 22, "none", [acc, "#9fd0e8", "#f4c9cc"][k], 8)
        _column(p, 20, 120, FLOOR, "#f6efe2")
        _column(p, 924, 120, FLOOR, "#f6efe2")
        _floor(p, "#d9c7ad")
        p.raw('<path d="M420 %d L580 %d L700 %d L300 %d Z" fill="%s"/>' % (FLOOR, FLOOR, H, H, shade(acc, -0.1) if acc != "#fbf8f3" else "#c23a48"))
        for x in (160, 840):
            p.raw('<rect x="%d" y="%d" width="18" height="120" fill="#c9a66b"/>' % (x, FLOOR - 120))
            p.circle(x + 9, FLOOR - 140, 30, acc)
            p.circle(x + 9, FLOOR - 140, 16, "#ffffff")
    elif scene in ("ballroom", "palace"):
        gold = "#d8b15a"
        for x in (60, 884, 300, 644):
            _column(p, x, 140, FLOOR, "#f7eede" if scene == "palace" else "#efe0c6")
        for x in (180, 720):
            _arch_window(p, x - 50, 300, 100, 360, "#203060" if evening else "#bfdcef", gold)
        _chandelier(p, 500, 200, gold, lit)
        _curtains(p, "#b02a3e" if scene == "palace" else "#7a2c48")
        _floor(p, "#e9d9b8" if scene == "palace" else "#c9a27a")
        if scene == "palace":
            p.raw('<path d="M400 %d L600 %d L760 %d L240 %d Z" fill="#c23a48"/>' % (FLOOR, FLOOR, H, H))
            p.raw('<path d="M400 %d L240 %d M600 %d L760 %d" stroke="%s" stroke-width="8"/>' % (FLOOR, H, FLOOR, H, gold))
            p.raw('<path d="M420 150 L460 100 L500 140 L540 100 L580 150 Z" fill="%s"/>' % gold)
    elif scene == "barn":
        p.raw('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (W, FLOOR, "#c79a6a" if not evening else "#6a4a34"))
        for k in range(11):
            p.raw('<rect x="%d" y="0" width="6" height="%d" fill="#a87a4e" opacity="0.7"/>' % (k * 100 + 40, FLOOR))
        p.raw('<path d="M0 260 L500 60 L1000 260" stroke="#7a5234" stroke-width="40" fill="none"/>')
        p.raw('<rect x="0" y="380" width="%d" height="34" fill="#7a5234"/>' % W)
        p.raw('<rect x="380" y="440" width="240" height="300" fill="%s" stroke="#7a5234" stroke-width="16"/>' % ("#bfe3f2" if not evening else "#2a3a6a"))
        _lights(p, 420, 9, ["#fff0a0"], 40)
        _floor(p, "#9a6e48")
        for x in (60, 820):
            p.raw('<rect x="%d" y="%d" width="130" height="80" rx="12" fill="#e6c878"/>' % (x, FLOOR - 40))
            p.raw('<path d="M%d %d l130 0 M%d %d l130 0" stroke="#c9a050" stroke-width="4"/>' % (x, FLOOR - 14, x, FLOOR + 14))
        _flowers(p, FLOOR - 60, [acc, "#ffffff"], rng, 10, 20)
    elif scene == "tent":
        p.raw('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (W, FLOOR, "#f3c27a" if not evening else "#7a3a4a"))
        cols = [acc, acc2, "#c0306a", "#f0a030", "#2f8f9a"]
        for k in range(10):
            p.raw('<path d="M%d 0 L%d 0 L%d 420 Z" fill="%s" opacity="0.85"/>' % (k * 100, k * 100 + 100, k * 100 + 50, cols[k % len(cols)]))
        for k in range(7):
            x = 80 + k * 140
            p.raw('<path d="M%d 0 L%d %d" stroke="#8a5a2a" stroke-width="2"/>' % (x, x, 300 + (k % 2) * 60))
            p.ellipse(x, 330 + (k % 2) * 60, 24, 32, cols[k % len(cols)], "#8a5a2a", 3)
            p.circle(x, 330 + (k % 2) * 60, 40, "#ffe08a", extra=' opacity="0.25"')
        _floor(p, "#b8523a", False)
        for k in range(6):
            p.raw('<path d="M0 %d L%d %d" stroke="#f0c040" stroke-width="6" opacity="0.6"/>' % (FLOOR + 40 + k * 70, W, FLOOR + 40 + k * 70))
        _flowers(p, FLOOR - 30, ["#f0a030", "#ffffff", "#c0306a"], rng, 30, 20)
    else:  # studio: the fitting room
        p.raw('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (W, FLOOR, "#f7e4de" if not evening else "#8a6a7a"))
        for k in range(0, W, 80):
            p.raw('<rect x="%d" y="0" width="40" height="%d" fill="#ffffff" opacity="0.25"/>' % (k, FLOOR))
        p.ellipse(500, 470, 170, 250, "#fdf7ef", "#d8b15a", 16)
        p.ellipse(500, 470, 150, 230, "#dff0f8")
        p.raw('<path d="M420 330 L470 300 M430 380 L520 320" stroke="#ffffff" stroke-width="10" opacity="0.8"/>')
        _curtains(p, acc if acc not in ("#fbf8f3", "#f6eedb") else "#e98fa0")
        _floor(p, "#d7b8a8")
        p.ellipse(500, FLOOR + 140, 300, 60, "#f6d8cc")
        p.ellipse(500, FLOOR + 130, 260, 46, "#fbe8e0")
        for x in (120, 880):
            p.raw('<rect x="%d" y="%d" width="12" height="240" fill="#c9a66b"/>' % (x - 6, FLOOR - 240))
            p.circle(x, FLOOR - 260, 40, "#f6a6b8")
            p.circle(x - 24, FLOOR - 240, 26, "#ffffff")
        for _ in range(14):
            p.raw('<circle cx="%d" cy="%d" r="%d" fill="%s" opacity="0.8"/>' % (rng.uniform(200, 800), rng.uniform(40, 160), rng.uniform(22, 34), rng.choice([acc, "#f6a6b8", "#bfe6d3", "#f4e48c"])))
    if evening and scene not in ("rooftop",):
        p.raw('<rect x="0" y="0" width="%d" height="%d" fill="#1a1440" opacity="0.18"/>' % (W, H))
    return p


def card(scene, palette, w, h, evening=False, key=""):
    """A scene seen through a rounded card; the art step puts the model on it."""
    p = Pic()
    bg = background(scene, palette, evening, key or scene)
    # the middle band of the scene, around the floor line
    vh = W * h / w
    y0 = FLOOR - vh * 0.72
    inner = "".join(bg.els)
    p.defs.append('<clipPath id="cardclip"><rect x="0" y="0" width="%d" height="%d" rx="%d"/></clipPath>' % (w, h, min(w, h) // 10))
    s = w / W
    p.raw('<g clip-path="url(#cardclip)"><g transform="scale(%s) translate(0 %s)">%s</g></g>' % (s, -y0, inner))
    p.raw('<rect x="3" y="3" width="%d" height="%d" rx="%d" fill="none" stroke="#ffffff" stroke-width="6"/>' % (w - 6, h - 6, min(w, h) // 10))
    return p
