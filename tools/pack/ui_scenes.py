"""Larger UI pictures: loading splashes (global, India, Indonesia), the logo, clouds of the
scene transition, shop packs, cross-promotion icons and banners."""
import math
import random

from ui_avatars import HAIR, SKIN
from ui_lib import P, fill_template, ink, shade, svg_doc


def _heart(x, y, s, fill, extra=""):
    return (f'<path d="M{x:.1f} {y + s * 0.9:.1f} C{x - s * 1.4:.1f} {y:.1f} {x - s * 0.9:.1f} {y - s * 0.9:.1f} {x:.1f} {y - s * 0.3:.1f} '
            f'C{x + s * 0.9:.1f} {y - s * 0.9:.1f} {x + s * 1.4:.1f} {y:.1f} {x:.1f} {y + s * 0.9:.1f} Z" fill="{fill}" {extra}/>')


def _rose(x, y, r, col):
    d = shade(col, -0.2)
    return (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{col}" stroke="{ink(col)}" stroke-width="2"/>'
            f'<path d="M{x - r * 0.5:.1f} {y:.1f} a{r * 0.5:.1f} {r * 0.5:.1f} 0 1 1 {r:.1f} 0" fill="none" stroke="{d}" stroke-width="{max(1.5, r * 0.18):.1f}"/>'
            f'<circle cx="{x:.1f}" cy="{y - r * 0.1:.1f}" r="{r * 0.25:.1f}" fill="{d}"/>')


def _sparkle(x, y, s, col="#ffffff", op=0.9):
    k = s * 0.2
    return (f'<path d="M{x} {y - s} Q{x + k} {y - k} {x + s} {y} Q{x + k} {y + k} {x} {y + s} Q{x - k} {y + k} {x - s} {y} Q{x - k} {y - k} {x} {y - s} Z" '
            f'fill="{col}" opacity="{op}"/>')


# ---- the bride figure of a splash ---------------------------------------------------------

