"""The world map: a sea with islands that follow the cities of levels.json, cut into tiles
of TILE_UNITS world units, plus one small overview picture.

Cities are read from the content step's output (Assets/cms_ry58/levels.json, wrapped array
with pos_x/pos_y texts in world units). Without content a winding default route is used,
so the UI step also runs on its own.
"""
import hashlib
import json
import math
import os

from ui_lib import P, shade, svg_doc

TILE_UNITS = 20.0
TILE_PX = 768
PPU = TILE_PX / TILE_UNITS
MARGIN = 14.0           # sea around the outermost cities, in world units
OCEAN = "#a9dbec"
SHALLOW = "#c9ecf4"
SAND = "#fbe7c6"
LAND = "#cdeec0"
LAND_DARK = "#b5e0a6"


def _h(*parts):
    """Deterministic 0..1 from the given parts."""
    d = hashlib.sha1(":".join(str(p) for p in parts).encode()).digest()
    return int.from_bytes(d[:4], "big") / 2 ** 32


def city_positions(out_dir):
    path = os.path.join(out_dir, "Assets", "cms_ry58", "levels.json")
    if os.path.exists(path):
        try:
            with open(path, encoding="utf-8") as f:
                rows = json.load(f)
            if isinstance(rows, dict):
                rows = rows.get("values", [])
            pts = [(float(r["pos_x"]), float(r["pos_y"])) for r in rows[:200]]
            if pts:
                return pts, "levels.json"
        except (OSError, ValueError, KeyError, TypeError):
            pass
    pts = []
    x, y = 0.0, 0.0
    for i in range(200):
        pts.append((round(x, 2), round(y, 2)))
        x += 4.0 + 2.0 * _h("dx", i)
        y = 6.0 * math.sin(i * 0.55) + 2.0 * math.sin(i * 1.7)
    return pts, "default route"


