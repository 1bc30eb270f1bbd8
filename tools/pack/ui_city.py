"""Pictures of the map's HUD and the battle intro, drawn in the house style (ui_shapes): the
city popup's body, the level page's rows and dotted lines, the HUD's round buttons, and the
intro's background, topic cards, highlight frame, versus mark and avatar rings."""
import math

import ui_shapes as sh
from ui_lib import P, ink, shade, svg_doc, variant

SPR = "Assets/Resources_moved/Sprites/"


def popup_body(w=460, h=450):
    """An ivory card with a blush trim band at the top, a dotted inner line and a pointer at
    the bottom centre towards the city."""
    tail = 34
    r = 40
    b = h - tail
    edge = (f'M{r} 6 H{w - r} Q{w - 6} 6 {w - 6} {r} V{b - r} Q{w - 6} {b} {w - r} {b} H{w / 2 + 28} '
            f'L{w / 2} {h - 4} L{w / 2 - 28} {b} H{r} Q6 {b} 6 {b - r} V{r} Q6 6 {r} 6 Z')
    s = [f'<path d="{edge}" transform="translate(0 6)" fill="{ink(P["pink"])}" opacity="0.25"/>',
         f'<path d="{edge}" fill="url(#b)" stroke="{ink(P["pink"])}" stroke-width="5" stroke-linejoin="round"/>',
         f'<rect x="22" y="22" width="{w - 44}" height="{b - 44}" rx="{r - 16}" fill="none" stroke="{P["blush"]}" '
         f'stroke-width="4" stroke-dasharray="2 10" stroke-linecap="round"/>']
    for cx in (40, w - 40):
        s.append(sh._flower(cx, b - 40, 13, P["gold"], P["gold_light"]))
    return svg_doc(w, h, "".join(s), sh._grad("b", "#fffdf8", P["ivory"])), w, h


def tooltip_side(w=360, h=140, at=0.82):
    """A tooltip whose tail sits towards its right end, over a button at the screen's edge."""
    tail = 26
    r = 22
    b = h - tail
    x = w * at
    edge = (f'M{r} 4 H{w - r} Q{w - 4} 4 {w - 4} {r} V{b - r} Q{w - 4} {b} {w - r} {b} H{x + 20} L{x} {h - 3} '
            f'L{x - 20} {b} H{r} Q4 {b} 4 {b - r} V{r} Q4 4 {r} 4 Z')
    return svg_doc(w, h, f'<path d="{edge}" fill="{P["ivory"]}" stroke="{ink(P["pink"])}" stroke-width="4" '
                         f'stroke-linejoin="round"/>'), w, h


def ring(d, main, inner="#ffffff", width=14):
    """A round frame for a picture: a glossy ring around a light disc."""
    v = variant(main)
    c = d / 2
    r = c - width / 2 - 4
    s = [f'<circle cx="{c}" cy="{c + 4}" r="{r}" fill="none" stroke="{v["ink"]}" stroke-width="{width + 4}" opacity="0.25"/>',
         f'<circle cx="{c}" cy="{c}" r="{r - width / 2}" fill="{inner}"/>',
         f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{v["ink"]}" stroke-width="{width + 4}"/>',
         f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="url(#g)" stroke-width="{width}"/>',
         f'<path d="M{c - r * 0.7} {c - r * 0.55} A{r} {r} 0 0 1 {c + r * 0.1} {c - r * 0.95}" fill="none" stroke="#fff" '
         f'stroke-width="{width * 0.35}" stroke-linecap="round" opacity="0.6"/>']
    return svg_doc(d, d, "".join(s), sh._grad("g", v["light"], v["dark"])), d, d


def _list_icon():
    s = []
    for k, y in enumerate((34, 64, 94)):
        s.append(f'<circle cx="30" cy="{y}" r="10" fill="#ffffff"/>')
        s.append(f'<rect x="48" y="{y - 8}" width="{58 - k * 8}" height="16" rx="8" fill="#ffffff"/>')
    return "".join(s)


