"""Size-driven UI pieces drawn in code: panels, ribbons, buttons, bars, the spin wheel,
particles. All return (svg_text, width, height)."""
import math

from ui_lib import P, ink, shade, svg_doc, variant


def _grad(id_, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def panel(w, h, title=True, body=P["ivory"], trim=P["pink"]):
    """Rounded ivory card with a blush inner frame, gold corner dots and an optional top
    band where a title ribbon sits."""
    r = 44
    inset = 14
    d = _grad("b", shade(body, 0.5), body) + _grad("t", shade(trim, 0.25), trim)
    s = []
    s.append(f'<rect x="6" y="14" width="{w - 12}" height="{h - 18}" rx="{r}" fill="{ink(trim)}" opacity="0.25"/>')
    s.append(f'<rect x="6" y="6" width="{w - 12}" height="{h - 18}" rx="{r}" fill="url(#b)" stroke="{ink(trim)}" stroke-width="5"/>')
    s.append(f'<rect x="{6 + inset}" y="{6 + inset}" width="{w - 12 - 2 * inset}" height="{h - 18 - 2 * inset}" '
             f'rx="{r - inset}" fill="none" stroke="{P["blush"]}" stroke-width="4" stroke-dasharray="2 10" stroke-linecap="round"/>')
    if title:
        band = 96
        s.append(f'<path d="M6 {6 + r} Q6 6 {6 + r} 6 H{w - 6 - r} Q{w - 6} 6 {w - 6} {6 + r} V{band} H6 Z" fill="url(#t)"/>')
        s.append(f'<path d="M6 {band} H{w - 6}" stroke="{ink(trim)}" stroke-width="4"/>')
        for k in range(int((w - 60) / 34)):
            x = 30 + 17 + k * 34
            s.append(f'<circle cx="{x}" cy="{band + 9}" r="7" fill="{trim}"/>')
        s.append(f'<rect x="6" y="6" width="{w - 12}" height="{h - 18}" rx="{r}" fill="none" stroke="{ink(trim)}" stroke-width="5"/>')
    for cx, cy in ((34, h - 44), (w - 34, h - 44)):
        s.append(_flower(cx, cy, 14, P["gold"], P["gold_light"]))
    return svg_doc(w, h, "".join(s), d), w, h


def _flower(cx, cy, r, petal, centre):
    out = []
    for k in range(5):
        a = k * 72 * math.pi / 180
        out.append(f'<circle cx="{cx + r * 0.7 * math.sin(a):.1f}" cy="{cy - r * 0.7 * math.cos(a):.1f}" r="{r * 0.55:.1f}" fill="{petal}"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.4:.1f}" fill="{centre}"/>')
    return "".join(out)


def ribbon(w, h, main):
    """Title ribbon: a band with folded tails."""
    v = variant(main)
    tail = h * 0.55
    body_y0, body_y1 = h * 0.12, h * 0.78
    s = [f'<path d="M0 {h * 0.32} H{tail} V{h * 0.98} H0 L{tail * 0.45} {h * 0.65} Z" fill="{v["dark"]}" stroke="{v["ink"]}" stroke-width="4" stroke-linejoin="round"/>',
         f'<path d="M{w} {h * 0.32} H{w - tail} V{h * 0.98} H{w} L{w - tail * 0.45} {h * 0.65} Z" fill="{v["dark"]}" stroke="{v["ink"]}" stroke-width="4" stroke-linejoin="round"/>',
         f'<path d="M{tail} {body_y1} L{tail + h * 0.22} {h * 0.98} V{body_y1} Z" fill="{v["ink"]}"/>',
         f'<path d="M{w - tail} {body_y1} L{w - tail - h * 0.22} {h * 0.98} V{body_y1} Z" fill="{v["ink"]}"/>',
         f'<path d="M{tail * 0.7} {body_y0} Q{w / 2} {body_y0 - h * 0.1} {w - tail * 0.7} {body_y0} V{body_y1} Q{w / 2} {body_y1 - h * 0.1} {tail * 0.7} {body_y1} Z" '
         f'fill="url(#r)" stroke="{v["ink"]}" stroke-width="4" stroke-linejoin="round"/>',
         f'<path d="M{tail * 0.7 + 14} {body_y0 + 12} Q{w / 2} {body_y0 - h * 0.1 + 12} {w - tail * 0.7 - 14} {body_y0 + 12}" fill="none" stroke="#fff" stroke-width="3" stroke-dasharray="3 8" stroke-linecap="round" opacity="0.8"/>']
    return svg_doc(w, h, "".join(s), _grad("r", v["light"], main)), w, h


def button(w, h, main, shape="pill"):
    """Glossy button with a darker lip underneath."""
    v = variant(main)
    r = h / 2 if shape == "pill" else min(28, h / 3)
    lip = h * 0.1
    s = [f'<rect x="3" y="{lip + 3}" width="{w - 6}" height="{h - lip - 6}" rx="{r}" fill="{v["ink"]}"/>',
         f'<rect x="3" y="3" width="{w - 6}" height="{h - lip - 6}" rx="{r}" fill="url(#g)" stroke="{v["ink"]}" stroke-width="4"/>',
         f'<rect x="{r * 0.6 + 6}" y="{h * 0.1}" width="{w - 2 * (r * 0.6 + 6)}" height="{h * 0.22}" rx="{h * 0.11}" fill="#fff" opacity="0.45"/>']
    return svg_doc(w, h, "".join(s), _grad("g", v["light"], v["dark"])), w, h


def round_button(d, main, icon_svg=None):
    v = variant(main)
    c = d / 2
    s = [f'<circle cx="{c}" cy="{c + d * 0.04}" r="{c - 3}" fill="{v["ink"]}"/>',
         f'<circle cx="{c}" cy="{c - d * 0.02}" r="{c - 5}" fill="url(#g)" stroke="{v["ink"]}" stroke-width="4"/>',
         f'<ellipse cx="{c}" cy="{d * 0.26}" rx="{d * 0.26}" ry="{d * 0.1}" fill="#fff" opacity="0.45"/>']
    if icon_svg:
        s.append(f'<g transform="translate({d * 0.2} {d * 0.18}) scale({d * 0.6 / 128})">{icon_svg}</g>')
    return svg_doc(d, d, "".join(s), _grad("g", v["light"], v["dark"])), d, d


def close_button(d):
    cross = ('<path d="M36 36 L92 92 M92 36 L36 92" stroke="#b8405f" stroke-width="26" stroke-linecap="round"/>'
             '<path d="M36 36 L92 92 M92 36 L36 92" stroke="#fff" stroke-width="15" stroke-linecap="round"/>')
    return round_button(d, P["rose"], cross)


def toggle(w, h, on):
    main = P["green"] if on else P["grey"]
    v = variant(main)
    r = h / 2
    kx = w - r if on else r
    s = [f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{r - 3}" fill="{main}" stroke="{v["ink"]}" stroke-width="4"/>',
         f'<rect x="10" y="{h * 0.55}" width="{w - 20}" height="{h * 0.25}" rx="{h * 0.12}" fill="{v["dark"]}" opacity="0.35"/>',
         f'<circle cx="{kx}" cy="{r}" r="{r - 8}" fill="#fff" stroke="{v["ink"]}" stroke-width="4"/>']
    return svg_doc(w, h, "".join(s)), w, h


def checkbox(d, on):
    s = [f'<rect x="4" y="4" width="{d - 8}" height="{d - 8}" rx="{d * 0.22}" fill="#fff" stroke="{ink(P["pink"])}" stroke-width="5"/>']
    if on:
        s.append(f'<path d="M{d * 0.25} {d * 0.52} L{d * 0.43} {d * 0.7} L{d * 0.77} {d * 0.3}" fill="none" stroke="{P["rose"]}" stroke-width="{d * 0.13}" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg_doc(d, d, "".join(s)), d, d


def switch_track(w, h):
    """The track of a two-label switch: a rose pill with an inner shadow; tinted grey when off."""
    v = variant(P["rose"])
    r = h / 2
    s = [f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{r - 3}" fill="url(#g)" stroke="{v["ink"]}" stroke-width="4"/>',
         f'<rect x="9" y="8" width="{w - 18}" height="{h * 0.22}" rx="{h * 0.11}" fill="{v["ink"]}" opacity="0.25"/>']
    return svg_doc(w, h, "".join(s), _grad("g", v["dark"], P["pink"])), w, h


def switch_knob(w, h):
    """The sliding knob under the current label of a switch."""
    r = h / 2
    s = [f'<rect x="3" y="6" width="{w - 6}" height="{h - 8}" rx="{r - 4}" fill="{ink(P["rose"])}" opacity="0.3"/>',
         f'<rect x="3" y="3" width="{w - 6}" height="{h - 9}" rx="{r - 4}" fill="url(#k)" stroke="{ink(P["rose"])}" stroke-width="3"/>',
         f'<rect x="{r}" y="{h * 0.16}" width="{w - 2 * r}" height="{h * 0.16}" rx="{h * 0.08}" fill="#fff" opacity="0.8"/>']
    return svg_doc(w, h, "".join(s), _grad("k", "#ffffff", P["cream"])), w, h


def bar_frame(w, h):
    r = h / 2
    s = [f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{r - 3}" fill="{shade(P["pink"], -0.45)}" fill-opacity="0.35" stroke="{ink(P["pink"])}" stroke-width="4"/>',
         f'<rect x="9" y="9" width="{w - 18}" height="{h - 18}" rx="{r - 9}" fill="#fff" fill-opacity="0.55"/>']
    return svg_doc(w, h, "".join(s)), w, h


def bar_fill(w, h, main):
    """The inner fill of a bar frame of the same size; drawn full, cut by the image's fill."""
    v = variant(main)
    r = h / 2 - 9
    s = [f'<rect x="9" y="9" width="{w - 18}" height="{h - 18}" rx="{r}" fill="url(#g)"/>',
         f'<rect x="{9 + r}" y="{12}" width="{w - 18 - 2 * r}" height="{(h - 18) * 0.3}" rx="{(h - 18) * 0.15}" fill="#fff" opacity="0.5"/>']
    for k in range(0, w, 28):
        s.append(f'<path d="M{k} {h - 9} L{k + 14} 9" stroke="#fff" stroke-width="6" opacity="0.18"/>')
    return svg_doc(w, h, f'<g clip-path="url(#c)">{"".join(s)}</g>',
                   _grad("g", v["light"], v["main"]) + f'<clipPath id="c"><rect x="9" y="9" width="{w - 18}" height="{h - 18}" rx="{r}"/></clipPath>'), w, h


def glow(d, colour="#ffffff"):
    g = (f'<radialGradient id="g"><stop offset="0" stop-color="{colour}" stop-opacity="1"/>'
         f'<stop offset="0.35" stop-color="{colour}" stop-opacity="0.55"/><stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
    return svg_doc(d, d, f'<circle cx="{d / 2}" cy="{d / 2}" r="{d / 2}" fill="url(#g)"/>', g), d, d


def light_rays(d, colour):
    c = d / 2
    s = []
    for k in range(12):
        a0 = (k * 30 - 6) * math.pi / 180
        a1 = (k * 30 + 6) * math.pi / 180
        s.append(f'<path d="M{c} {c} L{c + c * math.sin(a0):.1f} {c - c * math.cos(a0):.1f} L{c + c * math.sin(a1):.1f} {c - c * math.cos(a1):.1f} Z" fill="url(#g)"/>')
    g = (f'<radialGradient id="g" cx="{c}" cy="{c}" r="{c}" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="{colour}" stop-opacity="0.9"/>'
         f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
    return svg_doc(d, d, "".join(s), g), d, d


def sparkle(d, colour):
    c = d / 2
    k = d * 0.08
    s = (f'<path d="M{c} 0 Q{c + k} {c - k} {d} {c} Q{c + k} {c + k} {c} {d} Q{c - k} {c + k} 0 {c} Q{c - k} {c - k} {c} 0 Z" fill="{colour}"/>'
         f'<circle cx="{c}" cy="{c}" r="{d * 0.12}" fill="#fff"/>')
    return svg_doc(d, d, s), d, d


def confetti(w, h, colour, kind):
    if kind == 0:
        s = f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="3" fill="{colour}"/>'
    elif kind == 1:
        s = f'<circle cx="{w / 2}" cy="{h / 2}" r="{min(w, h) / 2 - 2}" fill="{colour}"/>'
    else:
        s = (f'<path d="M{w / 2} {h - 3} C3 {h * 0.6} 3 {h * 0.15} {w * 0.3} {h * 0.15} C{w * 0.42} {h * 0.15} {w / 2} {h * 0.3} {w / 2} {h * 0.3} '
             f'C{w / 2} {h * 0.3} {w * 0.58} {h * 0.15} {w * 0.7} {h * 0.15} C{w - 3} {h * 0.15} {w - 3} {h * 0.6} {w / 2} {h - 3} Z" fill="{colour}"/>')
    return svg_doc(w, h, s), w, h


def wheel(d, segments, dark, light):
    """Spin wheel: segment i is centred i * 360/n degrees clockwise from the top, so the
    wheel turned by that angle brings it under the top pointer. Even segments are dark
    (light labels), odd ones light (dark labels)."""
    c = d / 2
    R = c - 40
    n = segments
    s = [f'<circle cx="{c}" cy="{c + 8}" r="{c - 6}" fill="#000" opacity="0.15"/>',
         f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="url(#rim)" stroke="{ink(P["gold"])}" stroke-width="6"/>']
    if n == 1:  # one segment is the whole face
        s.append(f'<circle cx="{c}" cy="{c}" r="{R}" fill="{dark}"/>')
    for i in range(n if n > 1 else 0):
        a0 = math.radians(i * 360 / n - 180 / n)
        a1 = math.radians(i * 360 / n + 180 / n)
        col = dark if i % 2 == 0 else light
        x0, y0 = c + R * math.sin(a0), c - R * math.cos(a0)
        x1, y1 = c + R * math.sin(a1), c - R * math.cos(a1)
        s.append(f'<path d="M{c} {c} L{x0:.1f} {y0:.1f} A{R} {R} 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{col}" stroke="{ink(P["gold"])}" stroke-width="3"/>')
        # a soft inner shine on each segment
        r2 = R * 0.92
        am = math.radians(i * 360 / n)
        s.append(f'<circle cx="{c + r2 * 0.78 * math.sin(am):.1f}" cy="{c - r2 * 0.78 * math.cos(am):.1f}" r="{R * 0.05:.1f}" fill="#fff" opacity="0.35"/>')
    s.append(f'<circle cx="{c}" cy="{c}" r="{R}" fill="url(#depth)"/>')
    s.append(f'<circle cx="{c}" cy="{c}" r="{R}" fill="none" stroke="{ink(P["gold"])}" stroke-width="5"/>')
    for i in range(n * 2):
        a = math.radians(i * 180 / n)
        s.append(f'<circle cx="{c + (R + 18) * math.sin(a):.1f}" cy="{c - (R + 18) * math.cos(a):.1f}" r="9" fill="{"#fffbe8" if i % 2 == 0 else P["pink"]}" stroke="{ink(P["gold"])}" stroke-width="3"/>')
    rim = _grad("rim", P["gold_light"], P["gold"]) + (
        '<radialGradient id="depth"><stop offset="0.55" stop-color="#000" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#7a3a20" stop-opacity="0.18"/></radialGradient>')
    return svg_doc(d, d, "".join(s), rim), d, d


def wheel_hub(d):
    c = d / 2
    s = [f'<circle cx="{c}" cy="{c + 4}" r="{c - 4}" fill="#000" opacity="0.15"/>',
         f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="url(#g)" stroke="{ink(P["gold"])}" stroke-width="5"/>',
         f'<path d="M{c} {c + d * 0.22} C{c - d * 0.3} {c} {c - d * 0.22} {c - d * 0.24} {c} {c - d * 0.1} C{c + d * 0.22} {c - d * 0.24} {c + d * 0.3} {c} {c} {c + d * 0.22} Z" fill="{P["rose"]}"/>']
    return svg_doc(d, d, "".join(s), _grad("g", P["gold_light"], P["gold"])), d, d


def wheel_pointer(w, h):
    s = [f'<path d="M{w / 2} {h - 6} L8 {h * 0.3} C8 6 {w - 8} 6 {w - 8} {h * 0.3} Z" fill="{P["rose"]}" stroke="{ink(P["rose"])}" stroke-width="5" stroke-linejoin="round"/>',
         f'<circle cx="{w / 2}" cy="{h * 0.28}" r="{w * 0.16}" fill="{P["gold_light"]}" stroke="{ink(P["gold"])}" stroke-width="4"/>',
         f'<path d="M{w * 0.25} {h * 0.22} Q{w * 0.3} {h * 0.1} {w * 0.45} {h * 0.1}" stroke="#fff" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.7"/>']
    return svg_doc(w, h, "".join(s)), w, h


def tooltip(w, h, main=P["ivory"]):
    tail = 26
    r = 22
    b = h - tail
    s = (f'<path d="M{r} 4 H{w - r} Q{w - 4} 4 {w - 4} {r} V{b - r} Q{w - 4} {b} {w - r} {b} H{w / 2 + 20} L{w / 2} {h - 3} L{w / 2 - 20} {b} '
         f'H{r} Q4 {b} 4 {b - r} V{r} Q4 4 {r} 4 Z" fill="{main}" stroke="{ink(P["pink"])}" stroke-width="4" stroke-linejoin="round"/>')
    return svg_doc(w, h, s), w, h


def card(w, h, main=P["ivory"], border=P["blush"], accent=None):
    r = min(30, h / 3)
    s = [f'<rect x="4" y="8" width="{w - 8}" height="{h - 12}" rx="{r}" fill="{ink(border)}" opacity="0.25"/>',
         f'<rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="{r}" fill="{main}" stroke="{ink(border)}" stroke-width="4"/>']
    if accent:
        s.append(f'<rect x="14" y="14" width="{w - 28}" height="{h - 32}" rx="{r - 10}" fill="none" stroke="{accent}" stroke-width="3" stroke-dasharray="2 8" stroke-linecap="round"/>')
    return svg_doc(w, h, "".join(s)), w, h


def slot(d, selected=False):
    """An item tile: a cool lavender-grey fill, darker than any white, cream or ivory piece."""
    r = d * 0.2
    border = P["rose"] if selected else "#b9a8cf"
    top, bottom = ("#f1dbe6", "#dcbfd2") if selected else ("#e4dced", "#cdc2de")
    s = [f'<rect x="4" y="8" width="{d - 8}" height="{d - 12}" rx="{r}" fill="{ink(border)}" opacity="0.2"/>',
         f'<rect x="4" y="4" width="{d - 8}" height="{d - 12}" rx="{r}" fill="url(#tile)" stroke="{ink(border) if selected else border}" stroke-width="{7 if selected else 4}"/>']
    if selected:
        s.append(f'<circle cx="{d - 24}" cy="24" r="14" fill="{P["rose"]}" stroke="#fff" stroke-width="3"/>'
                 f'<path d="M{d - 31} 24 l5 5 l9 -10" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg_doc(d, d, "".join(s), _grad("tile", top, bottom)), d, d


def tab(w, h, active):
    main = P["pink"] if active else P["cream"]
    v = variant(main)
    r = 24
    s = (f'<path d="M4 {h} V{r + 4} Q4 4 {r + 4} 4 H{w - r - 4} Q{w - 4} 4 {w - 4} {r + 4} V{h} Z" fill="url(#g)" stroke="{v["ink"]}" stroke-width="4"/>'
         f'<rect x="{r}" y="12" width="{w - 2 * r}" height="10" rx="5" fill="#fff" opacity="0.45"/>')
    return svg_doc(w, h, s, _grad("g", v["light"], main)), w, h


def side_tab(w, h, active):
    """A tab of a vertical tab column: well rounded on the left, less on the right, outlined all
    round so it reads as a whole tab beside the thumbnails."""
    main = P["pink"] if active else P["cream"]
    v = variant(main)
    r, rr = 24, 12
    s = (f'<path d="M{w - rr - 4} 4 H{r + 4} Q4 4 4 {r + 4} V{h - r - 4} Q4 {h - 4} {r + 4} {h - 4} H{w - rr - 4} '
         f'Q{w - 4} {h - 4} {w - 4} {h - rr - 4} V{rr + 4} Q{w - 4} 4 {w - rr - 4} 4 Z" fill="url(#g)" stroke="{v["ink"]}" stroke-width="4"/>'
         f'<rect x="12" y="{r}" width="10" height="{h - 2 * r}" rx="5" fill="#fff" opacity="0.45"/>')
    return svg_doc(w, h, s, _grad("g", v["light"], main, vertical=False)), w, h


def model_shadow(w, h):
    """A soft oval shadow under a model's feet."""
    c = P["brown"]
    d = (f'<radialGradient id="s" cx="0.5" cy="0.5" r="0.5">'
         f'<stop offset="0" stop-color="{c}" stop-opacity="0.42"/>'
         f'<stop offset="0.55" stop-color="{c}" stop-opacity="0.22"/>'
         f'<stop offset="1" stop-color="{c}" stop-opacity="0"/></radialGradient>')
    s = f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#s)"/>'
    return svg_doc(w, h, s, d), w, h


def pill(w, h, main, alpha=1.0):
    v = variant(main)
    r = h / 2
    s = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{r - 3}" fill="{main}" fill-opacity="{alpha}" stroke="{v["ink"]}" stroke-width="4"/>'
         f'<rect x="{r}" y="{h * 0.14}" width="{w - 2 * r}" height="{h * 0.2}" rx="{h * 0.1}" fill="#fff" opacity="0.4"/>')
    return svg_doc(w, h, s), w, h


def header_bar(w, h):
    s = (f'<path d="M0 0 H{w} V{h - 30} Q{w / 2} {h + 6} 0 {h - 30} Z" fill="url(#g)"/>'
         f'<path d="M0 {h - 30} Q{w / 2} {h + 6} {w} {h - 30}" fill="none" stroke="{P["gold"]}" stroke-width="5"/>')
    return svg_doc(w, h, s, _grad("g", P["pink"], P["blush"])), w, h


def bottom_bar(w, h):
    s = (f'<path d="M0 30 Q{w / 2} -6 {w} 30 V{h} H0 Z" fill="url(#g)" stroke="{ink(P["pink"])}" stroke-width="4"/>'
         f'<path d="M20 40 Q{w / 2} 8 {w - 20} 40" fill="none" stroke="{P["gold"]}" stroke-width="3" stroke-dasharray="3 9" stroke-linecap="round"/>')
    return svg_doc(w, h, s, _grad("g", P["ivory"], P["blush"])), w, h


def road_point(d, done):
    v = variant(P["rose"] if done else P["grey"])
    c = d / 2
    s = (f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="{v["main"] if done else "#fff"}" stroke="{v["ink"]}" stroke-width="5"/>'
         + (f'<path d="M{d * 0.28} {d * 0.52} L{d * 0.44} {d * 0.68} L{d * 0.74} {d * 0.34}" fill="none" stroke="#fff" stroke-width="{d * 0.12}" stroke-linecap="round" stroke-linejoin="round"/>' if done else
            f'<circle cx="{c}" cy="{c}" r="{c * 0.35}" fill="{P["blush"]}"/>'))
    return svg_doc(d, d, s), d, d


def pixel(colour="#ffffff"):
    return svg_doc(8, 8, f'<rect width="8" height="8" fill="{colour}"/>'), 8, 8


def _rose(cx, cy, r, main):
    """A rose seen from above: a round bloom with curling petal lines and a light edge."""
    v = variant(main)
    out = [f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{main}" stroke="{v["ink"]}" stroke-width="{r * 0.09:.1f}"/>']
    for k, (rr, a0) in enumerate(((0.78, 20), (0.56, 140), (0.36, 260), (0.18, 40))):
        a0r = math.radians(a0)
        a1r = math.radians(a0 + 250)
        x0, y0 = cx + r * rr * math.cos(a0r), cy + r * rr * math.sin(a0r)
        x1, y1 = cx + r * rr * math.cos(a1r), cy + r * rr * math.sin(a1r)
        out.append(f'<path d="M{x0:.1f} {y0:.1f} A{r * rr:.1f} {r * rr:.1f} 0 1 1 {x1:.1f} {y1:.1f}" fill="none" '
                   f'stroke="{v["ink"] if k % 2 == 0 else v["dark"]}" stroke-width="{r * 0.08:.1f}" stroke-linecap="round"/>')
    out.append(f'<path d="M{cx - r * 0.62:.1f} {cy - r * 0.45:.1f} Q{cx - r * 0.2:.1f} {cy - r * 0.9:.1f} {cx + r * 0.35:.1f} {cy - r * 0.72:.1f}" '
               f'fill="none" stroke="{v["pale"]}" stroke-width="{r * 0.12:.1f}" stroke-linecap="round" opacity="0.8"/>')
    return "".join(out)


def _leaf(x, y, length, angle, main):
    v = variant(main)
    w = length * 0.42
    return (f'<g transform="translate({x:.1f} {y:.1f}) rotate({angle:.1f})">'
            f'<path d="M0 0 Q{length * 0.5:.1f} {-w:.1f} {length:.1f} 0 Q{length * 0.5:.1f} {w:.1f} 0 0 Z" fill="{main}" stroke="{v["ink"]}" stroke-width="3"/>'
            f'<path d="M4 0 H{length * 0.8:.1f}" stroke="{v["dark"]}" stroke-width="2.5" stroke-linecap="round"/></g>')


def flower_spray(w, h, flip=False):
    """A corner spray of roses, leaves and gold buds for a panel's top-left corner (flipped:
    bottom-right)."""
    s = []
    for x, y, length, angle in ((0.50, 0.42, 0.34, -20), (0.34, 0.62, 0.24, 75), (0.62, 0.58, 0.28, 25),
                                (0.22, 0.36, 0.17, 200), (0.44, 0.30, 0.20, -75), (0.72, 0.36, 0.24, -15)):
        s.append(_leaf(w * x, h * y, w * length, angle, P["green"]))
    for x, y, r in ((0.78, 0.30, 0.035), (0.16, 0.72, 0.035), (0.60, 0.78, 0.03), (0.86, 0.50, 0.028)):
        s.append(f'<circle cx="{w * x:.1f}" cy="{h * y:.1f}" r="{w * r:.1f}" fill="{P["gold_light"]}" stroke="{ink(P["gold"])}" stroke-width="2.5"/>')
    for x, y, r, col in ((0.30, 0.36, 0.17, P["pink"]), (0.56, 0.44, 0.13, P["blush"]), (0.26, 0.66, 0.11, P["rose"]),
                         (0.66, 0.20, 0.09, P["rose"])):
        s.append(_rose(w * x, h * y, w * r, col))
    body = "".join(s)
    if flip:
        body = f'<g transform="rotate(180 {w / 2} {h / 2})">{body}</g>'
    return svg_doc(w, h, body), w, h