class MapModel:
    def __init__(self, cities):
        self.cities = cities
        xs = [p[0] for p in cities]
        ys = [p[1] for p in cities]
        x0, y0 = min(xs) - MARGIN, min(ys) - MARGIN
        x1, y1 = max(xs) + MARGIN, max(ys) + MARGIN
        self.cols = max(1, math.ceil((x1 - x0) / TILE_UNITS))
        self.rows = max(1, math.ceil((y1 - y0) / TILE_UNITS))
        # centre the tile grid on the cities
        self.x0 = (x0 + x1) / 2 - self.cols * TILE_UNITS / 2
        self.y0 = (y0 + y1) / 2 - self.rows * TILE_UNITS / 2
        self.blobs = []      # (x, y, r) land circles
        self.decor = []      # (kind, x, y, size, seed)
        self.waves = []
        self.path = []
        self._make()

    def _make(self):
        c = self.cities
        for i, (x, y) in enumerate(c):
            self.blobs.append((x, y, 3.2 + 1.6 * _h("r", i)))
            if i + 1 < len(c):
                nx, ny = c[i + 1]
                d = math.hypot(nx - x, ny - y)
                if d < 9.0:  # far jumps cross the sea
                    steps = max(1, int(d / 1.8))
                    for k in range(1, steps):
                        t = k / steps
                        self.blobs.append((x + (nx - x) * t, y + (ny - y) * t, 2.6 + 1.4 * _h("m", i, k)))
            for k in range(3):
                a = _h("ia", i, k) * math.tau
                r = 5.0 + 3.0 * _h("ir", i, k)
                self.blobs.append((x + r * math.cos(a), y + r * math.sin(a), 1.6 + 1.8 * _h("is", i, k)))
        for i in range(len(c) - 1):
            (x, y), (nx, ny) = c[i], c[i + 1]
            d = math.hypot(nx - x, ny - y)
            n = max(2, int(d / 0.55))
            for k in range(1, n):
                t = k / n
                if min(t, 1 - t) * d > 0.9:
                    self.path.append((x + (nx - x) * t, y + (ny - y) * t, d >= 9.0))
        self._bucket_b = _buckets(self.blobs)
        self._bucket_c = _buckets(self.cities)
        # decorations on land, away from the cities and the path
        gx0, gy0 = int(self.x0), int(self.y0)
        for gx in range(gx0, gx0 + int(self.cols * TILE_UNITS), 2):
            for gy in range(gy0, gy0 + int(self.rows * TILE_UNITS), 2):
                x = gx + 2 * _h("dx", gx, gy)
                y = gy + 2 * _h("dy", gx, gy)
                inside = any((x - bx) ** 2 + (y - by) ** 2 < (br - 0.7) ** 2 for bx, by, br in self._near_blobs(x, y))
                if inside:
                    if any((x - cx) ** 2 + (y - cy) ** 2 < 2.2 ** 2 for cx, cy in self._near_cities(x, y)):
                        continue
                    kind = ["tree", "tree", "flower", "bush", "tree", "heart_flowers"][int(_h("k", gx, gy) * 6)]
                    self.decor.append((kind, x, y, 0.6 + 0.5 * _h("s", gx, gy), _h("c", gx, gy)))
                elif _h("w", gx, gy) < 0.35:
                    self.waves.append((x, y, 0.5 + 0.4 * _h("ws", gx, gy)))

    def _near_blobs(self, x, y):
        return _around(self._bucket_b, x, y)

    def _near_cities(self, x, y):
        return _around(self._bucket_c, x, y)

    def tile_has_land(self, col, row):
        tx0 = self.x0 + col * TILE_UNITS
        ty0 = self.y0 + row * TILE_UNITS
        return any(tx0 - r < x < tx0 + TILE_UNITS + r and ty0 - r < y < ty0 + TILE_UNITS + r for x, y, r in self.blobs)

    def svg(self, wx0, wy0, wx1, wy1, px_w, px_h):
        """SVG of the land and sea of the world rectangle (wx0, wy0)-(wx1, wy1) at the given pixel
        size. What sits on them (trees, waves, the route's dots) is drawn by the game as sprites of
        its own (`decor_entries`), sharp however close the camera gets."""
        sx = px_w / (wx1 - wx0)
        sy = px_h / (wy1 - wy0)

        def X(x):
            return (x - wx0) * sx

        def Y(y):
            return (wy1 - y) * sy

        pad = 10.0  # largest land circle with its shallow ring
        blobs = [b for b in self.blobs if wx0 - pad < b[0] < wx1 + pad and wy0 - pad < b[1] < wy1 + pad]
        s = [f'<rect width="{px_w}" height="{px_h}" fill="{OCEAN}"/>']
        for grow, col in ((1.6, SHALLOW), (0.55, SAND), (0.0, LAND)):
            s.append(f'<g fill="{col}">' + "".join(
                f'<circle cx="{X(x):.1f}" cy="{Y(y):.1f}" r="{(r + grow) * sx:.1f}"/>' for x, y, r in blobs) + "</g>")
        # soft inner tone that gives the land some relief
        s.append(f'<g fill="{LAND_DARK}" opacity="0.55">' + "".join(
            f'<circle cx="{X(x + 0.3 * r):.1f}" cy="{Y(y - 0.3 * r):.1f}" r="{r * 0.55 * sx:.1f}"/>' for x, y, r in blobs if r > 2.2) + "</g>")
        return svg_doc(px_w, px_h, "".join(s))

    def decor_entries(self):
        """map.json's decorations: [{"sprite", "x", "y", "size"}] sorted by x, each the centre and
        the width in world units of one of DECOR_PICTURES."""
        out = []
        for x, y, r in self.waves:
            out.append((x, y, WAVE_BOX * r, "wave"))
        for kind, x, y, size, c in self.decor:
            # the picture's box is centred a little below the shape's anchor (its trunk's top)
            out.append((x, y - DECOR_DROP * size, DECOR_BOX * size, _decor_picture(kind, c)))
        for x, y, sea in self.path:
            out.append((x, y, DOT_BOX, "dot_sea" if sea else "dot_land"))
        out.sort(key=lambda e: (e[0], e[1]))
        return [{"sprite": DECOR + name + ".png", "x": round(x, 3), "y": round(y, 3), "size": round(w, 3)}
                for x, y, w, name in out]


# The decorations' shared pictures: (name, kind, colour seed). Each is drawn square (the wave
# wide) at DECOR_PX per box, so that the largest box still gets 320 px per world unit: one
# texel per screen pixel at the closest zoom on a 1080 px wide screen.
DECOR = "Assets/Resources_moved/Map/Decor/"
DECOR_BOX = 1.3     # box side per unit of a decoration's size
DECOR_DROP = 0.08   # box centre below the anchor, per unit of size
DECOR_MAX_SIZE = 1.1
DOT_BOX = 0.32
WAVE_BOX = 2.2      # box width per unit of a wave's radius
WAVE_MAX_R = 0.9
MIN_PPU = 320
DECOR_PX = 480
DOT_PX = 128
WAVE_PX = (640, 232)


def _decor_picture(kind, c):
    if kind in ("tree", "flower"):
        return "%s_%d" % (kind, int(c * 4))
    return kind


