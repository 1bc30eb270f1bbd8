"""Content step: the JSON files of Assets/cms_ry58/ from the tables in assets/content/.

Items are families (a cut, a hairstyle, a bouquet...) in one colour. Each topic picks the
families that suit its styles in its own palette; an item that two topics pick is the same
record, with one id. Item pictures are drawn here (their box gives the item's position) and
rasterized by the art step.
"""
import json
import math
import os
import random
import zlib

import art_body
import art_items
from art_draw import Pic
from content_check import check_city_icons, check_content

CMS = os.path.join("Assets", "cms_ry58")
LANGS = ["en", "vi", "zh", "pt", "fr", "es"]
FRAME_W, FRAME_H = 750, 1334

BODY_MODELS = {"F": ["1", "2"], "M": ["3"], "G": ["4"], "H": ["1", "2", "3"]}
ROLE_BODY = {"1": "F", "2": "F", "3": "M", "4": "G"}
TYPES_BY_BODY = {
    "F": ["32", "1", "2", "3", "5", "4", "6", "7", "19", "23", "29", "40", "17", "21", "16", "20"],
    "M": ["32", "1", "2", "3", "5", "4", "6", "7", "23", "29", "40", "17", "21", "16", "20"],
    "G": ["32", "2", "3", "5", "4", "23", "29", "40", "17", "16", "20"],
}
COUNT = {"1": 10, "32": 10, "2": 8, "3": 8, "4": 8, "5": 6, "6": 5, "7": 4, "19": 5, "23": 6, "29": 6}
MAKEUP_COUNT = 6
METALS = {"pearl": ["#fbf6ee", "#e0c080"], "gold": ["#e2c070", "#fff3c9"], "silver": ["#d6d9e0", "#8fb0d8"],
          "rose_gold": ["#e8b4a0", "#f4d6cf"], "emerald": ["#e2c070", "#2f9d70"], "ruby": ["#d6d9e0", "#c8303c"]}
CASH_PRICES = ["7.5", "12", "12.5", "13", "22.5", "37.5", "50", "75", "100", "150", "200", "250"]
GEM_PRICES = ["2.5", "5", "8", "10", "12", "15", "20"]


def _load(src_dir, name):
    with open(os.path.join(src_dir, "content", name), encoding="utf-8") as f:
        return json.load(f)


def lang(values):
    return {code: values[i] for i, code in enumerate(LANGS)}


