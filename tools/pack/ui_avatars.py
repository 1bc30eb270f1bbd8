"""The 30 round avatar portraits, drawn from the variant table assets/ui/avatars.json."""
from ui_lib import ink, shade, svg_doc

SKIN = {"fair": "#fde3d2", "light": "#f6cfb4", "tan": "#e2ac84", "brown": "#b87a52", "deep": "#8a5536"}
HAIR = {"black": "#3a2a2e", "brown": "#6e4530", "chestnut": "#9a5a36", "blond": "#e8c36a",
        "red": "#c0583a", "pink": "#f0a0b8", "silver": "#cfc6cc", "lavender": "#b49ad8"}


def _hair_back(style, c):
    d = ink(c)
    if style == "long":
        return f'<path d="M58 118 C50 60 86 36 128 36 C170 36 206 60 198 118 L204 206 C180 220 76 220 52 206 Z" fill="{c}" stroke="{d}" stroke-width="4"/>'
    if style == "bun":
        return (f'<circle cx="128" cy="44" r="30" fill="{c}" stroke="{d}" stroke-width="4"/>'
                f'<path d="M66 120 C62 70 92 50 128 50 C164 50 194 70 190 120 Z" fill="{c}" stroke="{d}" stroke-width="4"/>')
    if style == "curly":
        puffs = "".join(f'<circle cx="{x}" cy="{y}" r="22" fill="{c}" stroke="{d}" stroke-width="3"/>'
                        for x, y in ((70, 90), (80, 60), (108, 44), (148, 44), (176, 60), (186, 90), (66, 124), (190, 124), (70, 156), (186, 156)))
        return puffs
    if style == "bob":
        return f'<path d="M62 120 C56 66 90 40 128 40 C166 40 200 66 194 120 L196 170 C184 176 170 174 164 166 L92 166 C86 174 72 176 60 170 Z" fill="{c}" stroke="{d}" stroke-width="4"/>'
    if style == "ponytail":
        return (f'<path d="M176 70 C214 80 222 140 200 190 C196 160 188 130 170 110 Z" fill="{c}" stroke="{d}" stroke-width="4"/>'
                f'<path d="M66 120 C62 70 92 46 128 46 C164 46 194 70 190 120 Z" fill="{c}" stroke="{d}" stroke-width="4"/>')
    # short (groom)
    return f'<path d="M70 112 C64 64 94 44 128 44 C162 44 192 64 186 112 Z" fill="{c}" stroke="{d}" stroke-width="4"/>'


def _hair_front(style, c):
    d = ink(c)
    if style == "short":
        return f'<path d="M72 104 C78 64 110 54 140 58 C160 60 178 72 184 100 C164 84 140 80 120 76 C104 86 90 94 72 104 Z" fill="{c}" stroke="{d}" stroke-width="4" stroke-linejoin="round"/>'
    if style == "curly":
        return "".join(f'<circle cx="{x}" cy="{y}" r="17" fill="{c}" stroke="{d}" stroke-width="3"/>' for x, y in ((96, 72), (124, 64), (152, 70), (172, 86), (82, 90)))
    if style == "bob":
        return f'<path d="M74 110 C76 70 104 56 128 56 C152 56 180 70 182 110 C160 96 150 84 140 76 C130 90 100 100 74 110 Z" fill="{c}" stroke="{d}" stroke-width="4" stroke-linejoin="round"/>'
    return f'<path d="M72 112 C74 70 102 54 128 54 C154 54 182 70 184 112 C170 90 150 78 128 74 C112 86 92 100 72 112 Z" fill="{c}" stroke="{d}" stroke-width="4" stroke-linejoin="round"/>'