def bride(kind):
    """A standing bride, 520 x 900, feet at the bottom edge."""
    W, H = 520, 900
    skin = SKIN["light"] if kind == "global" else SKIN["tan"] if kind == "india" else SKIN["light"]
    hair = HAIR["brown"] if kind == "global" else HAIR["black"]
    sk = ink(skin)
    s = []
    cx = 260
    # ground shadow
    s.append(f'<ellipse cx="{cx}" cy="{H - 22}" rx="210" ry="22" fill="#000" opacity="0.12"/>')
    if kind == "global":
        veil = '<path d="M150 200 C60 420 70 700 110 860 L410 860 C450 700 460 420 370 200 Z" fill="#ffffff" fill-opacity="0.55" stroke="#efe4ea" stroke-width="3"/>'
        s.append(veil)
        # hair back
        s.append(f'<path d="M168 210 C150 110 200 60 260 60 C320 60 370 110 352 210 L360 330 C330 350 190 350 160 330 Z" fill="{hair}" stroke="{ink(hair)}" stroke-width="4"/>')
        # ball gown
        s.append('<path d="M200 420 C160 520 70 690 40 860 C150 890 370 890 480 860 C450 690 360 520 320 420 Z" fill="url(#gown)" stroke="#d9c5cf" stroke-width="4"/>')
        for k in range(6):
            x = 80 + k * 72
            s.append(f'<path d="M{cx} 440 Q{(cx + x) / 2 + 10} 650 {x} 862" fill="none" stroke="#efe2ea" stroke-width="4"/>')
        s.append('<path d="M50 840 Q110 815 170 845 T290 845 T410 845 T475 840" fill="none" stroke="#f9cdd6" stroke-width="8" stroke-linecap="round"/>')
        s.append('<path d="M208 300 C208 280 312 280 312 300 L322 430 H198 Z" fill="#ffffff" stroke="#d9c5cf" stroke-width="4"/>')
        s.append(f'<path d="M196 410 H324 V440 H196 Z" fill="{P["pink"]}" stroke="{P["rose"]}" stroke-width="3"/>')
        s.append(_heart(cx, 424, 12, P["rose"]))
        arm_col = skin
    elif kind == "india":
        s.append(f'<path d="M168 210 C150 110 200 60 260 60 C320 60 370 110 352 210 L352 300 C330 320 190 320 168 300 Z" fill="{hair}" stroke="{ink(hair)}" stroke-width="4"/>')
        # lehenga: flared red skirt with gold bands
        s.append('<path d="M196 420 C150 540 80 700 50 860 C160 890 360 890 470 860 C440 700 370 540 324 420 Z" fill="url(#lehenga)" stroke="#8e1d33" stroke-width="4"/>')
        s.append('<path d="M62 800 C170 830 350 830 458 800 L470 860 C360 890 160 890 50 860 Z" fill="#f0bf4c" stroke="#b07a1e" stroke-width="3"/>')
        for k in range(13):
            s.append(f'<circle cx="{80 + k * 30}" cy="{834 + 6 * math.sin(k)}" r="6" fill="#c0283f"/>')
        for k in range(9):
            x = 110 + k * 38
            s.append(f'<path d="M{x} {560 + abs(k - 4) * 14} l10 16 l-10 16 l-10 -16 Z" fill="#f0bf4c" opacity="0.85"/>')
        s.append('<path d="M206 300 C206 280 314 280 314 300 L318 420 H202 Z" fill="#c0283f" stroke="#8e1d33" stroke-width="4"/>')
        s.append('<path d="M202 404 H318 V424 H202 Z" fill="#f0bf4c"/>')
        # dupatta over the head and shoulder
        s.append('<path d="M150 150 C170 40 350 40 370 150 L400 420 C380 520 350 600 330 660 L300 650 C320 560 330 480 320 380 C300 300 220 300 200 380 L180 560 L150 560 Z" fill="#e84a64" fill-opacity="0.75" stroke="#f0bf4c" stroke-width="7" stroke-linejoin="round"/>')
        arm_col = skin
    else:
        # Indonesia: kebaya and batik wrap skirt, hair in a bun with gold ornaments
        s.append(f'<ellipse cx="{cx}" cy="80" rx="70" ry="48" fill="{hair}" stroke="{ink(hair)}" stroke-width="4"/>')
        s.append(f'<path d="M176 210 C160 120 200 80 260 80 C320 80 360 120 344 210 Z" fill="{hair}" stroke="{ink(hair)}" stroke-width="4"/>')
        skirt = "M216 430 C200 560 190 720 186 866 H334 C330 720 320 560 304 430 Z"
        s.append(f'<clipPath id="skirt"><path d="{skirt}"/></clipPath>')
        s.append(f'<path d="{skirt}" fill="url(#batik)"/><g clip-path="url(#skirt)">')
        for row in range(8):
            for k in range(4):
                x = 205 + k * 36 + (row % 2) * 18
                y = 470 + row * 52
                s.append(f'<circle cx="{x}" cy="{y}" r="9" fill="none" stroke="#f0bf4c" stroke-width="3"/>'
                         f'<circle cx="{x}" cy="{y}" r="3" fill="#fbe29a"/>')
        s.append(f'</g><path d="{skirt}" fill="none" stroke="#6b3f2e" stroke-width="4"/>')
        s.append('<path d="M216 600 C240 640 280 640 304 600" fill="none" stroke="#f0bf4c" stroke-width="5"/>')
        s.append('<path d="M196 300 C196 282 324 282 324 300 L334 470 C300 490 220 490 186 470 Z" fill="#fffaf2" stroke="#d8c8b8" stroke-width="4"/>')
        for k in range(7):
            s.append(f'<circle cx="{206 + k * 18}" cy="{470 + 5 * math.sin(k * 1.3)}" r="6" fill="none" stroke="#e6d6c6" stroke-width="3"/>')
        s.append('<path d="M246 300 L260 360 L274 300" fill="none" stroke="#f0bf4c" stroke-width="5"/>')
        arm_col = "#fffaf2"
    # arms holding the bouquet
    s.append(f'<path d="M212 310 C180 360 190 420 240 450" fill="none" stroke="{ink(arm_col)}" stroke-width="34" stroke-linecap="round"/>'
             f'<path d="M212 310 C180 360 190 420 240 450" fill="none" stroke="{arm_col}" stroke-width="27" stroke-linecap="round"/>'
             f'<path d="M308 310 C340 360 330 420 280 450" fill="none" stroke="{ink(arm_col)}" stroke-width="34" stroke-linecap="round"/>'
             f'<path d="M308 310 C340 360 330 420 280 450" fill="none" stroke="{arm_col}" stroke-width="27" stroke-linecap="round"/>')
    if kind == "india":
        s.append('<path d="M232 440 l12 10 M288 440 l-12 10" stroke="#f0bf4c" stroke-width="8" stroke-linecap="round"/>')
    # bouquet
    flowers = {"global": [P["pink"], "#ffffff", P["blush"]], "india": ["#f7a21b", "#ffd04d", "#e84a64"],
               "indonesia": ["#ffffff", "#fff2c6", "#f9cdd6"]}[kind]
    s.append('<path d="M244 470 L260 560 L276 470 Z" fill="#8fcf8a" stroke="#5a9a5a" stroke-width="3"/>')
    for k, (dx, dy, r) in enumerate(((0, 452, 24), (-30, 462, 20), (30, 462, 20), (-16, 430, 18), (18, 430, 18), (0, 482, 16))):
        s.append(_rose(cx + dx, dy, r, flowers[k % 3]))
    s.append(f'<path d="M252 500 C236 530 230 560 240 580 M268 500 C284 530 290 560 280 580" fill="none" stroke="{P["rose"]}" stroke-width="6" stroke-linecap="round"/>')
    # neck and head
    s.append(f'<rect x="240" y="250" width="40" height="50" rx="14" fill="{skin}" stroke="{sk}" stroke-width="3"/>')
    s.append(f'<ellipse cx="{cx}" cy="180" rx="82" ry="88" fill="{skin}" stroke="{sk}" stroke-width="4"/>')
    s.append('<ellipse cx="226" cy="190" rx="11" ry="14" fill="#3a2a2e"/><ellipse cx="294" cy="190" rx="11" ry="14" fill="#3a2a2e"/>'
             '<circle cx="230" cy="184" r="4" fill="#fff"/><circle cx="298" cy="184" r="4" fill="#fff"/>'
             '<path d="M212 180 L206 173 M216 176 L213 168 M308 180 L314 173 M304 176 L307 168" stroke="#3a2a2e" stroke-width="3" stroke-linecap="round"/>'
             '<ellipse cx="206" cy="218" rx="16" ry="9" fill="#f28aa8" opacity="0.45"/><ellipse cx="314" cy="218" rx="16" ry="9" fill="#f28aa8" opacity="0.45"/>'
             '<path d="M242 226 Q260 244 278 226" stroke="#c44d6b" stroke-width="6" fill="none" stroke-linecap="round"/>')
    # hair front and ornaments
    if kind == "global":
        s.append(f'<path d="M178 176 C180 110 220 84 262 84 C304 84 342 110 344 176 C318 140 290 124 262 118 C236 132 206 150 178 176 Z" fill="{hair}" stroke="{ink(hair)}" stroke-width="4"/>')
        s.append('<path d="M196 108 L214 78 L232 100 L260 64 L288 100 L306 78 L324 108 Q260 92 196 108 Z" fill="#f6c94e" stroke="#b07a1e" stroke-width="3" stroke-linejoin="round"/>')
        s.append('<circle cx="260" cy="78" r="7" fill="#e2517c"/>')
    elif kind == "india":
        s.append(f'<path d="M180 170 C186 110 222 88 260 88 C298 88 334 110 340 170 C320 130 290 114 260 112 C230 114 200 130 180 170 Z" fill="{hair}" stroke="{ink(hair)}" stroke-width="4"/>')
        s.append('<path d="M260 90 V124" stroke="#f0bf4c" stroke-width="4"/><circle cx="260" cy="130" r="9" fill="#f0bf4c" stroke="#b07a1e" stroke-width="3"/>'
                 '<circle cx="260" cy="130" r="4" fill="#e84a64"/><circle cx="260" cy="150" r="4" fill="#c0283f"/>')
        s.append('<circle cx="180" cy="214" r="9" fill="#f0bf4c" stroke="#b07a1e" stroke-width="2"/><circle cx="340" cy="214" r="9" fill="#f0bf4c" stroke="#b07a1e" stroke-width="2"/>')
    else:
        s.append(f'<path d="M180 176 C184 118 220 96 260 96 C300 96 336 118 340 176 C320 140 292 126 260 124 C228 126 200 140 180 176 Z" fill="{hair}" stroke="{ink(hair)}" stroke-width="4"/>')
        for k in range(7):
            a = math.radians(-60 + k * 20)
            s.append(f'<path d="M{cx + 76 * math.sin(a):.1f} {112 - 76 * math.cos(a) + 40:.1f} L{cx + 108 * math.sin(a):.1f} {112 - 108 * math.cos(a) + 40:.1f}" stroke="#f0bf4c" stroke-width="7" stroke-linecap="round"/>'
                     f'<circle cx="{cx + 112 * math.sin(a):.1f}" cy="{112 - 112 * math.cos(a) + 40:.1f}" r="7" fill="#fbe29a" stroke="#b07a1e" stroke-width="2"/>')
        for k in range(6):
            s.append(f'<circle cx="{340 + 6 * math.sin(k)}" cy="{150 + k * 22}" r="8" fill="#ffffff" stroke="#e6e0d6" stroke-width="2"/>')
    defs = ('<linearGradient id="gown" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#f6ecf1"/></linearGradient>'
            '<linearGradient id="lehenga" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e2354f"/><stop offset="1" stop-color="#b01e37"/></linearGradient>'
            '<linearGradient id="batik" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9a5a36"/><stop offset="1" stop-color="#6e3f26"/></linearGradient>')
    return svg_doc(W, H, "".join(s), defs), W, H


