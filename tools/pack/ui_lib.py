"""Shared kit of the UI pictures: palette, colour variants, SVG templates and a parallel
rasterizer on rsvg-convert."""
import colorsys

from colors import hex_rgb, rgb_hex, shade  # noqa: F401 (re-exported)
import concurrent.futures as cf
import hashlib
import os
import re
import subprocess
import tempfile

from packed_io import fail

# The house palette: ivory, blush pink and gold, with soft greens and greys for buttons.
P = {
    "ivory": "#fff8ee", "cream": "#fdebd3", "blush": "#f9cdd6", "pink": "#f28aa8",
    "rose": "#e0607e", "deep": "#b8405f", "gold": "#f0bf4c", "gold_light": "#fbe29a",
    "gold_dark": "#c08a2a", "green": "#5fc98e", "mint": "#bfeed3", "grey": "#bdb6bb",
    "lavender": "#cdb8ea", "sky": "#bfe4f4", "ocean": "#9fd4e8", "brown": "#6b3f2e",
    "white": "#ffffff", "teal": "#5cc3c8", "peach": "#ffc9a8",
}




def ink(c):
    """Outline colour for a fill: darker and a little warmer."""
    r, g, b = hex_rgb(c)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    return rgb_hex(*colorsys.hls_to_rgb(h, max(0.0, l * 0.55 - 0.05), min(1.0, s * 0.85 + 0.1)))


def variant(main):
    """Token set of one colour variant."""
    return {"main": main, "light": shade(main, 0.45), "pale": shade(main, 0.75),
            "dark": shade(main, -0.22), "ink": ink(main)}


_TOKEN = re.compile(r"\{\{([a-z_0-9]+)\}\}")


def fill_template(text, values, where):
    def rep(m):
        key = m.group(1)
        if key in values:
            return str(values[key])
        if key in P:
            return P[key]
        fail(f"{where}: no value for {{{{{key}}}}}")
    return _TOKEN.sub(rep, text)


def load_template(src_dir, rel):
    path = os.path.join(src_dir, "ui", rel)
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError:
        fail(f"missing UI source {path}")


def svg_doc(w, h, body, defs="", view=None):
    vb = view or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">'
            f"<defs>{defs}</defs>{body}</svg>")


class Raster:
    """Collects (svg text, png path, width, height) jobs and runs them in parallel.
    A job is skipped when its PNG exists and was made from the same SVG text."""

    def __init__(self, out_dir):
        self.jobs = []
        self.out_dir = out_dir
        self.made = []
        self.stamp_dir = os.path.join(out_dir, ".ui_stamps")

    def add(self, rel_path, svg, w, h):
        path = os.path.join(self.out_dir, rel_path)
        self.jobs.append((path, svg, int(w), int(h)))
        self.made.append(rel_path)
        return rel_path

    def run(self):
        os.makedirs(self.stamp_dir, exist_ok=True)
        todo = []
        for path, svg, w, h in self.jobs:
            digest = hashlib.sha1(f"{w}x{h}:{svg}".encode()).hexdigest()
            stamp = os.path.join(self.stamp_dir, digest)
            if os.path.exists(path) and os.path.exists(stamp) and open(stamp).read() == path:
                continue
            todo.append((path, svg, w, h, stamp))
        with cf.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
            list(pool.map(_rasterize, todo))
        return len(todo)


def _rasterize(job):
    path, svg, w, h, stamp = job
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg)
        tmp = f.name
    try:
        r = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", path + ".part", tmp],
                           capture_output=True, text=True)
        if r.returncode != 0:
            fail(f"rsvg-convert failed for {path}: {r.stderr.strip()}")
        os.replace(path + ".part", path)
    finally:
        os.unlink(tmp)
    with open(stamp, "w") as f:
        f.write(path)
