"""Contact sheet: every model kind in sample looks, composed the way the game composes a model.

Each slot sits at the model's origin (the design frame's centre). A slot of a make-up type,
or named "Earrings" or "Necklace", is scaled by 0.25 and so is its item's position; its front
picture is centred at 0.25 * ((x * 0.25 - 375) / 100, (667 - y * 0.25) / 100) world units,
other slots at ((x - 375) / 100, (667 - y) / 100). Back pictures stay at the slot's origin.
Front pictures sort by order_layer, back pictures by minus order_layer. A worn dress hides
types 2 and 3; a hairstyle (32) masks the hair ornaments (19) unless its back picture is
item/item_head.png.
"""
import json
import os
import struct
import subprocess
import concurrent.futures
import shutil
import tempfile

CMS = os.path.join("Assets", "cms_ry58")
FRAME_W, FRAME_H = 750, 1334
NO_DATES = "png:exclude-chunk=date,time"  # the same sources give the same bytes


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def placements(items, types, base):
    """(order, png, left, top, scale) for every picture of a model wearing `items`."""
    worn = {it["type_id"]: it for it in items}
    dress = "1" in worn and worn["1"].get("_chosen", True)
    out = []
    for tid, it in worn.items():
        t = types[tid]
        if dress and tid in ("2", "3"):
            continue
        if not dress and tid == "1":
            continue
        small = t["category"] in ("make_up", "style") or t["name"] in ("Earrings", "Necklace")
        k = 0.25 if small else 1.0
        x = (float(it["pos_x"]) * k - 375) / 100.0 * k
        y = (667 - float(it["pos_y"]) * k) / 100.0 * k
        png = os.path.join(base, it["image"])
        w, h = png_size(png)
        cx, cy = FRAME_W / 2 + x * 100, FRAME_H / 2 - y * 100
        layer = int(t["order_layer"])
        out.append((layer, png, cx - w * k / 2, cy - h * k / 2, k, tid))
        if it["thumb_top"]:
            bp = os.path.join(base, it["thumb_top"])
            bw, bh = png_size(bp)
            out.append((-layer, bp, FRAME_W / 2 - bw * k / 2, FRAME_H / 2 - bh * k / 2, k, tid + "b"))
    out.sort(key=lambda p: p[0])
    mask = None
    if "32" in worn and "item/item_head.png" not in worn["32"]["thumb_top"]:
        mask = next(p for p in out if p[5] == "32")
    return out, mask


def _layer_args(p):
    _, png, left, top, k, _ = p
    args = ["(", png]
    if k != 1.0:
        args += ["-resize", "%d%%" % round(k * 100)]
    args += [")", "-geometry", "%+d%+d" % (round(left), round(top))]
    return args


def compose(items, types, base, background, out_png, scale=0.5, crop=None):
    pl, mask = placements(items, types, base)
    cmd = ["convert", "-size", "%dx%d" % (FRAME_W, FRAME_H), "xc:#f4efe9" if background else "xc:none"]
    if background:
        # the background as the dressing view shows it: centred on the frame
        bw, bh = png_size(background)
        cmd += [background, "-geometry", "%+d%+d" % (-(bw - FRAME_W) // 2, -(bh - FRAME_H) // 2 - 33), "-composite"]
    for p in pl:
        if p[5] == "19" and mask:
            cmd += ["(", "-size", "%dx%d" % (FRAME_W, FRAME_H), "xc:none"] + _layer_args(p) + ["-composite",
                    "(", "-size", "%dx%d" % (FRAME_W, FRAME_H), "xc:none"] + _layer_args(mask) + ["-composite", ")",
                    "-compose", "DstIn", "-composite", "-compose", "Over", ")", "-composite"]
        else:
            cmd += _layer_args(p) + ["-composite"]
    if crop:
        cmd += ["-crop", "%dx%d%+d%+d" % crop, "+repage"]
    cmd += ["-resize", "%d%%" % round(scale * 100), "-define", NO_DATES, out_png]
    subprocess.run(cmd, check=True)


def look_for_task(files, task, j=0, wear_dress=True):
    """What a player might put on for this task: high scoring items of every tab."""
    mid = task["main_model"]["model_id"]
    model = next(m for m in files["models.json"] if m["id"] == mid)
    tf = files["topic_%s.json" % task["require_topic"]]
    entries = {e["type"]: [it for it in e["items"] if mid in it["models"]] for e in tf["types"]}
    need = {r["id"]: float(r["factor"]) for r in task["require_styles"]}

    def score(it):
        return sum(float(st["score"]) * 20 * need.get(st["id"], 0) for st in it["styles"])

    worn = {it["type_id"]: dict(it, _chosen=False) for it in model["default_items"]}
    for it in task["main_model"]["items"]:
        worn[it["type_id"]] = dict(it, _chosen=False)
    wear_dress = wear_dress and mid != "4" and bool(entries.get("1"))
    for tid in task["filter_types"]:
        kids = [tid] + [t["id"] for t in files["tasks.json"]["types"] if t["parent_id"] == tid]
        for kid in kids:
            cands = entries.get(kid) or []
            if not cands or (kid == "1" and not wear_dress) or (kid in ("2", "3") and wear_dress):
                continue
            ranked = sorted(cands, key=lambda it: -score(it))
            worn[kid] = dict(ranked[(j + len(kid)) % min(3, len(ranked))], _chosen=True)
    if not wear_dress:
        worn["1"] = dict(worn["1"], _chosen=False)
    return list(worn.values())


def sample_looks(files):
    """Three looks per model kind from the topics that dress it, in a fixed order."""
    tasks = [t for t in files["tasks.json"]["tasks"] if t["in_local"] == "1"]
    looks = []
    for mid in ("1", "2", "3", "4"):
        mine = [t for t in tasks if t["main_model"]["model_id"] == mid]
        step = max(1, len(mine) // 3)
        for j in range(3):
            task = mine[(j * step) % len(mine)]
            looks.append((mid, task, look_for_task(files, task, j, j != 1)))
    return looks


def build(src_dir, out_dir, ctx):
    base = os.path.join(out_dir, CMS)
    files = ctx.get("cms_files")
    if files is None:
        files = {}
        for name in os.listdir(base):
            if name.endswith(".json"):
                with open(os.path.join(base, name), encoding="utf-8") as f:
                    files[name] = json.load(f)
    types = {t["id"]: t for t in files["tasks.json"]["types"]}
    looks = sample_looks(files)
    tmp = tempfile.mkdtemp(prefix="pack-sheet-")
    jobs = []
    for i, (mid, task, items) in enumerate(looks):
        bg = os.path.join(base, task["background"])
        jobs.append((items, types, base, bg, os.path.join(tmp, "look_%02d.png" % i)))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as ex:
        list(ex.map(lambda a: compose(*a), jobs))
    # one row per model kind
    names = {m["id"]: m["name"] for m in files["models.json"]}
    rows = []
    for mid in ("1", "2", "3", "4"):
        parts = [j[4] for (m, _, _), j in zip(looks, jobs) if m == mid]
        row = os.path.join(tmp, "row_%s.png" % mid)
        sheet = os.path.join(out_dir, "contact_sheet_%s.png" % names[mid].lower())
        subprocess.run(["convert"] + parts + ["+append", "-define", NO_DATES, sheet], check=True)
        row = sheet
        rows.append(row)
    subprocess.run(["convert"] + rows + ["-append", "-resize", "50%", "-define", NO_DATES, os.path.join(out_dir, "contact_sheet.png")], check=True)
    shutil.rmtree(tmp, ignore_errors=True)
    print("contact_sheet: %d looks" % len(looks))