def splash_background(kind):
    W, H = 750, 1334
    rng = random.Random(f"splash:{kind}")
    s = []
    if kind == "global":
        d = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fbd3dc"/>'
             '<stop offset="0.6" stop-color="#fff1ea"/><stop offset="1" stop-color="#fde3cf"/></linearGradient>')
        s.append(f'<rect width="{W}" height="{H}" fill="url(#sky)"/>')
        s.append(_soft_clouds(rng, W, 520, 8))
        # arch of flowers
        s.append('<path d="M95 1334 V640 C95 360 655 360 655 640 V1334" fill="none" stroke="#ffffff" stroke-width="46" opacity="0.85"/>')
        s.append('<path d="M95 1334 V640 C95 360 655 360 655 640 V1334" fill="none" stroke="#f3dfe4" stroke-width="6"/>')
        for k in range(40):
            t = k / 39
            if t < 0.25:
                x, y = 95, 1334 - (1334 - 640) * t / 0.25
            elif t > 0.75:
                x, y = 655, 640 + (1334 - 640) * (t - 0.75) / 0.25
            else:
                a = math.pi * (t - 0.25) / 0.5
                x, y = 375 - 280 * math.cos(a), 640 - 270 * math.sin(a)
            s.append(_rose(x + rng.uniform(-14, 14), y + rng.uniform(-10, 10), rng.uniform(16, 26),
                           rng.choice([P["pink"], "#ffffff", P["blush"], P["gold_light"]])))
            if k % 3 == 0:
                s.append(f'<ellipse cx="{x + 22:.1f}" cy="{y + 8:.1f}" rx="16" ry="8" fill="#a9dc98" transform="rotate({rng.uniform(-40, 40):.0f} {x + 22:.1f} {y + 8:.1f})"/>')
        s.append('<path d="M0 1180 Q375 1120 750 1180 V1334 H0 Z" fill="#fbe7c6"/>')
        s.append('<path d="M150 1334 L330 1150 H420 L600 1334 Z" fill="#ffffff" opacity="0.85"/>')
        for k in range(14):
            s.append(_heart(rng.uniform(30, 720), rng.uniform(80, 1100), rng.uniform(8, 18), rng.choice([P["pink"], "#ffffff", P["gold_light"]]), 'opacity="0.7"'))
    elif kind == "india":
        d = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffb86b"/>'
             '<stop offset="0.55" stop-color="#ffe3b8"/><stop offset="1" stop-color="#f6c98f"/></linearGradient>')
        s.append(f'<rect width="{W}" height="{H}" fill="url(#sky)"/>')
        s.append('<circle cx="560" cy="260" r="90" fill="#fff4d6" opacity="0.8"/>')
        # palace: central dome, minarets, arches
        s.append('<path d="M120 1000 V760 H630 V1000 Z" fill="#fff6ec" stroke="#e8c9a8" stroke-width="5"/>')
        s.append('<path d="M250 760 C250 600 300 560 375 520 C450 560 500 600 500 760 Z" fill="#fff6ec" stroke="#e8c9a8" stroke-width="5"/>')
        s.append('<path d="M375 520 V470" stroke="#f0bf4c" stroke-width="6"/><circle cx="375" cy="462" r="10" fill="#f0bf4c"/>')
        for x in (150, 600):
            s.append(f'<rect x="{x - 20}" y="560" width="40" height="440" fill="#fff6ec" stroke="#e8c9a8" stroke-width="4"/>'
                     f'<path d="M{x - 28} 560 C{x - 28} 520 {x} 500 {x} 490 C{x} 500 {x + 28} 520 {x + 28} 560 Z" fill="#fff6ec" stroke="#e8c9a8" stroke-width="4"/>')
        for k in range(5):
            x = 205 + k * 85
            s.append(f'<path d="M{x - 30} 1000 V860 C{x - 30} 820 {x} 800 {x} 790 C{x} 800 {x + 30} 820 {x + 30} 860 V1000 Z" fill="#f2c9a0"/>')
        s.append('<path d="M0 1000 H750 V1334 H0 Z" fill="#f6d6a8"/>')
        s.append('<path d="M0 1060 Q375 1020 750 1060 V1334 H0 Z" fill="#f3c88e"/>')
        # marigold garlands
        for g in range(3):
            y0 = 40 + g * 70
            for k in range(26):
                t = k / 25
                x = t * W
                y = y0 + 90 * math.sin(math.pi * t) * (1 if g % 2 == 0 else 0.7)
                s.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="15" fill="{["#f7a21b", "#ffd04d", "#f26b1d"][(k + g) % 3]}" stroke="#c9700e" stroke-width="2"/>')
        for k in range(6):
            x = 80 + k * 118
            s.append(f'<ellipse cx="{x}" cy="1200" rx="26" ry="12" fill="#c9700e"/><path d="M{x} 1172 C{x - 10} 1186 {x + 10} 1186 {x} 1172" fill="#ffd04d"/>'
                     f'<path d="M{x} 1160 C{x - 12} 1178 {x} 1190 {x} 1190 C{x} 1190 {x + 12} 1178 {x} 1160 Z" fill="#ffb02e"/>')
    else:
        d = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a8e3dc"/>'
             '<stop offset="0.6" stop-color="#f2fbf4"/><stop offset="1" stop-color="#e9f1d8"/></linearGradient>')
        s.append(f'<rect width="{W}" height="{H}" fill="url(#sky)"/>')
        s.append(_soft_clouds(rng, W, 420, 6))
        # split gate (candi bentar), a tiered silhouette on each side
        for side in (-1, 1):
            xo = 375 + side * 150
            pts = []
            for k in range(7):
                w = 120 - k * 14
                y = 1020 - k * 80
                pts.append(f'<rect x="{xo - w / 2 + side * 10 - (w / 2 if side > 0 else -w / 2) * 0:.1f}" y="{y - 80}" width="{w}" height="82" rx="6" fill="{"#d9a27a" if k % 2 == 0 else "#c98e66"}" stroke="#9a6444" stroke-width="3"/>')
            s.append("".join(pts))
        s.append('<path d="M0 1020 H750 V1334 H0 Z" fill="#cfe7b4"/>')
        s.append('<path d="M280 1334 L340 1020 H410 L470 1334 Z" fill="#f0e2c4"/>')
        # palm leaves from the corners
        for sx, sy, rot in ((0, 0, 30), (750, 0, 150), (0, 1334, -40), (750, 1334, 220)):
            for k in range(5):
                a = rot + k * 18
                s.append(f'<path d="M{sx} {sy} Q{sx + 180 * math.cos(math.radians(a)) + 40:.1f} {sy + 180 * math.sin(math.radians(a)):.1f} {sx + 300 * math.cos(math.radians(a)):.1f} {sy + 300 * math.sin(math.radians(a)):.1f}" '
                         f'fill="none" stroke="{["#7cc48a", "#95d39a"][k % 2]}" stroke-width="34" stroke-linecap="round"/>')
        for k in range(14):
            x, y = rng.uniform(40, 710), rng.uniform(100, 1250)
            s.append(_frangipani(x, y, rng.uniform(16, 26), rng.uniform(0, 72)))
    for k in range(24):
        s.append(_sparkle(rng.uniform(20, 730), rng.uniform(40, 1200), rng.uniform(5, 12)))
    return svg_doc(W, H, "".join(s), d), W, H