def _accessory(kind, colour):
    if kind == "veil":
        return (f'<path d="M66 92 C40 150 40 210 54 246 L86 246 C72 200 76 140 96 96 Z" fill="#fff" fill-opacity="0.75" stroke="#e8dfe6" stroke-width="3"/>'
                f'<path d="M190 92 C216 150 216 210 202 246 L170 246 C184 200 180 140 160 96 Z" fill="#fff" fill-opacity="0.75" stroke="#e8dfe6" stroke-width="3"/>'
                f'<path d="M84 70 Q128 40 172 70" fill="none" stroke="#f0bf4c" stroke-width="7" stroke-linecap="round"/>'
                f'<circle cx="128" cy="54" r="7" fill="#f28aa8" stroke="#b8405f" stroke-width="2"/>')
    if kind == "tiara":
        return (f'<path d="M92 64 L104 44 L116 60 L128 36 L140 60 L152 44 L164 64 Q128 54 92 64 Z" fill="#f6c94e" stroke="#b07a1e" stroke-width="3" stroke-linejoin="round"/>'
                f'<circle cx="128" cy="46" r="5" fill="#e2517c"/>')
    if kind == "flower":
        petals = "".join(f'<circle cx="{168 + 11 * dx}" cy="{66 + 11 * dy}" r="10" fill="{colour}" stroke="{ink(colour)}" stroke-width="2"/>'
                         for dx, dy in ((0, -1), (0.95, -0.3), (0.6, 0.8), (-0.6, 0.8), (-0.95, -0.3)))
        return petals + '<circle cx="168" cy="66" r="7" fill="#f6c94e"/>'
    if kind == "bow":
        return (f'<path d="M150 58 C140 36 172 38 172 58 C172 38 204 36 194 58 C204 80 172 78 172 58 C172 78 140 80 150 58 Z" fill="{colour}" stroke="{ink(colour)}" stroke-width="3"/>'
                f'<circle cx="172" cy="58" r="7" fill="{shade(colour, -0.2)}"/>')
    if kind == "hat":
        return (f'<ellipse cx="128" cy="72" rx="84" ry="18" fill="{colour}" stroke="{ink(colour)}" stroke-width="4"/>'
                f'<path d="M88 72 C88 36 168 36 168 72 Z" fill="{colour}" stroke="{ink(colour)}" stroke-width="4"/>'
                f'<path d="M90 64 Q128 72 166 64" stroke="#fff" stroke-width="7" fill="none"/>')
    if kind == "glasses":
        return ('<circle cx="104" cy="128" r="17" fill="#fff" fill-opacity="0.25" stroke="#6b3f2e" stroke-width="4"/>'
                '<circle cx="152" cy="128" r="17" fill="#fff" fill-opacity="0.25" stroke="#6b3f2e" stroke-width="4"/>'
                '<path d="M121 126 Q128 121 135 126" stroke="#6b3f2e" stroke-width="4" fill="none"/>')
    if kind == "earrings":
        return ('<circle cx="76" cy="150" r="6" fill="#f6c94e" stroke="#b07a1e" stroke-width="2"/>'
                '<circle cx="180" cy="150" r="6" fill="#f6c94e" stroke="#b07a1e" stroke-width="2"/>')
    return ""


def _outfit(kind, colour):
    d = ink(colour)
    if kind == "suit":
        return (f'<path d="M40 256 C44 208 80 190 128 190 C176 190 212 208 216 256 Z" fill="{colour}" stroke="{d}" stroke-width="4"/>'
                f'<path d="M104 190 L128 236 L152 190 Z" fill="#fff"/>'
                f'<path d="M112 206 L128 200 L144 206 L144 216 L128 210 L112 216 Z" fill="#e0607e" stroke="#b8405f" stroke-width="2"/>')
    if kind == "gown":
        return (f'<path d="M44 256 C50 212 84 194 128 194 C172 194 206 212 212 256 Z" fill="{colour}" stroke="{d}" stroke-width="4"/>'
                f'<path d="M84 204 Q128 232 172 204" fill="none" stroke="#fff" stroke-width="5" stroke-dasharray="2 7" stroke-linecap="round"/>')
    return (f'<path d="M44 256 C50 212 84 194 128 194 C172 194 206 212 212 256 Z" fill="{colour}" stroke="{d}" stroke-width="4"/>'
            f'<path d="M100 196 Q128 222 156 196" fill="{shade(colour, 0.4)}" stroke="{d}" stroke-width="3"/>')