def _target_icon():
    return ('<circle cx="64" cy="64" r="38" fill="none" stroke="#ffffff" stroke-width="12"/>'
            '<circle cx="64" cy="64" r="13" fill="#ffffff"/>'
            '<path d="M64 8 V30 M64 98 V120 M8 64 H30 M98 64 H120" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>')


def _hourglass_icon():
    return ('<path d="M34 16 H94 M34 112 H94" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>'
            '<path d="M42 20 C42 52 86 52 86 64 C86 76 42 76 42 108 H86 C86 76 42 76 42 64 C42 52 86 52 86 20 Z" '
            'fill="none" stroke="#ffffff" stroke-width="9" stroke-linejoin="round"/>'
            '<path d="M52 100 Q64 84 76 100 Z" fill="#ffffff"/>')


def dotted_line(w, h, rising_right=True):
    """Dots along a gentle S from one row's city to the next one's (lower-left to upper-right,
    or mirrored)."""
    s = []
    n = 9
    for k in range(n + 1):
        t = k / n
        x = 24 + (w - 48) * t
        y = (h - 24) - (h - 48) * (3 * t * t - 2 * t * t * t)
        if not rising_right:
            x = w - x
        rad = 7 if k % 3 else 9
        col = P["rose"] if k % 3 == 0 else P["pink"]
        s.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rad}" fill="#ffffff"/>'
                 f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rad - 3}" fill="{col}"/>')
    return svg_doc(w, h, "".join(s)), w, h