def _frangipani(x, y, r, rot):
    out = []
    for k in range(5):
        a = math.radians(rot + k * 72)
        px, py = x + r * 0.6 * math.cos(a), y + r * 0.6 * math.sin(a)
        out.append(f'<ellipse cx="{px:.1f}" cy="{py:.1f}" rx="{r * 0.55:.1f}" ry="{r * 0.32:.1f}" fill="#ffffff" stroke="#f0e0c8" stroke-width="2" transform="rotate({math.degrees(a):.0f} {px:.1f} {py:.1f})"/>')
    out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r * 0.3:.1f}" fill="#ffd04d"/>')
    return "".join(out)


def _soft_clouds(rng, w, h, n):
    out = []
    for _ in range(n):
        x, y, s = rng.uniform(0, w), rng.uniform(60, h), rng.uniform(40, 80)
        out.append("".join(f'<circle cx="{x + dx * s:.1f}" cy="{y + dy * s:.1f}" r="{s * r:.1f}" fill="#ffffff" opacity="0.7"/>'
                           for dx, dy, r in ((0, 0, 0.7), (0.7, 0.1, 0.55), (-0.7, 0.15, 0.5), (0.3, -0.3, 0.5))))
    return "".join(out)


def logo():
    W, H = 620, 280
    s = ['<path d="M60 170 Q310 60 560 170" fill="none" stroke="#f0bf4c" stroke-width="6" stroke-dasharray="3 12" stroke-linecap="round"/>',
         '<text x="310" y="190" font-family="DejaVu Sans" font-weight="bold" font-size="120" text-anchor="middle" '
         'fill="#b8405f" stroke="#b8405f" stroke-width="22" stroke-linejoin="round">Bouquet</text>',
         '<text x="310" y="190" font-family="DejaVu Sans" font-weight="bold" font-size="120" text-anchor="middle" '
         'fill="url(#lg)" stroke="#ffffff" stroke-width="6" stroke-linejoin="round">Bouquet</text>',
         '<text x="310" y="250" font-family="DejaVu Sans" font-weight="bold" font-size="34" text-anchor="middle" fill="#c08a2a" letter-spacing="6">WEDDING DRESS UP</text>',
         _rose(72, 80, 30, P["pink"]), _rose(112, 58, 22, "#ffffff"), _rose(548, 80, 30, P["pink"]), _rose(508, 58, 22, P["gold_light"]),
         _heart(310, 40, 20, P["rose"])]
    d = '<linearGradient id="lg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffb3c6"/><stop offset="1" stop-color="#e0607e"/></linearGradient>'
    return svg_doc(W, H, "".join(s), d), W, H


