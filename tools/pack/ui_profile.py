"""Pictures of the profile, the chooser, the social buttons, the rate-us panels and the
more-games icon border, drawn in the house style (ui_shapes)."""
import math

import ui_shapes as sh
from ui_lib import P, ink, shade, svg_doc, variant

SPR = "Assets/Resources_moved/Sprites/"


def _ring(d, width, main, inner_stroke=None):
    c = d / 2
    r = c - width / 2 - 4
    s = [f'<circle cx="{c}" cy="{c + 3}" r="{r}" fill="none" stroke="{ink(main)}" stroke-width="{width + 6}" opacity="0.25"/>',
         f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{ink(main)}" stroke-width="{width + 6}"/>',
         f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="url(#g)" stroke-width="{width}"/>']
    if inner_stroke:
        s.append(f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{inner_stroke}" stroke-width="3" stroke-dasharray="2 9" stroke-linecap="round"/>')
    v = variant(main)
    return s, sh._grad("g", v["light"], v["dark"])


def frame_normal(d=300):
    s, g = _ring(d, 16, P["blush"], "#ffffff")
    return svg_doc(d, d, "".join(s), g), d, d


def frame_vip(d=300):
    """A gold ring set with roses and pearls: drawn in full, revealed by the image's radial fill."""
    c = d / 2
    s, g = _ring(d, 22, P["gold"], "#fff6d8")
    r = c - 15
    for k in range(12):
        a = k * 30 * math.pi / 180
        x, y = c + r * math.sin(a), c - r * math.cos(a)
        if k % 3 == 0:
            s.append(sh._flower(round(x, 1), round(y, 1), 17, P["rose"], P["gold_light"]))
        else:
            s.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="6" fill="#fffaf0" stroke="{P["gold_dark"]}" stroke-width="2"/>')
    return svg_doc(d, d, "".join(s), g), d, d


def badge_ring(d=128):
    s, g = _ring(d, 10, P["gold"], "#fff6d8")
    return svg_doc(d, d, "".join(s), g), d, d


def avatar_lock(d=128):
    """An opaque card that covers a locked avatar whole, with the padlock above the level."""
    r = d * 0.2
    lock = ('<path d="M40 58 V42 C40 24 52 14 64 14 C76 14 88 24 88 42 V58" fill="none" stroke="#8d7f86" stroke-width="12" stroke-linecap="round"/>'
            '<path d="M40 58 V42 C40 24 52 14 64 14 C76 14 88 24 88 42 V58" fill="none" stroke="#d9d2d6" stroke-width="5" stroke-linecap="round"/>'
            '<rect x="24" y="54" width="80" height="62" rx="14" fill="#f0bf4c" stroke="#b07a1e" stroke-width="5"/>'
            '<rect x="30" y="60" width="68" height="16" rx="8" fill="#fbe29a" opacity="0.8"/>'
            '<circle cx="64" cy="84" r="9" fill="#8a5a1c"/><rect x="60" y="86" width="8" height="18" rx="4" fill="#8a5a1c"/>')
    s = [f'<rect x="4" y="4" width="{d - 8}" height="{d - 8}" rx="{r}" fill="url(#g)" stroke="{ink(P["grey"])}" stroke-width="4"/>',
         f'<rect x="14" y="{d - 44}" width="{d - 28}" height="30" rx="15" fill="{ink(P["grey"])}" opacity="0.55"/>',
         f'<g transform="translate({d * 0.26} {d * 0.1}) scale({d * 0.48 / 128})">{lock}</g>']
    return svg_doc(d, d, "".join(s), sh._grad("g", "#e9e2e6", "#c9bfc5")), d, d


def avatar_selected(d=128):
    r = d * 0.2
    s = (f'<rect x="5" y="5" width="{d - 10}" height="{d - 10}" rx="{r}" fill="none" stroke="{P["rose"]}" stroke-width="8"/>'
         f'<circle cx="{d - 22}" cy="22" r="15" fill="{P["rose"]}" stroke="#fff" stroke-width="3"/>'
         f'<path d="M{d - 29} 22 l5 5 l9 -10" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg_doc(d, d, s), d, d


def level_pill(w=120, h=44):
    return sh.pill(w, h, P["rose"])


def chooser_panel(w, h, part):
    """The chooser's panel, whole ("back") or its top and bottom bands alone, cut from one
    drawing so the bands lie exactly over the back."""
    body, _, _ = sh.panel(w, h, True)
    top_h, bottom_h = 150, 170
    inner = body[body.index(">", body.index("<svg")) + 1:body.rindex("</svg>")]
    # Raised so that its outline meets the top edge: cells passing under the top band never
    # show through a transparent strip above it.
    inner = f'<g transform="translate(0 -3.5)">{inner}</g>'

    if part == "back":
        return svg_doc(w, h, inner), w, h
    # A soft edge where the grid's window begins.
    edge = P["blush"]
    if part == "top":
        line = f'<path d="M20 {top_h - 3} H{w - 20}" stroke="{edge}" stroke-width="5" stroke-linecap="round"/>'
        return svg_doc(w, top_h, inner + line, view=f"0 0 {w} {top_h}"), w, top_h
    line = f'<path d="M20 {h - bottom_h + 3} H{w - 20}" stroke="{edge}" stroke-width="5" stroke-linecap="round"/>'
    return svg_doc(w, bottom_h, inner + line, view=f"0 {h - bottom_h} {w} {bottom_h}"), w, bottom_h


def loading_ring(d=128):
    c = d / 2
    s = []
    for k in range(10):
        a = k * 36 * math.pi / 180
        x, y = c + (c - 18) * math.sin(a), c - (c - 18) * math.cos(a)
        s.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{5 + k * 0.9:.1f}" fill="{P["rose"]}" opacity="{0.25 + k * 0.075:.2f}"/>')
    return svg_doc(d, d, "".join(s)), d, d


def icon_border(d=150):
    r = d * 0.22
    s = (f'<rect x="5" y="5" width="{d - 10}" height="{d - 10}" rx="{r}" fill="none" stroke="{P["gold"]}" stroke-width="9"/>'
         f'<rect x="5" y="5" width="{d - 10}" height="{d - 10}" rx="{r}" fill="none" stroke="#fff6d8" stroke-width="3" stroke-dasharray="3 10" stroke-linecap="round"/>')
    return svg_doc(d, d, s), d, d


# Social buttons: our own simple glyphs on round buttons in each network's colour.
_PENCIL = ('<path d="M30 98 L38 72 L84 26 L102 44 L56 90 Z" fill="#ffffff" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>'
           '<path d="M76 34 L94 52" stroke="{ink}" stroke-width="6"/><path d="M30 98 L38 72 L56 90 Z" fill="{ink}"/>')
_F = '<path d="M72 112 V70 H88 L91 52 H72 V42 C72 36 75 33 82 33 H92 V17 C88 16 82 15 76 15 C62 15 53 24 53 39 V52 H37 V70 H53 V112 Z" fill="#ffffff"/>'
_CAMERA = ('<rect x="24" y="24" width="80" height="80" rx="24" fill="none" stroke="#ffffff" stroke-width="10"/>'
           '<circle cx="64" cy="64" r="19" fill="none" stroke="#ffffff" stroke-width="10"/>'
           '<circle cx="88" cy="40" r="6" fill="#ffffff"/>')
_BIRD = ('<path d="M110 36 C104 39 100 40 96 40 C101 37 104 33 106 28 C101 31 96 33 91 34 C86 29 80 26 73 26 '
         'C60 26 50 37 50 50 C50 52 50 54 51 56 C32 55 16 46 6 33 C0 45 4 58 14 66 C10 66 7 65 4 63 C4 76 13 86 25 89 '
         'C21 90 17 90 13 89 C17 100 27 108 39 108 C29 116 17 120 4 120 C17 128 31 131 46 130 C90 130 112 94 112 61 '
         'L112 57 C117 53 119 47 110 36 Z" fill="#ffffff" transform="translate(10 -10) scale(0.86)"/>')


def social_buttons():
    return {
        "btn_facebook": sh.round_button(130, "#4f7fd9", _F),
        "btn_instagram": sh.round_button(130, "#d9528f", _CAMERA),
        "btn_twitter": sh.round_button(130, "#4fb3ee", _BIRD),
        "btn_edit": sh.round_button(130, P["pink"], _PENCIL.replace("{ink}", ink(P["pink"]))),
    }


def build(r):
    r.add(SPR + "Profile/frame_normal.png", *frame_normal())
    r.add(SPR + "Profile/frame_vip.png", *frame_vip())
    r.add(SPR + "Profile/badge_ring.png", *badge_ring())
    r.add(SPR + "Profile/avatar_lock.png", *avatar_lock())
    r.add(SPR + "Profile/avatar_selected.png", *avatar_selected())
    r.add(SPR + "Profile/level_pill.png", *level_pill())
    for part in ("back", "top", "bottom"):
        r.add(SPR + f"Profile/chooser_{part}.png", *chooser_panel(640, 1040, part))
    r.add(SPR + "Icons/loading_ring.png", *loading_ring())
    r.add(SPR + "Panels/icon_border.png", *icon_border())
    r.add(SPR + "Panels/panel_rate.png", *sh.panel(600, 560, True))
    for name, job in social_buttons().items():
        r.add(SPR + f"Buttons/{name}.png", *job)
