"""Art step: rasterizes every content picture with rsvg-convert, many at a time.

Item pictures come drawn from the content step (their boxes fixed the positions); this step
adds backgrounds, covers, topic cards, city icons and tab icons, renders all of them under
Assets/cms_ry58/ and checks that every picture the content names exists.
"""
import concurrent.futures
import os
import shutil
import subprocess
import tempfile

import art_scenes
from art_draw import ink, shade
from content_check import check_pictures

CMS = os.path.join("Assets", "cms_ry58")


def _template(src_dir, folder, name, **colours):
    with open(os.path.join(src_dir, "art", folder, name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    for k, v in colours.items():
        text = text.replace("{%s}" % k, v)
    return text


def _sized(svg, w, h):
    return svg.replace('<svg xmlns="http://www.w3.org/2000/svg" ', '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" ' % (w, h), 1)


def jobs(src_dir, ctx):
    out = list(ctx["item_jobs"])
    for t in ctx["task_art"]:
        evening = t["when"] == "evening"
        bg = art_scenes.background(t["scene"], t["palette"], evening, t["task"])
        out.append({"out": "bg/bg_%s.png" % t["task"], "svg": bg.svg((0, 0, art_scenes.W, art_scenes.H), art_scenes.W, art_scenes.H)})
        cover = art_scenes.card(t["scene"], t["palette"], 560, 320, evening, t["task"])
        out.append({"out": "cover/cover_%s.png" % t["task"], "svg": cover.svg((0, 0, 560, 320), 560, 320)})
    palettes = ctx["cms_palettes"]
    for topic in ctx["topics_table"]:
        pal = [palettes[p][0] for p in topic["palettes"]]
        pic = art_scenes.card(topic["scene"], pal, 300, 360, False, "topic" + topic["id"])
        out.append({"out": "topic/topic_%s.png" % topic["id"], "svg": pic.svg((0, 0, 300, 360), 300, 360)})
    seen = set()
    for c in ctx["city_art"]:
        if c["out"] in seen:
            continue
        seen.add(c["out"])
        svg = _template(src_dir, "icons", c["kind"], c1=c["colour"], c2=shade(c["colour"], 0.6), ink=ink(c["colour"]))
        out.append({"out": c["out"], "svg": _sized(svg, 128, 128)})
    for t in ctx["types_table"]:
        for suffix, c1, line in (("", "#fde8ee", "#a86a80"), ("_on", "#ff8fb1", "#ffffff")):
            svg = _template(src_dir, "tabs", t["icon"], c1=c1, ink=line)
            out.append({"out": "icon/type_%s%s.png" % (t["icon"], suffix), "svg": _sized(svg, 96, 96)})
    return out


def _render(args):
    svg_path, png_path = args
    r = subprocess.run(["rsvg-convert", "-o", png_path, svg_path], capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError("rsvg-convert failed on %s: %s" % (svg_path, r.stderr.strip()))
    return png_path


def render_all(job_list, base, workers=None):
    tmp = tempfile.mkdtemp(prefix="pack-svg-")
    try:
        tasks = []
        for i, j in enumerate(job_list):
            png = os.path.join(base, j["out"])
            os.makedirs(os.path.dirname(png), exist_ok=True)
            svg = os.path.join(tmp, "%05d.svg" % i)
            with open(svg, "w", encoding="utf-8") as f:
                f.write(j["svg"])
            tasks.append((svg, png))
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers or os.cpu_count() or 4) as ex:
            list(ex.map(_render, tasks))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def _figures(files, base):
    """Covers and topic cards show the model in a look of the task, over the scene."""
    import contact_sheet
    types = {t["id"]: t for t in files["tasks.json"]["types"]}
    tasks = [t for t in files["tasks.json"]["tasks"] if t["in_local"] == "1"]
    work = []
    tmp = tempfile.mkdtemp(prefix="pack-fig-")
    for i, t in enumerate(tasks):
        work.append((t, os.path.join(base, t["cover"]), (560, 320), (330, 520, 195, 330), i))
    for topic in files["topics.json"]:
        t = next(x for x in tasks if x["require_topic"] == topic["id"])
        work.append((t, os.path.join(base, topic["image"]), (300, 360), (380, 830, 170, 320), 1))

    def one(job):
        task, card, (w, h), crop, j = job
        fig = os.path.join(tmp, os.path.basename(card))
        look = contact_sheet.look_for_task(files, task, j % 3, j % 2 == 0)
        contact_sheet.compose(look, types, base, None, fig, 1.0, crop)
        subprocess.run(["convert", card, "(", fig, "-resize", "x%d" % round(h * 0.98), ")", "-gravity", "south",
                        "-geometry", "%+d+0" % (round(w * 0.18) if w > h else 0), "-composite",
                        "-define", "png:exclude-chunk=date,time", card], check=True)

    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as ex:
            list(ex.map(one, work))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def build(src_dir, out_dir, ctx):
    if "item_jobs" not in ctx:
        import content
        content.build(src_dir, out_dir, ctx)
    base = os.path.join(out_dir, CMS)
    job_list = jobs(src_dir, ctx)
    render_all(job_list, base)
    _figures(ctx["cms_files"], base)
    check_pictures(ctx["cms_files"], base)
    print("art: %d pictures" % len(job_list))