def watermark():
    """The photo's watermark: a wide, short band (about 12:1) that sits along the photo's bottom
    edge, under the model's feet, with the game's name between two small roses."""
    W, H = 980, 84
    band = (f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="{(H - 6) / 2}" fill="#ffffff" fill-opacity="0.72" '
            f'stroke="{P["pink"]}" stroke-width="4"/>')
    name = ('<text x="490" y="60" font-family="DejaVu Sans" font-weight="bold" font-size="50" text-anchor="middle" '
            'fill="#b8405f" stroke="#ffffff" stroke-width="3" paint-order="stroke" letter-spacing="2">Bouquet</text>')
    tag = ('<text x="{x}" y="50" font-family="DejaVu Sans" font-weight="bold" font-size="18" text-anchor="middle" '
           'fill="#c08a2a" letter-spacing="2">WEDDING DRESS UP</text>')
    s = [band, name, tag.format(x=200), tag.format(x=780),
         _rose(52, 42, 22, P["pink"]), _rose(928, 42, 22, P["pink"]), _heart(335, 44, 10, P["rose"]), _heart(645, 44, 10, P["rose"])]
    return svg_doc(W, H, "".join(s)), W, H


# ---- clouds of the transition ----------------------------------------------------------

def cloud(template, seed, shadow):
    """A fluffy cloud piece: a row of big top puffs over a row of smaller bottom puffs."""
    rng = random.Random(f"cloud:{seed}")
    puffs = []
    highlights = []
    n = 5 + seed % 3
    for k in range(n):
        t = (k + 0.5) / n
        x = 110 + 580 * t + rng.uniform(-20, 20)
        r = (85 + 95 * math.sin(math.pi * t)) * rng.uniform(0.85, 1.15)
        y = max(360 - r * 0.75 + rng.uniform(-10, 10), r + 8)
        puffs.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}"/>')
        if k % 2 == 0 or k == n // 2:
            highlights.append(f'<ellipse cx="{x - r * 0.25:.1f}" cy="{y - r * 0.55:.1f}" rx="{r * 0.32:.1f}" ry="{r * 0.12:.1f}"/>')
    for k in range(9):
        x = 90 + k * 77.5 + rng.uniform(-8, 8)
        r = 62 + 18 * math.sin(math.pi * k / 8) + rng.uniform(-6, 6)
        puffs.append(f'<circle cx="{x:.1f}" cy="{375 - r * 0.35:.1f}" r="{r:.1f}"/>')
    return fill_template(template, {"puffs": "".join(puffs), "highlights": "".join(highlights), "shadow": shadow}, "clouds/cloud.svg")


