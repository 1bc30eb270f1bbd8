"""The first-play tutorial's pictures: the pointing hand (its fingertip at 17 % from the left
and 5 % from the top, the hand's pivot) and the spotlight masks, a dark layer with a transparent
hole at the centre (the mask's pivot). The game reads the masks' pixels for its alpha hit test,
so the hole passes taps and the dark part takes them."""
from ui_lib import P, svg_doc

SPR = "Assets/Resources_moved/Sprites/Tutorial/"
MASK_PX = 1024          # texture size; the mask is drawn 3200 design pixels wide
MASK_UNITS = 3200.0
DARK = "#1d0f18"


def _px(units):
    return units * MASK_PX / MASK_UNITS


def mask(hole_w, hole_h):
    """A dark square with a rounded hole of hole_w x hole_h design pixels at its centre, and a
    thin gold ring around the hole."""
    w, h = _px(hole_w), _px(hole_h)
    x, y = (MASK_PX - w) / 2, (MASK_PX - h) / 2
    r = min(w, h) / 2
    defs = ('<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="1.2"/></filter>'
            f'<mask id="hole"><rect width="{MASK_PX}" height="{MASK_PX}" fill="white"/>'
            f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" fill="black" filter="url(#soft)"/></mask>')
    ring = (f'<rect x="{x - 2:.1f}" y="{y - 2:.1f}" width="{w + 4:.1f}" height="{h + 4:.1f}" rx="{r + 2:.1f}" '
            f'fill="none" stroke="{P["gold_light"]}" stroke-width="2.2" stroke-opacity="0.95"/>')
    body = (f'<rect width="{MASK_PX}" height="{MASK_PX}" fill="{DARK}" fill-opacity="0.74" mask="url(#hole)"/>' + ring)
    return svg_doc(MASK_PX, MASK_PX, body, defs), MASK_PX, MASK_PX


def hand(w=240, h=280):
    """A gloved hand pointing up and to the left, drawn at twice its 120 x 140 size."""
    fx, fy = 0.17 * w, 0.05 * h
    ink, glove, cuff = P["deep"], P["ivory"], P["pink"]
    s = 2.0
    parts = [
        # the cuff, the fist, the folded fingers, the thumb and the pointing finger
        f'<rect x="{-16 * s}" y="{98 * s}" width="{58 * s}" height="{22 * s}" rx="{8 * s}" fill="{cuff}"/>',
        f'<rect x="{-18 * s}" y="{44 * s}" width="{62 * s}" height="{60 * s}" rx="{20 * s}" fill="{glove}"/>',
        f'<rect x="{10 * s}" y="{44 * s}" width="{36 * s}" height="{16 * s}" rx="{8 * s}" fill="{glove}"/>',
        f'<rect x="{10 * s}" y="{60 * s}" width="{38 * s}" height="{16 * s}" rx="{8 * s}" fill="{glove}"/>',
        f'<rect x="{10 * s}" y="{76 * s}" width="{36 * s}" height="{16 * s}" rx="{8 * s}" fill="{glove}"/>',
        f'<ellipse cx="{-20 * s}" cy="{66 * s}" rx="{10 * s}" ry="{20 * s}" transform="rotate(-20 {-20 * s} {66 * s})" fill="{glove}"/>',
        f'<rect x="{-11 * s}" y="0" width="{22 * s}" height="{70 * s}" rx="{11 * s}" fill="{glove}"/>',
        f'<path d="M {-4 * s} {10 * s} Q 0 {4 * s} {4 * s} {10 * s}" fill="none" stroke="{P["blush"]}" stroke-width="{2 * s}" stroke-linecap="round"/>',
    ]
    stroke = f'stroke="{ink}" stroke-width="{3.2 * s}" stroke-linejoin="round"'
    parts = [p.replace("/>", f" {stroke}/>", 1) if "fill=\"none\"" not in p else p for p in parts]
    body = (f'<g transform="translate({fx:.1f} {fy + 3 * s:.1f}) rotate(-30)">' + "".join(parts) + "</g>")
    return svg_doc(w, h, body), w, h


def build(r):
    r.add(SPR + "hand.png", *hand())
    r.add(SPR + "mask_round.png", *mask(170, 170))
    # Each wide hole is its button and a thin margin, so the texts beside the button stay dark.
    r.add(SPR + "mask_play.png", *mask(308, 102))    # the city popup's 290 x 100 Play
    r.add(SPR + "mask_start.png", *mask(346, 128))   # the battle intro's 330 x 114 Start
    r.add(SPR + "mask_submit.png", *mask(336, 130))  # the dressing room's 320 x 116 Submit