def num(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def crc(*parts):
    return zlib.crc32("|".join(parts).encode("utf-8"))


class Catalogue:
    """Every item, by its look, so that one look gets one id wherever it is offered."""

    def __init__(self, src_dir, types):
        self.bodies = art_body.bodies(src_dir)
        self.types = types
        self.items = {}
        self.jobs = []
        self.counter = {}
        self.shared_back = None

    def new_id(self, type_id):
        # fixed width ids: "UnlockItem" + type + id can only be split one way
        n = self.counter.get(type_id, 0) + 1
        self.counter[type_id] = n
        return "1%02d%03d" % (int(type_id), n)

    def item(self, type_id, body_key, fam, colour_name, colours, models, default=False):
        key = (type_id, body_key, fam["name"], colour_name, default)
        if key in self.items:
            return self.items[key]
        t = self.types[type_id]
        body = self.bodies["F" if body_key in ("H", "A") else body_key]
        if body_key == "A" and models == ["4"]:
            body = self.bodies["G"]
        spec = {"kind": t["kind"], "p": fam.get("p", {}), "c": colours}
        front, back = (fam["draw"](body) if "draw" in fam else art_items.draw(spec, body))
        iid = self.new_id(type_id)
        scale = t.get("scale", 1)
        rec_image = "item/%s.png" % iid
        view = _view(front)
        self.jobs.append({"out": rec_image, "svg": front.svg(view, round(view[2] * scale), round(view[3] * scale))})
        thumb_top = ""
        if fam.get("shared_back"):
            thumb_top = self.head_back(scale)
        elif back is not None:
            thumb_top = "item/%s_back.png" % iid
            bview = _centred_view(back)
            # the back is a child of the slot: it shrinks with it
            self.jobs.append({"out": thumb_top, "svg": back.svg(bview, round(bview[2] * scale), round(bview[3] * scale))})
        thumb = "thumb/%s.png" % iid
        self.jobs.append({"out": thumb, "svg": _thumb_svg(front, back, t, body)})
        cx, cy = view[0] + view[2] / 2.0, view[1] + view[3] / 2.0
        if scale == 4:
            # the slot and the position both shrink by 4 around the model's centre
            px, py = 16 * cx - 4500, 16 * cy - 8004
        else:
            px, py = cx, cy
        h = crc(*map(str, key))
        if default:
            price, unit, styles = "0", "1", []
        else:
            tier = h % 10
            if tier < 3:
                price, unit = "0", "1"
            elif tier < 7:
                price, unit = CASH_PRICES[(h >> 4) % len(CASH_PRICES)], "1"
            else:
                price, unit = GEM_PRICES[(h >> 4) % len(GEM_PRICES)], "2"
            base = 2 if tier < 3 else 4 if tier < 7 else 7
            first = base + (h >> 8) % 3
            styles = [{"id": fam["styles"][0], "score": str(first)}]
            for sid in fam["styles"][1:]:
                styles.append({"id": sid, "score": str(max(1, first - 2))})
            tag = fam.get("tag")
            if tag and tag not in fam["styles"]:
                styles.append({"id": tag, "score": "3"})
        rec = {"id": iid, "type_id": type_id, "image": rec_image, "thumb_top": thumb_top, "thumb_bottom": thumb,
               "price": price, "price_unit": unit, "pos_x": num(px), "pos_y": num(py), "styles": styles,
               "level_unlock": "0", "in_local": "1", "models": list(models)}
        self.items[key] = rec
        return rec

    def head_back(self, scale):
        if self.shared_back is None:
            back = art_items.head_back(self.bodies["F"], "#6b4a30")
            view = _centred_view(back)
            self.jobs.append({"out": "item/item_head.png", "svg": back.svg(view, round(view[2] * scale), round(view[3] * scale))})
            self.shared_back = "item/item_head.png"
        return self.shared_back


def _view(pic, pad=4):
    x0, y0, x1, y1 = pic.box
    x0, y0 = math.floor(x0 - pad), math.floor(y0 - pad)
    x1, y1 = math.ceil(x1 + pad), math.ceil(y1 + pad)
    return (x0, y0, x1 - x0, y1 - y0)


def _centred_view(pic, pad=4):
    """Back pictures are not moved by the game: their centre is the frame's centre."""
    x0, y0, x1, y1 = pic.box
    hw = math.ceil(max(FRAME_W / 2 - x0, x1 - FRAME_W / 2) + pad)
    hh = math.ceil(max(FRAME_H / 2 - y0, y1 - FRAME_H / 2) + pad)
    return (FRAME_W / 2 - hw, FRAME_H / 2 - hh, 2 * hw, 2 * hh)


THUMB = 128


def _thumb_svg(front, back, t, body):
    pic = Pic()
    x0, y0, x1, y1 = front.box
    if back is not None:
        x0, y0 = min(x0, back.box[0]), min(y0, back.box[1])
        x1, y1 = max(x1, back.box[2]), max(y1, back.box[3])
    if t["kind"] == "earrings":
        x0 = (x0 + x1) / 2 + 20  # one of the pair is enough to show
    side = max(x1 - x0, y1 - y0) * 1.1 + 6
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if t["category"] == "make_up":
        side = max(side, 34)
        pic.circle(cx, cy, side * 0.48, "#f6d8c4")
    if back is not None:
        pic.extend(back)
    pic.extend(front)
    return pic.svg((cx - side / 2, cy - side / 2, side, side), THUMB, THUMB)


def _pick(fams, colours, topic_styles, n, seed):
    rng = random.Random(seed)

    def fam_score(f):
        return sum(2 if s == topic_styles[0] else 1 for s in f["styles"] if s in topic_styles)

    ranked = sorted(fams, key=lambda f: (-fam_score(f), rng.random()))
    cols = list(colours)
    rng.shuffle(cols)
    picks = []
    k = 0
    while len(picks) < n and k < n * 4:
        fam = ranked[k % len(ranked)]
        col = cols[(k + k // len(ranked)) % len(cols)]
        if (fam["name"], col) not in picks:
            picks.append((fam["name"], col))
        k += 1
    byname = {f["name"]: f for f in fams}
    return [(byname[a], b) for a, b in picks]


def build(src_dir, out_dir, ctx):
    types_t = _load(src_dir, "types.json")
    styles_t = _load(src_dir, "styles.json")
    texts = _load(src_dir, "texts.json")
    topics_t = _load(src_dir, "topics.json")["topics"]
    items_t = _load(src_dir, "items.json")
    models_t = _load(src_dir, "models.json")
    cities_t = _load(src_dir, "cities.json")
    moments = _load(src_dir, "moments.json")["moments"]

    types = {t["id"]: t for t in types_t["types"]}
    cat = Catalogue(src_dir, types)
    palettes = items_t["palettes"]
    fams_all = items_t["families"]

    def families(type_id, body):
        table = fams_all[type_id]
        if body in table:
            return body, table[body]
        if "H" in table and body in ("F", "M"):
            return "H", table["H"]
        if "A" in table:
            return "A", table["A"]
        return None, []

    def colour_sets(type_id, topic):
        kind = types[type_id]["kind"]
        if kind == "hair":
            young = "3" not in topic["roles"]
            return {k: [v, v] for k, v in items_t["hair_colours"].items() if not (young and k == "grey")}
        if types[type_id]["category"] == "make_up":
            return {k: [v, v] for k, v in items_t["makeup_colours"][type_id].items()}
        if kind in ("necklace", "earrings"):
            return METALS
        return {k: palettes[k][:2] for k in topic["palettes"]}

    def models_for(body_key, body, fam):
        models = ["4"] if (body_key == "A" and body == "G") else BODY_MODELS[body_key if body_key != "A" else "H"]
        if fam.get("roles"):
            models = [m for m in models if m in fam["roles"]]
        return models

    # --- topic files ---------------------------------------------------------------------
    topic_files = {}
    topic_types = {}
    for topic in topics_t:
        body = ROLE_BODY[topic["roles"][0]]
        tlist = topic.get("types") or TYPES_BY_BODY[body]
        entries = []
        for type_id in tlist:
            bkey, fams = families(type_id, body)
            if not fams:
                continue
            cols = colour_sets(type_id, topic)
            usable = [f for f in fams if set(models_for(bkey, body, f)) & set(topic["roles"])] or fams
            n = COUNT.get(type_id, MAKEUP_COUNT)
            picks = _pick(usable, sorted(cols), topic["styles"], n, crc(topic["id"], type_id))
            recs = []
            for fam, cname in picks:
                fam = dict(fam)
                if len(cols[cname]) > 2:
                    fam["tag"] = cols[cname][2]
                elif cname in palettes:
                    fam["tag"] = palettes[cname][2]
                recs.append(cat.item(type_id, bkey, fam, cname, cols[cname][:2], models_for(bkey, body, fam)))
            entries.append({"type": type_id, "items": recs})
        topic_types[topic["id"]] = [e["type"] for e in entries]
        topic_files[topic["id"]] = {"version": "1", "model": topic["roles"][0], "types": entries}

    # one item priced "0" in gems: free with the default ratios, charged in gems otherwise
    for e in topic_files["3"]["types"]:
        if e["type"] == "29":
            for rec in e["items"]:
                if rec["price"] == "0":
                    rec["price_unit"] = "2"
                    break

    # --- models and their base outfits -----------------------------------------------------
    bodies = cat.bodies
    models_out = []
    skins = {}
    base_looks = {}
    for m in models_t["models"]:
        bkey = m["body"]
        body = bodies[bkey]
        skin_pic = art_body.draw_skin(body, m["tone"], "#f4efe9")
        skin_path = "model/skin_%s.png" % m["id"]
        view = _view(skin_pic)
        cat.jobs.append({"out": skin_path, "svg": skin_pic.svg(view, view[2], view[3])})
        skin = {"id": "141%03d" % int(m["id"]), "type_id": "41", "image": skin_path, "thumb_top": "",
                "thumb_bottom": skin_path, "price": "0", "price_unit": "1",
                "pos_x": num(view[0] + view[2] / 2.0), "pos_y": num(view[1] + view[3] / 2.0), "styles": [],
                "level_unlock": "0", "in_local": "1", "models": [m["id"]]}
        skins[m["id"]] = skin
        basic = models_t["basic"][bkey]
        defaults = [skin]
        top_spec = {"kind": "top", "p": basic["top"], "c": [basic["top_colour"], basic["top_colour"]]}
        bottom_spec = {"kind": "bottom", "p": basic["bottom"], "c": [basic["bottom_colour"], basic["bottom_colour"]]}

        def basic_fam(name, spec, both=None):
            def draw(b):
                if both:
                    pic = Pic()
                    for s in both:
                        pic.extend(art_items.draw(s, b)[0])
                    return pic, None
                return art_items.draw(spec, b)
            return {"name": name, "draw": draw, "styles": []}

        who = [m["id"]]
        defaults.append(cat.item("1", bkey, basic_fam("basic_set_" + m["id"], None, [bottom_spec, top_spec]), "base", [], who, True))
        defaults.append(cat.item("2", bkey, basic_fam("basic_top_" + m["id"], top_spec), "base", [], who, True))
        defaults.append(cat.item("3", bkey, basic_fam("basic_bottom_" + m["id"], bottom_spec), "base", [], who, True))
        shoe_spec = {"kind": "shoes", "p": basic["shoes"], "c": [basic["shoes_colour"], basic["shoes_colour"]]}
        defaults.append(cat.item("4", bkey, basic_fam("basic_shoes_" + m["id"], shoe_spec), "base", [], who, True))
        for type_id, look in m["look"].items():
            fname, cname = look.split(":")
            fk, fams = families(type_id, bkey)
            fam = next(f for f in fams if f["name"] == fname)
            cols = items_t["hair_colours"] if type_id == "32" else items_t["makeup_colours"][type_id]
            soft = dict(fam)
            if type_id in ("20", "21"):
                soft = dict(fam, p=dict(fam["p"], opacity=0.22), name=fam["name"] + "_base")
            defaults.append(cat.item(type_id, fk, soft, cname, [cols[cname], cols[cname]], who, True))
        base_looks[m["id"]] = defaults
        models_out.append({"id": m["id"], "name": m["name"], "image": skin_path, "thumb": "thumb/model_%s.png" % m["id"],
                           "pos_x": skin["pos_x"], "pos_y": skin["pos_y"], "default_items": defaults, "sort_order": m["sort"]})
        thumb = Pic()
        thumb.extend(skin_pic)
        cx, hy = body.cx, body.head["cy"]
        cat.jobs.append({"out": "thumb/model_%s.png" % m["id"], "svg": thumb.svg((cx - 110, hy - 110, 220, 220), THUMB, THUMB)})

    # --- tasks -----------------------------------------------------------------------------
    style_names = {s["id"]: s["name"] for s in styles_t["styles"]}
    tasks = []
    task_art = []

    def styles_text(ids, li):
        names = [style_names[i][li] for i in ids]
        if LANGS[li] != "zh":
            names = [n.lower() for n in names]
        return texts["and"][li].join(names)

    def look_of(topic_id, role, prefer):
        """A full outfit for a partner model: the first items that fit, from a topic's file."""
        out = [skins[role]]
        for d in base_looks[role][5:]:
            out.append(d)
        have = {d["type_id"] for d in out}
        f = topic_files[topic_id]
        for e in f["types"]:
            if e["type"] in prefer:
                for rec in e["items"]:
                    if role in rec["models"]:
                        out = [r for r in out if r["type_id"] != e["type"]] + [rec]
                        break
        return out

    partner_topics = {"1": "1", "2": "2", "3": "1", "4": "4"}
    partner_types = {"1": ["1", "32", "23", "29", "4", "16"], "2": ["1", "32", "29", "4", "16"],
                     "3": ["1", "32", "23", "4"], "4": ["2", "3", "5", "4", "29", "32"]}

    for topic in topics_t:
        tid = topic["id"]
        st = topic["styles"]
        for k, entry in enumerate(topic["tasks"]):
            role, when = entry.split(":")
            task_id = str(int(tid) * 10 + k + 1)
            moment = moments.get(when)
            if when == "day":
                req = [{"id": st[0], "factor": "1.5"}, {"id": st[1], "factor": "1"}]
            elif when == "evening":
                second = "6" if "6" not in st else "1"
                req = [{"id": st[1], "factor": "1.5"}, {"id": second, "factor": "1.2"}]
            else:
                first = moment["style"]
                req = [{"id": first, "factor": "1.5"}, {"id": st[0] if first != st[0] else moment["also"], "factor": "1.2"}]
            ftypes = [t for t in topic_types[tid] if t != "7" and any(
                role in rec["models"] for e in topic_files[tid]["types"] if e["type"] == t for rec in e["items"])]
            drop = ["5", "19"] if when == "evening" else moment["drop"] if moment else []
            ftypes = [t for t in ftypes if t not in drop] or ftypes
            name = []
            desc = []
            for li in range(6):
                topic_name = topic["name"][li]
                role_obj = texts["role_object"][role][li]
                stxt = styles_text([r["id"] for r in req], li)
                if when == "evening":
                    name.append(texts["title_evening"][li].format(topic=topic_name))
                    desc.append(texts["description_evening"][li].format(role=role_obj, styles=stxt))
                elif moment:
                    name.append(texts["title"][li].format(topic=topic_name, role=moment["title"][li]))
                    desc.append(moment["description"][li].format(role=role_obj, styles=stxt))
                else:
                    # "Dapper Groom: Groom" would say it twice
                    named = topic.get("names_role") and role == topic["roles"][0]
                    name.append(topic_name if named else texts["title"][li].format(topic=topic_name, role=texts["role"][role][li]))
                    desc.append(texts["description"][li].format(flavour=topic["flavour"][li], role=role_obj, styles=stxt))
            task = {"id": task_id, "name": lang(name), "description": lang(desc),
                    "cover": "cover/cover_%s.png" % task_id, "background": "bg/bg_%s.png" % task_id,
                    "weight": "1", "min_score": "0", "require_topic": tid, "group_level_id": "1", "category_id": "1",
                    "require_styles": req, "filter_types": ftypes, "in_local": "1", "price_unit": "1",
                    "main_model": {"model_id": role, "x": "375", "y": "667", "zoom": "1", "z_index": "3", "items": [skins[role]]},
                    "partner_models": []}
            couple = when == "day" or when in ("vows", "first_dance")
            if topic.get("partners") and couple and role == topic["roles"][0]:
                task["main_model"].update({"x": "395", "y": "680", "zoom": "0.92"})
                others = {"1": ["4", "2"], "4": ["1"]}.get(role, [])
                places = [("205", "700", "0.86", "2"), ("575", "712", "0.8", "1")]
                for (pid, (x, y, z, zi)) in zip(others, places):
                    task["partner_models"].append({"model_id": pid, "x": x, "y": y, "zoom": z, "z_index": zi,
                                                   "items": look_of(partner_topics[pid], pid, partner_types[pid])})
            tasks.append(task)
            night = when == "evening" or bool(moment and moment["evening"])
            task_art.append({"task": task_id, "topic": tid, "role": role, "when": "evening" if night else "day",
                             "scene": topic["scene"], "palette": [palettes[p][0] for p in topic["palettes"]]})
    # a task kept out of the game: it loads but is dropped at start-up
    hidden = dict(tasks[1])
    hidden.update({"id": "999", "in_local": "0", "name": lang(texts["hidden_title"]), "partner_models": []})
    tasks.append(hidden)

    rtypes = []
    for t in types_t["types"]:
        rtypes.append({"id": t["id"], "name": t["name"], "category": t["category"],
                       "icon": "icon/type_%s.png" % t["icon"], "icon_selected": "icon/type_%s_on.png" % t["icon"],
                       "parent_id": t["parent"], "order_layer": str(t["layer"]), "order_num": str(t["num"]),
                       "lv_unlock_id": "3" if t["category"] == "make_up" else "1", "pos_x": "0", "pos_y": "0",
                       "children_id": [], "isScale": False, "isHasItem": False})
    tasks_json = {"tasks": tasks, "types": rtypes,
                  "styles": [{"id": s["id"], "name": s["name"][0]} for s in styles_t["styles"]],
                  "categories": styles_t["categories"], "version": "1"}

    # --- topics and unlocks ----------------------------------------------------------------
    unlock_levels = sorted({t["unlock"] for t in topics_t})
    unlock_rows = [{"id": i + 1, "name": "Level %d" % (lv + 1), "level": lv} for i, lv in enumerate(unlock_levels)]
    row_of = {r["level"]: r["id"] for r in unlock_rows}
    factors = []
    for topic in topics_t:
        factors.append({"id": topic["id"], "name": topic["name"][0], "image": "topic/topic_%s.png" % topic["id"],
                        "vip": topic.get("vip", 0), "locale": lang(topic["name"]),
                        "group_level_id": str(row_of[topic["unlock"]]), "countries": topic.get("countries", ["ALL"]),
                        "factor_types": [{"id": k, "factor": v} for k, v in sorted(topic["factors"].items(), key=lambda kv: int(kv[0]))]})

    # --- cities ----------------------------------------------------------------------------
    levels, city_art = _cities(cities_t, topics_t)

    # --- battle tuning per level range -------------------------------------------------------
    groups = []
    bounds = [0, 1, 3, 6, 10, 15, 20, 30, 40, 50, 65, 80, 100, 120, 140, 160, 180, 200]
    cash_n = gem_n = 0
    for i in range(len(bounds) - 1):
        gem = i % 4 == 3
        if gem:
            gem_n += 1
            reward, cur = 5 + 5 * gem_n, 2
        else:
            cash_n += 1
            reward, cur = 100 + 60 * cash_n, 1
        groups.append({"id": i + 1, "from": bounds[i], "to": bounds[i + 1] - 1,
                       "winProbility": max(35, 90 - 4 * i) if i else 100, "winWeight": 10 + (i % 3) * 5,
                       "randomFactor": 1 + min(3, i // 4), "reward": reward, "currency": cur})

    files = {
        "tasks.json": tasks_json,
        "models.json": models_out,
        "groups_task.json": groups,
        "levels.json": levels,
        "languages.json": texts["languages"],
        "group_level_unlock_type.json": types_t["unlock_rows"],
        "group_level_unlock_topic.json": unlock_rows,
        "topics.json": factors,
    }
    for tid, tf in topic_files.items():
        files["topic_%s.json" % tid] = tf
    check_content(files)
    check_city_icons(levels, cities_t["icons"], cities_t["kinds"])
    base = os.path.join(out_dir, CMS)
    os.makedirs(base, exist_ok=True)
    for name, data in sorted(files.items()):
        with open(os.path.join(base, name), "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False, indent=1, sort_keys=False)
            f.write("\n")
    ctx["cms_files"] = files
    ctx["item_jobs"] = cat.jobs
    ctx["task_art"] = task_art
    ctx["city_art"] = city_art
    ctx["topics_table"] = topics_t
    ctx["cms_palettes"] = palettes
    ctx["types_table"] = types_t["types"]
    ctx["models_table"] = models_t["models"]
    ctx["map_cities"] = [(float(l["pos_x"]), float(l["pos_y"])) for l in levels]
    print("content: %d items, %d tasks, %d topics, %d cities" % (len(cat.items), len(tasks), len(factors), len(levels)))


CARDS = 12  # cards under the battle intro's topic box
SOON = 3  # topics next to unlock, dealt locked so the player sees what comes


def deal_topics(index, topics_t, seen, rng):
    """The topics a city deals: the first fitting only in the first city, the next ones to
    unlock as locked cards, the VIP topic every fifth city, open topics on the other cards.
    A topic set already dealt elsewhere is drawn again while the open topics allow another."""
    by_unlock = sorted(topics_t, key=lambda t: (t["unlock"], int(t["id"])))
    ordinary = [t for t in by_unlock if not t.get("vip") and t["id"] != "5"]
    open_now = [t["id"] for t in ordinary if t["unlock"] <= index]
    soon = [t["id"] for t in ordinary if t["unlock"] > index][:SOON]
    vip = [t["id"] for t in by_unlock if t.get("vip")] if index % 5 == 4 else []
    fixed = (["5"] if index == 0 else []) + soon + vip
    room = min(len(open_now), CARDS - len(fixed))
    for _ in range(50):
        pick = rng.sample(open_now, room)
        if frozenset(pick + fixed) not in seen:
            break
    ordered = [t for t in open_now if t in pick]
    topics = fixed[:1] + ordered + fixed[1:] if index == 0 else ordered + fixed
    seen.add(frozenset(topics))
    return topics


def _cities(cities_t, topics_t):
    rng = random.Random(58)
    deal_rng = random.Random(7)
    levels = []
    art = []
    x, y = 2.0, -2.0
    heading = 0.0
    icons = cities_t["icons"]
    colours = ["#e98fa0", "#7fb3d5", "#f2c14e"]
    index = 0
    seen = set()
    for leg in cities_t["legs"]:
        for j, name in enumerate(leg["names"]):
            if index > 0:
                step = leg["flight"] if j == 0 else rng.uniform(2.4, 7.2)
                # wander around y = 0, mostly eastwards
                heading += rng.uniform(-0.9, 0.9) - 0.08 * y
                heading = max(-1.2, min(1.2, heading))
                x += math.cos(heading) * step
                y += math.sin(heading) * step
            topics = deal_topics(index, topics_t, seen, deal_rng)
            kind = icons.get(name, "none")
            col = colours[crc(name, "c") % len(colours)]
            avatar = "city/city_%s_%d.png" % (kind, colours.index(col))
            levels.append({"name": name, "avatar": avatar, "pos_x": num(x), "pos_y": num(y), "weight": "1", "topics": topics})
            art.append({"out": avatar, "kind": kind, "colour": col})
            index += 1
    return levels, art