# ---- shop packs ------------------------------------------------------------------------

def shop_pack(kind, level, cash_icon, gem_icon):
    """A pile that grows with the pack: 1..6 coins or gems on a soft round stage."""
    W, H = 240, 200
    s = [f'<ellipse cx="120" cy="168" rx="100" ry="24" fill="{P["blush"]}"/>',
         f'<ellipse cx="120" cy="164" rx="86" ry="18" fill="#ffffff" opacity="0.6"/>']
    icon = cash_icon if kind == "cash" else gem_icon
    spots = [(120, 110, 1.0), (80, 128, 0.8), (160, 128, 0.8), (100, 80, 0.75), (142, 82, 0.75), (120, 52, 0.7),
             (60, 148, 0.6), (180, 148, 0.6)]
    count = [1, 2, 3, 5, 6, 8][level - 1]
    order = sorted(spots[:count], key=lambda p: p[1])
    for x, y, k in order:
        size = 92 * k
        s.append(f'<g transform="translate({x - size / 2:.1f} {y - size / 2:.1f}) scale({size / 128:.3f})">{icon}</g>')
    if level >= 4:
        s.append(_sparkle(40, 40, 14, P["gold_light"]) + _sparkle(205, 60, 10, "#ffffff"))
    if level == 6:
        s.append(f'<g transform="translate(150 4) scale(0.5)">{_inner(ribbon_badge())}</g>')
    return svg_doc(W, H, "".join(s)), W, H