def avatar_svg(spec):
    skin = SKIN[spec["skin"]]
    hair = HAIR[spec["hair"]]
    bg = spec["bg"]
    style = spec["style"]
    acc = spec.get("accessory", "")
    acc_col = spec.get("accessory_colour", "#f28aa8")
    sk = ink(skin)
    eyes = ('<ellipse cx="104" cy="130" rx="8" ry="10" fill="#3a2a2e"/><ellipse cx="152" cy="130" rx="8" ry="10" fill="#3a2a2e"/>'
            '<circle cx="107" cy="126" r="3" fill="#fff"/><circle cx="155" cy="126" r="3" fill="#fff"/>')
    if spec.get("lashes"):
        eyes += ('<path d="M94 122 L90 117 M98 120 L96 114 M162 122 L166 117 M158 120 L160 114" stroke="#3a2a2e" stroke-width="3" stroke-linecap="round"/>')
    if spec.get("wink"):
        eyes = ('<ellipse cx="104" cy="130" rx="8" ry="10" fill="#3a2a2e"/><circle cx="107" cy="126" r="3" fill="#fff"/>'
                '<path d="M142 132 Q152 122 162 132" stroke="#3a2a2e" stroke-width="4" fill="none" stroke-linecap="round"/>')
    mouth = ('<path d="M114 156 Q128 170 142 156" stroke="#b8405f" stroke-width="5" fill="none" stroke-linecap="round"/>'
             if spec.get("smile", "soft") == "soft" else
             '<path d="M112 152 Q128 176 144 152 Z" fill="#c44d6b" stroke="#a4294f" stroke-width="3" stroke-linejoin="round"/>')
    body = [
        f'<circle cx="128" cy="128" r="124" fill="{bg}"/>',
        f'<circle cx="128" cy="128" r="124" fill="url(#shine)"/>',
        '<g clip-path="url(#clip)">',
        _hair_back(style, hair),
        _outfit(spec["outfit"], spec["outfit_colour"]),
        f'<rect x="112" y="168" width="32" height="34" rx="12" fill="{skin}" stroke="{sk}" stroke-width="3"/>',
        f'<ellipse cx="76" cy="136" rx="10" ry="14" fill="{skin}" stroke="{sk}" stroke-width="3"/>',
        f'<ellipse cx="180" cy="136" rx="10" ry="14" fill="{skin}" stroke="{sk}" stroke-width="3"/>',
        f'<ellipse cx="128" cy="128" rx="52" ry="56" fill="{skin}" stroke="{sk}" stroke-width="4"/>',
        eyes,
        '<ellipse cx="92" cy="152" rx="11" ry="7" fill="#f28aa8" opacity="0.45"/><ellipse cx="164" cy="152" rx="11" ry="7" fill="#f28aa8" opacity="0.45"/>',
        mouth,
        _hair_front(style, hair),
        _accessory(acc, acc_col),
        '</g>',
        f'<circle cx="128" cy="128" r="122" fill="none" stroke="#ffffff" stroke-width="6"/>',
        f'<circle cx="128" cy="128" r="125" fill="none" stroke="{ink(bg)}" stroke-width="3"/>',
    ]
    defs = ('<clipPath id="clip"><circle cx="128" cy="128" r="121"/></clipPath>'
            '<radialGradient id="shine" cx="0.35" cy="0.25" r="0.8"><stop offset="0" stop-color="#fff" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    return svg_doc(256, 256, "".join(body), defs)


def build_avatars(table):
    """-> list of (number, svg) for avatar_1 .. avatar_N from the variant table."""
    return [(i + 1, avatar_svg(spec)) for i, spec in enumerate(table)]