def decor_jobs():
    """The decorations' pictures -> [(rel_png, svg, w, h)]."""
    jobs = []
    k = DECOR_PX / DECOR_BOX  # pixels per unit of size
    cx, cy = DECOR_PX / 2, DECOR_PX / 2 - DECOR_DROP * k
    shapes = [("tree_%d" % i, "tree", (i + 0.5) / 4) for i in range(4)]
    shapes += [("flower_%d" % i, "flower", (i + 0.5) / 4) for i in range(4)]
    shapes += [("bush", "bush", 0), ("heart_flowers", "heart_flowers", 0)]
    for name, kind, c in shapes:
        jobs.append((DECOR + name + ".png", svg_doc(DECOR_PX, DECOR_PX, _decor(kind, cx, cy, k, c)), DECOR_PX, DECOR_PX))
    d = DOT_PX / DOT_BOX
    for name, col, op in (("dot_sea", "#ffffff", 0.75), ("dot_land", "#e9a0b4", 0.9)):
        jobs.append((DECOR + name + ".png", svg_doc(DOT_PX, DOT_PX, f'<circle cx="{DOT_PX / 2}" cy="{DOT_PX / 2}" r="{0.13 * d:.1f}" fill="{col}" fill-opacity="{op}"/>'), DOT_PX, DOT_PX))
    w, h = WAVE_PX
    r = w / WAVE_BOX  # pixels per unit of radius
    wy = h / 2
    wave = (f'<path d="M{w / 2 - r:.1f} {wy:.1f} q{r / 2:.1f} {-r / 2:.1f} {r:.1f} 0 t{r:.1f} 0" fill="none" stroke="#ffffff" '
            f'stroke-opacity="0.55" stroke-width="{0.09 / 0.7 * r:.1f}" stroke-linecap="round"/>')
    jobs.append((DECOR + "wave.png", svg_doc(w, h, wave), w, h))
    return jobs


BUCKET = 8.0