def ribbon_badge():
    return ('<svg viewBox="0 0 128 128"><circle cx="64" cy="56" r="46" fill="#e0607e" stroke="#a4294f" stroke-width="5"/>'
            '<path d="M40 92 L30 124 L48 116 L58 126 L62 100 Z M88 92 L98 124 L80 116 L70 126 L66 100 Z" fill="#e0607e" stroke="#a4294f" stroke-width="4"/>'
            '<path d="M64 28 L72 46 L92 48 L77 61 L82 81 L64 70 L46 81 L51 61 L36 48 L56 46 Z" fill="#fbe29a"/></svg>')


def _inner(svg_text):
    """The drawing inside an <svg> element, to embed an icon in another picture."""
    start = svg_text.index(">", svg_text.index("<svg")) + 1
    end = svg_text.rindex("</svg>")
    return svg_text[start:end]


# ---- cross promotion -------------------------------------------------------------------

PROMO = {
    "petal_bakery": {"bg": ("#ffd9e2", "#f6a6bb"), "art": "cake", "title": "Petal Bakery"},
    "garden_party": {"bg": ("#d8f3dc", "#9fd9a2"), "art": "teapot", "title": "Garden Party"},
    "tiny_tailor": {"bg": ("#e8dcf6", "#b9a0e0"), "art": "dress", "title": "Tiny Tailor"},
    "honeymoon_trip": {"bg": ("#d7ecf8", "#9fd4e8"), "art": "suitcase", "title": "Honeymoon Trip"},
}


