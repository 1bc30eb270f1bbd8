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

    def svg(self, wx0, wy0, wx1, wy1, px_w, px_h, detail=True):
        """SVG of the world rectangle (wx0, wy0)-(wx1, wy1) at the given pixel size."""
        sx = px_w / (wx1 - wx0)
        sy = px_h / (wy1 - wy0)

        def X(x):
            return (x - wx0) * sx

        def Y(y):
            return (wy1 - y) * sy

        pad = 10.0  # largest land circle with its shallow ring
        blobs = [b for b in self.blobs if wx0 - pad < b[0] < wx1 + pad and wy0 - pad < b[1] < wy1 + pad]
        s = [f'<rect width="{px_w}" height="{px_h}" fill="{OCEAN}"/>']
        if detail:
            for x, y, r in self.waves:
                if wx0 - 1 < x < wx1 + 1 and wy0 - 1 < y < wy1 + 1:
                    cx, cy, rr = X(x), Y(y), r * sx
                    s.append(f'<path d="M{cx - rr:.1f} {cy:.1f} q{rr / 2:.1f} {-rr / 2:.1f} {rr:.1f} 0 t{rr:.1f} 0" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="{0.09 * sx:.1f}" stroke-linecap="round"/>')
        for grow, col in ((1.6, SHALLOW), (0.55, SAND), (0.0, LAND)):
            s.append(f'<g fill="{col}">' + "".join(
                f'<circle cx="{X(x):.1f}" cy="{Y(y):.1f}" r="{(r + grow) * sx:.1f}"/>' for x, y, r in blobs) + "</g>")
        # soft inner tone that gives the land some relief
        s.append(f'<g fill="{LAND_DARK}" opacity="0.55">' + "".join(
            f'<circle cx="{X(x + 0.3 * r):.1f}" cy="{Y(y - 0.3 * r):.1f}" r="{r * 0.55 * sx:.1f}"/>' for x, y, r in blobs if r > 2.2) + "</g>")
        if detail:
            for kind, x, y, size, c in self.decor:
                if wx0 - 2 < x < wx1 + 2 and wy0 - 2 < y < wy1 + 2:
                    s.append(_decor(kind, X(x), Y(y), size * sx, c))
        dots = []
        for x, y, sea in self.path:
            if wx0 - 1 < x < wx1 + 1 and wy0 - 1 < y < wy1 + 1:
                col = "#ffffff" if sea else "#e9a0b4"
                dots.append(f'<circle cx="{X(x):.1f}" cy="{Y(y):.1f}" r="{0.13 * sx:.1f}" fill="{col}" fill-opacity="{0.75 if sea else 0.9}"/>')
        s.append("".join(dots))
        return svg_doc(px_w, px_h, "".join(s))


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
    jobs.append(("Assets/Resources_moved/Map/world_map.png", m.svg(m.x0, m.y0, wx1, wy1, ow, oh, detail=False), ow, oh))
    manifest = {
        "cities_from": source,
        "units_per_tile": TILE_UNITS, "tile_pixels": TILE_PX, "pixels_per_unit": PPU,
        "origin": [round(m.x0, 3), round(m.y0, 3)], "columns": m.cols, "rows": m.rows,
        "tiles": tiles,
        "ocean_colour": OCEAN,
        "overview": "Assets/Resources_moved/Map/world_map.png",
        "overview_bounds": [round(m.x0, 3), round(m.y0, 3), round(wx1, 3), round(wy1, 3)],
    }
    return jobs, manifest