def _buckets(items):
    out = {}
    for it in items:
        out.setdefault((int(it[0] // BUCKET), int(it[1] // BUCKET)), []).append(it)
    return out


def _around(buckets, x, y):
    bx, by = int(x // BUCKET), int(y // BUCKET)
    res = []
    for i in (bx - 1, bx, bx + 1):
        for j in (by - 1, by, by + 1):
            res.extend(buckets.get((i, j), ()))
    return res


def _decor(kind, x, y, s, c):
    if kind == "tree":
        leaf = [P["mint"], "#9fd9a2", "#b7e4a0", "#f9cdd6"][int(c * 4)]
        return (f'<ellipse cx="{x:.1f}" cy="{y + s * 0.55:.1f}" rx="{s * 0.45:.1f}" ry="{s * 0.14:.1f}" fill="#000" opacity="0.08"/>'
                f'<rect x="{x - s * 0.07:.1f}" y="{y:.1f}" width="{s * 0.14:.1f}" height="{s * 0.5:.1f}" rx="{s * 0.05:.1f}" fill="#b98a6a"/>'
                f'<circle cx="{x:.1f}" cy="{y - s * 0.12:.1f}" r="{s * 0.38:.1f}" fill="{leaf}" stroke="{shade(leaf, -0.25)}" stroke-width="{s * 0.04:.1f}"/>'
                f'<circle cx="{x - s * 0.12:.1f}" cy="{y - s * 0.24:.1f}" r="{s * 0.1:.1f}" fill="#fff" opacity="0.45"/>')
    if kind == "bush":
        return "".join(f'<circle cx="{x + dx * s:.1f}" cy="{y:.1f}" r="{s * 0.22:.1f}" fill="#a9dc98" stroke="#8cc27c" stroke-width="{s * 0.03:.1f}"/>' for dx in (-0.2, 0.05, 0.28))
    if kind == "flower":
        col = [P["pink"], P["gold"], P["lavender"], "#ffffff"][int(c * 4)]
        return "".join(f'<circle cx="{x + dx * s:.1f}" cy="{y + dy * s:.1f}" r="{s * 0.08:.1f}" fill="{col}"/>'
                       for dx, dy in ((0, 0), (0.25, 0.1), (-0.22, 0.14), (0.1, -0.2), (-0.1, 0.3)))
    # a tiny heart-shaped flower bed
    return (f'<path d="M{x:.1f} {y + s * 0.3:.1f} C{x - s * 0.5:.1f} {y:.1f} {x - s * 0.3:.1f} {y - s * 0.35:.1f} {x:.1f} {y - s * 0.12:.1f} '
            f'C{x + s * 0.3:.1f} {y - s * 0.35:.1f} {x + s * 0.5:.1f} {y:.1f} {x:.1f} {y + s * 0.3:.1f} Z" fill="{P["pink"]}" opacity="0.8"/>')


MARKERS = "Assets/Resources_moved/Map/Markers/"


def marker_jobs():
    """The pieces of a city marker, drawn to read on the map's land and sea:
    -> [(rel_png, svg, w, h)]."""
    rose, ink, gold = P["rose"], shade(P["rose"], -0.45), P["gold"]
    jobs = []
    # a passed city: a pennant planted in a small mound, the pole's foot at the picture's bottom centre
    flag = (f'<ellipse cx="64" cy="150" rx="34" ry="9" fill="#000" opacity="0.14"/>'
            f'<ellipse cx="64" cy="146" rx="26" ry="8" fill="{P["blush"]}" stroke="{ink}" stroke-width="3"/>'
            f'<rect x="58" y="20" width="9" height="128" rx="4" fill="#8a5a3c" stroke="#5e3a24" stroke-width="2"/>'
            f'<circle cx="62.5" cy="18" r="9" fill="{gold}" stroke="#b07a1e" stroke-width="3"/>'
            f'<path d="M67 28 C88 20 100 40 124 30 V80 C100 90 88 70 67 78 Z" fill="{rose}" stroke="{ink}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M96 66 C86 59 84 54 87 50 C89 47 93 48 96 51 C99 48 103 47 105 50 C108 54 106 59 96 66 Z" fill="#fff"/>')
    jobs.append((MARKERS + "flag.png", svg_doc(128, 160, flag), 128, 160))
    # the current city's arrow: chunky, white-rimmed so it reads over any tile
    arrow = (f'<path d="M40 8 H88 V58 H116 L64 122 L12 58 H40 Z" fill="#fff" stroke="#fff" stroke-width="14" stroke-linejoin="round"/>'
             f'<path d="M40 8 H88 V58 H116 L64 122 L12 58 H40 Z" fill="{gold}" stroke="#b07a1e" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M52 18 V64" stroke="#fff" stroke-width="8" stroke-linecap="round" opacity="0.65"/>')
    jobs.append((MARKERS + "arrow.png", svg_doc(128, 128, arrow), 128, 128))
    # a waiting city: a small white dot with a rose heart
    dot = ('<circle cx="32" cy="34" r="26" fill="#000" opacity="0.12"/>'
           f'<circle cx="32" cy="31" r="26" fill="#fff" stroke="{ink}" stroke-width="3"/>'
           f'<circle cx="32" cy="31" r="17" fill="{P["blush"]}"/>'
           f'<path d="M32 42 C22 35 20 30 22 26 C24 22 29 22 32 26 C35 22 40 22 42 26 C44 30 42 35 32 42 Z" fill="{rose}"/>')
    jobs.append((MARKERS + "dot.png", svg_doc(64, 64, dot), 64, 64))
    # the next target: a lock on a white badge
    lock = (f'<circle cx="64" cy="66" r="58" fill="#000" opacity="0.12"/>'
            f'<circle cx="64" cy="62" r="58" fill="#fff" stroke="{ink}" stroke-width="4"/>'
            '<path d="M44 60 V46 C44 30 54 22 64 22 C74 22 84 30 84 46 V60" fill="none" stroke="#8d7f86" stroke-width="11" stroke-linecap="round"/>'
            '<rect x="30" y="56" width="68" height="52" rx="12" fill="#f0bf4c" stroke="#b07a1e" stroke-width="5"/>'
            '<circle cx="64" cy="80" r="8" fill="#8a5a1c"/><rect x="60" y="82" width="8" height="15" rx="4" fill="#8a5a1c"/>')
    jobs.append((MARKERS + "lock.png", svg_doc(128, 128, lock), 128, 128))
    # the vehicle-at-city sign: a round badge with a small airplane
    plane = ('<g transform="translate(64 64) rotate(45) scale(0.42) translate(-100 -100)">'
             '<path d="M100 12 C108 12 112 24 112 40 V78 L182 112 V130 L112 112 V160 L136 176 V190 L100 182 L64 190 V176 L88 160 V112 L18 130 V112 L88 78 V40 C88 24 92 12 100 12 Z" '
             f'fill="#fff" stroke="{ink}" stroke-width="8" stroke-linejoin="round"/></g>')
    sign = (f'<circle cx="64" cy="68" r="56" fill="#000" opacity="0.12"/>'
            f'<circle cx="64" cy="64" r="56" fill="{rose}" stroke="#fff" stroke-width="8"/>' + plane)
    jobs.append((MARKERS + "plane_sign.png", svg_doc(128, 128, sign), 128, 128))
    # the soft shadow under a city icon
    jobs.append((MARKERS + "shadow.png", svg_doc(128, 48, '<ellipse cx="64" cy="24" rx="60" ry="20" fill="#3a2a30" opacity="0.22"/>'
                                                 '<ellipse cx="64" cy="24" rx="44" ry="13" fill="#3a2a30" opacity="0.18"/>'), 128, 48))
    # the passed stamp's burst, for the finish effect
    stamp = (f'<g transform="rotate(-14 64 64)"><circle cx="64" cy="64" r="54" fill="#fff" fill-opacity="0.75" stroke="{rose}" stroke-width="8"/>'
             f'<circle cx="64" cy="64" r="43" fill="none" stroke="{rose}" stroke-width="3" stroke-dasharray="7 5"/>'
             f'<path d="M42 66 L58 82 L88 48" fill="none" stroke="{rose}" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/></g>')
    jobs.append((MARKERS + "stamp.png", svg_doc(128, 128, stamp), 128, 128))
    # a dot of the dotted route behind the vehicle
    jobs.append((MARKERS + "route_dot.png", svg_doc(32, 32, f'<circle cx="16" cy="16" r="12" fill="#fff" stroke="{rose}" stroke-width="5"/>'), 32, 32))
    # the current city's halo
    halo = ('<defs><radialGradient id="h"><stop offset="0.55" stop-color="#fff6c8" stop-opacity="0"/>'
            '<stop offset="0.72" stop-color="#fff1b0" stop-opacity="0.85"/><stop offset="1" stop-color="#fbe29a" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="128" cy="128" r="128" fill="url(#h)"/>')
    jobs.append((MARKERS + "halo.png", svg_doc(256, 256, halo), 256, 256))
    return jobs


def map_jobs(out_dir):
    """-> (jobs [(rel_png, svg, w, h)], manifest dict)."""
    cities, source = city_positions(out_dir)
    m = MapModel(cities)
    jobs = []
    tiles = []
    ocean_rel = "Assets/Resources_moved/Map/Tiles/ocean.png"
    ocean_svg = m.svg(0, -1000, TILE_UNITS, -1000 + TILE_UNITS, TILE_PX, TILE_PX)
    jobs.append((ocean_rel, ocean_svg, TILE_PX, TILE_PX))
    for row in range(m.rows):
        for col in range(m.cols):
            tx0 = m.x0 + col * TILE_UNITS
            ty0 = m.y0 + row * TILE_UNITS
            if m.tile_has_land(col, row):
                rel = f"Assets/Resources_moved/Map/Tiles/tile_{col}_{row}.png"
                jobs.append((rel, m.svg(tx0, ty0, tx0 + TILE_UNITS, ty0 + TILE_UNITS, TILE_PX, TILE_PX), TILE_PX, TILE_PX))
            else:
                rel = ocean_rel
            tiles.append({"col": col, "row": row, "sprite": rel,
                          "center": [round(tx0 + TILE_UNITS / 2, 3), round(ty0 + TILE_UNITS / 2, 3)]})
    wx1 = m.x0 + m.cols * TILE_UNITS
    wy1 = m.y0 + m.rows * TILE_UNITS
    ow = min(4096, int(m.cols * TILE_UNITS * 8))
    oh = max(1, int(ow * (wy1 - m.y0) / (wx1 - m.x0)))
    jobs.append(("Assets/Resources_moved/Map/world_map.png", m.svg(m.x0, m.y0, wx1, wy1, ow, oh), ow, oh))
    jobs.extend(decor_jobs())
    manifest = {
        "cities_from": source,
        "units_per_tile": TILE_UNITS, "tile_pixels": TILE_PX, "pixels_per_unit": PPU,
        "origin": [round(m.x0, 3), round(m.y0, 3)], "columns": m.cols, "rows": m.rows,
        "tiles": tiles,
        "ocean_colour": OCEAN,
        "overview": "Assets/Resources_moved/Map/world_map.png",
        "overview_bounds": [round(m.x0, 3), round(m.y0, 3), round(wx1, 3), round(wy1, 3)],
        "decor": m.decor_entries(),
    }
    jobs.extend(marker_jobs())
    manifest["markers"] = sorted(rel for rel, _, _, _ in marker_jobs())
    return jobs, manifest