def _promo_art(kind, x, y, s):
    """Centred at (x, y), about s pixels tall."""
    k = s / 128
    if kind == "cake":
        body = ('<rect x="24" y="78" width="80" height="36" rx="8" fill="#fff8ee" stroke="#c08a8a" stroke-width="4"/>'
                '<rect x="34" y="48" width="60" height="34" rx="8" fill="#ffe3ec" stroke="#c08a8a" stroke-width="4"/>'
                '<rect x="44" y="24" width="40" height="28" rx="7" fill="#fff8ee" stroke="#c08a8a" stroke-width="4"/>'
                '<path d="M24 90 Q44 100 64 90 T104 90" fill="none" stroke="#f28aa8" stroke-width="5"/>'
                '<path d="M34 60 Q49 68 64 60 T94 60" fill="none" stroke="#f28aa8" stroke-width="4"/>'
                '<path d="M64 22 C56 14 56 8 60 6 C62 5 64 7 64 9 C64 7 66 5 68 6 C72 8 72 14 64 22 Z" fill="#e0607e"/>')
    elif kind == "teapot":
        body = ('<ellipse cx="62" cy="78" rx="40" ry="34" fill="#ffffff" stroke="#5a9a72" stroke-width="5"/>'
                '<path d="M100 70 C120 60 124 46 114 44" fill="none" stroke="#5a9a72" stroke-width="8" stroke-linecap="round"/>'
                '<path d="M24 66 C6 66 6 96 26 94" fill="none" stroke="#5a9a72" stroke-width="8"/>'
                '<ellipse cx="62" cy="44" rx="22" ry="8" fill="#bfeed3" stroke="#5a9a72" stroke-width="4"/><circle cx="62" cy="34" r="6" fill="#f28aa8"/>'
                '<circle cx="50" cy="80" r="8" fill="#f28aa8"/><circle cx="70" cy="86" r="6" fill="#fbe29a"/><circle cx="66" cy="70" r="5" fill="#cdb8ea"/>')
    elif kind == "dress":
        body = ('<path d="M48 18 H80 L76 46 L104 114 H24 L52 46 Z" fill="#ffffff" stroke="#8a6ab8" stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M52 46 H76" stroke="#cdb8ea" stroke-width="8"/>'
                '<path d="M36 96 Q64 108 92 96" fill="none" stroke="#cdb8ea" stroke-width="5"/>'
                '<circle cx="108" cy="30" r="10" fill="none" stroke="#f0bf4c" stroke-width="5"/><path d="M100 38 L70 84" stroke="#9a8a9a" stroke-width="4"/>')
    else:
        body = ('<rect x="20" y="42" width="88" height="70" rx="12" fill="#f28aa8" stroke="#b8405f" stroke-width="5"/>'
                '<path d="M48 42 V30 C48 24 52 20 58 20 H70 C76 20 80 24 80 30 V42" fill="none" stroke="#b8405f" stroke-width="6"/>'
                '<path d="M20 68 H108" stroke="#fbe29a" stroke-width="8"/>'
                '<circle cx="40" cy="92" r="9" fill="#ffffff"/><path d="M80 86 l12 12 M92 86 l-12 12" stroke="#ffffff" stroke-width="5"/>')
    return f'<g transform="translate({x - 64 * k:.1f} {y - 64 * k:.1f}) scale({k:.3f})">{body}</g>'


def promo_icon(key):
    p = PROMO[key]
    d = f'<linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{p["bg"][0]}"/><stop offset="1" stop-color="{p["bg"][1]}"/></linearGradient>'
    s = [f'<rect x="4" y="4" width="184" height="184" rx="44" fill="url(#b)" stroke="{ink(p["bg"][1])}" stroke-width="5"/>',
         f'<ellipse cx="70" cy="40" rx="40" ry="14" fill="#fff" opacity="0.45"/>',
         _promo_art(p["art"], 96, 100, 140)]
    return svg_doc(192, 192, "".join(s), d), 192, 192


def promo_banner(key):
    p = PROMO[key]
    W, H = 640, 360
    rng = random.Random(f"banner:{key}")
    d = f'<linearGradient id="b" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{p["bg"][0]}"/><stop offset="1" stop-color="{p["bg"][1]}"/></linearGradient>'
    s = [f'<rect width="{W}" height="{H}" rx="36" fill="url(#b)"/>']
    for k in range(10):
        s.append(_heart(rng.uniform(20, 620), rng.uniform(20, 340), rng.uniform(8, 16), "#ffffff", 'opacity="0.45"'))
    s.append(f'<circle cx="470" cy="180" r="130" fill="#ffffff" opacity="0.35"/>')
    s.append(_promo_art(p["art"], 470, 180, 220))
    size = 46 if max(len(w) for w in p["title"].split()) <= 8 else 40
    s.append(f'<text x="40" y="150" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" fill="#ffffff" stroke="{ink(p["bg"][1])}" stroke-width="10" stroke-linejoin="round">{p["title"].split()[0]}</text>')
    s.append(f'<text x="40" y="150" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" fill="#ffffff">{p["title"].split()[0]}</text>')
    s.append(f'<text x="40" y="210" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" fill="#ffffff" stroke="{ink(p["bg"][1])}" stroke-width="10" stroke-linejoin="round">{p["title"].split()[1]}</text>')
    s.append(f'<text x="40" y="210" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" fill="#ffffff">{p["title"].split()[1]}</text>')
    for k in range(6):
        s.append(_sparkle(rng.uniform(300, 620), rng.uniform(30, 330), rng.uniform(6, 12)))
    return svg_doc(W, H, "".join(s), d), W, H