def intro_background(w=750, h=1334):
    """A soft blush-to-ivory wash with a diamond lattice and two flower clusters."""
    s = [f'<rect width="{w}" height="{h}" fill="url(#g)"/>']
    step = 90
    for y in range(-step, h + step, step):
        for x in range(-step, w + step, step):
            ox = step / 2 if (y // step) % 2 else 0
            s.append(f'<path d="M{x + ox} {y - 10} L{x + ox + 10} {y} L{x + ox} {y + 10} L{x + ox - 10} {y} Z" '
                     f'fill="#ffffff" opacity="0.35"/>')
    for cx, cy, r in ((60, 1270, 22), (110, 1300, 14), (700, 1260, 20), (650, 1300, 13), (40, 1220, 12)):
        s.append(sh._flower(cx, cy, r, P["pink"], P["gold_light"]))
    return svg_doc(w, h, "".join(s), sh._grad("g", P["blush"], "#fff4ec")), w, h


def topic_card(w=150, h=180, main=P["ivory"], border=P["rose"]):
    r = 22
    s = [f'<rect x="4" y="9" width="{w - 8}" height="{h - 12}" rx="{r}" fill="{ink(border)}" opacity="0.3"/>',
         f'<rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="{r}" fill="{main}" stroke="{ink(border)}" stroke-width="4"/>']
    return svg_doc(w, h, "".join(s)), w, h


def soon_card(w=150, h=180):
    """A coming-soon card: lavender with a gift ribbon cross and sparkles."""
    v = variant(P["lavender"])
    r = 22
    s = [f'<rect x="4" y="9" width="{w - 8}" height="{h - 12}" rx="{r}" fill="{v["ink"]}" opacity="0.3"/>',
         f'<rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="{r}" fill="url(#g)" stroke="{v["ink"]}" stroke-width="4"/>',
         f'<rect x="{w / 2 - 9}" y="6" width="18" height="{h - 16}" fill="#ffffff" opacity="0.55"/>',
         f'<rect x="6" y="{h / 2 - 20}" width="{w - 12}" height="18" fill="#ffffff" opacity="0.55"/>']
    for x, y, d in ((34, 34, 16), (w - 34, 50, 12), (40, h - 46, 12), (w - 36, h - 40, 16)):
        k = d * 0.25
        s.append(f'<path d="M{x} {y - d} Q{x + k} {y - k} {x + d} {y} Q{x + k} {y + k} {x} {y + d} Q{x - k} {y + k} '
                 f'{x - d} {y} Q{x - k} {y - k} {x} {y - d} Z" fill="#ffffff"/>')
    return svg_doc(w, h, "".join(s), sh._grad("g", v["light"], v["main"])), w, h


def highlight_frame(w=174, h=204):
    """The roulette's highlight: a thick gold frame with a glow, drawn around a card."""
    v = variant(P["gold"])
    r = 30
    s = [f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{r}" fill="none" stroke="{P["gold_light"]}" '
         f'stroke-width="12" opacity="0.6"/>',
         f'<rect x="10" y="10" width="{w - 20}" height="{h - 20}" rx="{r - 4}" fill="none" stroke="{v["ink"]}" stroke-width="11"/>',
         f'<rect x="10" y="10" width="{w - 20}" height="{h - 20}" rx="{r - 4}" fill="none" stroke="url(#g)" stroke-width="7"/>']
    for x, y in ((14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)):
        s.append(f'<circle cx="{x}" cy="{y}" r="9" fill="#ffffff" stroke="{v["ink"]}" stroke-width="3"/>')
    return svg_doc(w, h, "".join(s), sh._grad("g", v["light"], v["main"])), w, h


def versus(w=220, h=160):
    """"VS" in bold letters with a gold outline over a small burst."""
    c = (w / 2, h / 2)
    s = []
    for k in range(10):
        a0 = (k * 36 - 8) * math.pi / 180
        a1 = (k * 36 + 8) * math.pi / 180
        R = h * 0.5
        s.append(f'<path d="M{c[0]} {c[1]} L{c[0] + R * math.sin(a0):.1f} {c[1] - R * math.cos(a0):.1f} '
                 f'L{c[0] + R * math.sin(a1):.1f} {c[1] - R * math.cos(a1):.1f} Z" fill="{P["gold_light"]}" opacity="0.7"/>')
    font = 'font-family="DejaVu Sans" font-weight="bold" font-style="italic"'
    s.append(f'<text x="{w / 2}" y="{h * 0.72}" text-anchor="middle" font-size="{h * 0.62}" {font} fill="{ink(P["rose"])}" '
             f'stroke="{ink(P["rose"])}" stroke-width="16" stroke-linejoin="round">VS</text>')
    s.append(f'<text x="{w / 2}" y="{h * 0.72}" text-anchor="middle" font-size="{h * 0.62}" {font} fill="url(#g)" '
             f'stroke="{P["gold_light"]}" stroke-width="5" stroke-linejoin="round">VS</text>')
    return svg_doc(w, h, "".join(s), sh._grad("g", P["pink"], P["rose"])), w, h


def build(r):
    r.add(SPR + "City/popup.png", *popup_body())
    r.add(SPR + "City/icon_ring.png", *ring(200, P["gold"]))
    r.add(SPR + "City/row_ring.png", *ring(170, P["pink"]))
    r.add(SPR + "City/row_ring_locked.png", *ring(170, P["grey"], "#ece8ea"))
    r.add(SPR + "City/line_right.png", *dotted_line(300, 170, True))
    r.add(SPR + "City/line_left.png", *dotted_line(300, 170, False))
    r.add(SPR + "City/tooltip_right.png", *tooltip_side())
    r.add(SPR + "City/btn_levels.png", *sh.round_button(130, P["pink"], _list_icon()))
    r.add(SPR + "City/btn_focus_on.png", *sh.round_button(130, P["rose"], _target_icon()))
    r.add(SPR + "City/btn_focus_off.png", *sh.round_button(130, P["teal"], _target_icon()))
    r.add(SPR + "City/btn_coming_soon.png", *sh.round_button(130, P["gold"], _hourglass_icon()))
    r.add(SPR + "Battle/background.png", *intro_background())
    r.add(SPR + "Battle/card.png", *topic_card())
    r.add(SPR + "Battle/card_soon.png", *soon_card())
    r.add(SPR + "Battle/frame.png", *highlight_frame())
    r.add(SPR + "Battle/vs.png", *versus())
    r.add(SPR + "Battle/avatar_ring.png", *ring(220, P["gold"], "#fff4f7", 16))
    r.add(SPR + "Battle/avatar_ring_rival.png", *ring(220, P["rose"], "#fff4f7", 16))
