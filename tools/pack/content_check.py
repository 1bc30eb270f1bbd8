"""Invariants of the generated content. A broken pack stops the build with the reason."""
import math
import os

LANGS = ("en", "vi", "zh", "pt", "fr", "es")
MAKEUP = ("16", "17", "20", "21", "40")
TUTORIAL_TOPIC = "5"
MIN_PLAYABLE_TASKS = 100
MIN_TASKS_PER_TOPIC = 3
MAX_CARDS = 12
MIN_MEDIAN_CARDS = 9


class PackError(Exception):
    pass


def _need(cond, msg):
    if not cond:
        raise PackError("content: " + msg)


def _texts(obj, where):
    _need(isinstance(obj, dict) and all(isinstance(obj.get(k), str) and obj[k].strip() for k in LANGS),
          "%s must hold six non-empty texts, has %r" % (where, obj))


def all_items(files):
    for name, data in files.items():
        if name.startswith("topic_"):
            for e in data["types"]:
                for it in e["items"]:
                    yield name, it
    for m in files["models.json"]:
        for it in m["default_items"]:
            yield "models.json", it
    for t in files["tasks.json"]["tasks"]:
        for mm in [t["main_model"]] + t["partner_models"]:
            for it in mm["items"]:
                yield "tasks.json", it


def referenced_pictures(files):
    pics = set()
    for _, it in all_items(files):
        for k in ("image", "thumb_top", "thumb_bottom"):
            if it[k]:
                pics.add(it[k])
    tj = files["tasks.json"]
    for t in tj["tasks"]:
        pics.update([t["cover"], t["background"]])
    for ty in tj["types"]:
        pics.update([ty["icon"], ty["icon_selected"]])
    for m in files["models.json"]:
        pics.update([m["image"], m["thumb"]])
    for lv in files["levels.json"]:
        pics.add(lv["avatar"])
    for f in files["topics.json"]:
        pics.add(f["image"])
    return sorted(pics)


def check_pictures(files, base):
    missing = [p for p in referenced_pictures(files) if not os.path.isfile(os.path.join(base, p))]
    _need(not missing, "pictures named but not built: %s" % ", ".join(missing[:10]))
    bad = []
    for p in referenced_pictures(files):
        with open(os.path.join(base, p), "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                bad.append(p)
    _need(not bad, "not PNG files: %s" % ", ".join(bad[:10]))


def check_content(files):
    tj = files["tasks.json"]
    types = {t["id"]: t for t in tj["types"]}
    _need(len(types) == len(tj["types"]), "two types share an id")
    _need(len({s["id"] for s in tj["styles"]}) == len(tj["styles"]), "two styles share an id")
    models = {m["id"]: m for m in files["models.json"]}
    _need(len(models) == len(files["models.json"]), "two models share an id")
    _need({"1", "2", "3", "4"} <= set(models), "the four model kinds need the ids 1 to 4")
    for m in models.values():
        have = {it["type_id"] for it in m["default_items"]}
        _need({"1", "2", "3", "4", "41"} <= have and have & set(MAKEUP),
              "model %s needs base items of types 1, 2, 3, 4, 41 and make-up, has %s" % (m["id"], sorted(have)))

    # unlock keys: one key, one item
    keys = {}
    by_id = {}
    for where, it in all_items(files):
        _need(it["type_id"] in types, "%s: item %s has unknown type %s" % (where, it["id"], it["type_id"]))
        k = "UnlockItem" + it["type_id"] + it["id"]
        pair = (it["type_id"], it["id"])
        _need(keys.setdefault(k, pair) == pair, "unlock key %s is shared by %s and %s" % (k, keys[k], pair))
        _need(by_id.setdefault(it["id"], it["type_id"]) == it["type_id"], "item id %s has two types" % it["id"])
        for s in it["styles"]:
            float(s["score"])
        float(it["price"])
        float(it["pos_x"]), float(it["pos_y"])
        _need(it["price_unit"] in ("1", "2"), "item %s has price unit %r" % (it["id"], it["price_unit"]))

    # topics
    topics = {f["id"]: f for f in files["topics.json"]}
    _need(len(topics) == len(files["topics.json"]), "two topics share an id")
    _need(len(topics) >= 12 and "5" in topics, "at least 12 topics with the tutorial's topic 5")
    _need(any(f["vip"] == 1 for f in topics.values()), "no vip topic")
    rows = {str(r["id"]): r["level"] for r in files["group_level_unlock_topic.json"]}
    _need(rows.get(topics["5"]["group_level_id"]) == 0, "topic 5 must be open from level 0")
    for f in topics.values():
        _texts(f["locale"], "topic %s locale" % f["id"])
        _need(f["factor_types"] and f["countries"], "topic %s needs factor_types and countries" % f["id"])
        _need("topic_%s.json" % f["id"] in files, "topic %s has no topic file" % f["id"])
        _need(f["group_level_id"] in rows, "topic %s names no unlock row" % f["id"])
    _need(sum(1 for f in topics.values() if rows[f["group_level_id"]] > 0) >= 3, "few topics open later")

    # tasks
    kept = [t for t in tj["tasks"] if t["in_local"] == "1"]
    _need(any(t["in_local"] == "0" for t in tj["tasks"]), "no task with in_local 0")
    _need(len({t["id"] for t in tj["tasks"]}) == len(tj["tasks"]), "two tasks share an id")
    for t in tj["tasks"]:
        _texts(t["name"], "task %s name" % t["id"])
        _texts(t["description"], "task %s description" % t["id"])
        _need(t["require_topic"] in topics, "task %s names topic %s" % (t["id"], t["require_topic"]))
        _need(t["main_model"]["model_id"] in models, "task %s names model %s" % (t["id"], t["main_model"]["model_id"]))
        _need(t["require_styles"] and t["filter_types"], "task %s needs styles and types" % t["id"])
        for ft in t["filter_types"]:
            _need(ft in types, "task %s filters unknown type %s" % (t["id"], ft))
        _need(any(ft in MAKEUP for ft in t["filter_types"]), "task %s offers no make-up" % t["id"])
        _need("1" in t["filter_types"] or {"2", "3"} <= set(t["filter_types"]), "task %s cannot be dressed" % t["id"])
    _need(any(t["partner_models"] for t in kept) and any(not t["partner_models"] for t in kept),
          "tasks need some with partner models and some without")
    _need(len(kept) >= MIN_PLAYABLE_TASKS, "%d playable tasks, need %d" % (len(kept), MIN_PLAYABLE_TASKS))
    check_tasks_differ(kept)
    first5 = next(t for t in kept if t["require_topic"] == "5")
    _need({"1", "4"} <= set(first5["filter_types"]), "the tutorial task needs the dress and shoes tabs")
    for tid, f in topics.items():
        tf = files["topic_%s.json" % tid]
        offered = {rec_m for e in tf["types"] for it in e["items"] for rec_m in it["models"]}
        roles = {t["main_model"]["model_id"] for t in kept if t["require_topic"] == tid}
        _need(roles, "topic %s has no task" % tid)
        count = sum(1 for t in kept if t["require_topic"] == tid)
        _need(count >= MIN_TASKS_PER_TOPIC, "topic %s has %d tasks, need %d" % (tid, count, MIN_TASKS_PER_TOPIC))
        for r in roles:
            _need(r in offered, "topic %s has a task for model %s but no item for it" % (tid, r))
        for e in tf["types"]:
            if e["type"] in ("1", "2", "3", "4", "32"):
                _need(len(e["items"]) >= 8, "topic %s offers only %d items of type %s" % (tid, len(e["items"]), e["type"]))

    # prices and special items
    items = [it for _, it in all_items(files)]
    prices = {(it["price"], it["price_unit"]) for it in items}
    _need(("0", "1") in prices and ("0", "2") in prices, "need free items in both units")
    _need(any(u == "1" and p != "0" for p, u in prices) and any(u == "2" and p != "0" for p, u in prices), "need cash and gem prices")
    _need({"7.5", "12.5", "22.5", "2.5"} & {p for p, _ in prices}, "no price on a rounding edge")
    _need(any(it["thumb_top"] for it in items), "no item with a back picture")
    hair = [it for it in items if it["type_id"] == "32"]
    _need(any("item/item_head.png" in it["thumb_top"] for it in hair) and any(
        it["thumb_top"] and "item/item_head.png" not in it["thumb_top"] for it in hair), "need masking and non-masking hair")

    # cities
    levels = files["levels.json"]
    _need(len(levels) >= 200, "%d cities, need 200" % len(levels))
    _need("5" in levels[0]["topics"], "city 0 must offer topic 5")
    check_city_topics(levels, topics, rows)
    far9 = far14 = 0
    for i, lv in enumerate(levels):
        _need(lv["name"] and lv["avatar"] and lv["topics"], "city %d is incomplete" % i)
        for tid in lv["topics"]:
            _need(tid in topics, "city %d names topic %s" % (i, tid))
        _need(any(rows[topics[tid]["group_level_id"]] <= i or topics[tid]["vip"] == 1 for tid in lv["topics"]),
              "city %d offers no open topic" % i)
        if i:
            d = math.dist((float(levels[i - 1]["pos_x"]), float(levels[i - 1]["pos_y"])), (float(lv["pos_x"]), float(lv["pos_y"])))
            if d > 14:
                far14 += 1
            elif d > 9:
                far9 += 1
            else:
                _need(2 <= d <= 8, "cities %d and %d are %.2f apart" % (i - 1, i, d))
    _need(far9 >= 2 and far14 >= 2, "need a few long flights (over 9: %d, over 14: %d)" % (far9, far14))

    # battle tuning covers every level, rewards rise in each currency
    groups = files["groups_task.json"]
    for lv in range(len(levels)):
        _need(any(g["from"] <= lv <= g["to"] for g in groups), "level %d has no group task" % lv)
    for cur in (1, 2):
        r = [g["reward"] for g in groups if g["currency"] == cur]
        _need(r and r == sorted(r), "rewards in currency %d must rise" % cur)
    langs = {l["symbol"] for l in files["languages.json"]}
    _need(langs == set(LANGS), "languages.json lists %s" % sorted(langs))


def check_tasks_differ(kept):
    """Two tasks never look alike: a name of its own in every language, and within a topic
    (one wardrobe) no two tasks with the same model, tabs and rewarded styles."""
    for code in LANGS:
        names = {}
        for t in kept:
            other = names.setdefault(t["name"][code], t["id"])
            _need(other == t["id"], "tasks %s and %s are both called %r" % (other, t["id"], t["name"][code]))
    looks = {}
    for t in kept:
        look = (t["require_topic"], t["main_model"]["model_id"], tuple(t["filter_types"]),
                tuple(r["id"] for r in t["require_styles"]))
        other = looks.setdefault(look, t["id"])
        _need(other == t["id"], "tasks %s and %s ask for the same look in one wardrobe" % (other, t["id"]))
    pics = [p for t in kept for p in (t["cover"], t["background"])]
    _need(all(pics) and len(set(pics)) == len(pics), "every task needs a cover and a background of its own")


def check_city_topics(levels, topics, rows):
    """The first fitting in the first city only; at most 12 cards, 9 or more in most cities;
    two cities deal the same topics only when both deal every topic open at their level."""
    counts = []
    dealt = {}
    for i, lv in enumerate(levels):
        ids = lv["topics"]
        counts.append(len(ids))
        _need(len(ids) <= MAX_CARDS and len(set(ids)) == len(ids), "city %d deals %s" % (i, ids))
        _need((TUTORIAL_TOPIC in ids) == (i == 0), "city %d deals the first fitting: %s" % (i, ids))
        open_here = {t for t, f in topics.items() if t != TUTORIAL_TOPIC and f["vip"] != 1 and rows[f["group_level_id"]] <= i}
        every_open = open_here <= set(ids)
        key = frozenset(ids)
        if key in dealt:
            j, other_every_open = dealt[key]
            _need(every_open and other_every_open, "cities %d and %d deal the same topics %s" % (j, i, sorted(ids)))
        dealt[key] = (i, every_open)
    counts.sort()
    median = (counts[(len(counts) - 1) // 2] + counts[len(counts) // 2]) / 2.0
    _need(median >= MIN_MEDIAN_CARDS, "cities deal %.1f topics on the median, need %d" % (median, MIN_MEDIAN_CARDS))


def check_city_icons(levels, icons, kinds):
    """Every city shows the landmark the icon table gives it, never a picked one."""
    for i, lv in enumerate(levels):
        kind = icons.get(lv["name"])
        _need(kind in kinds, "city %d (%s) has no icon in the table" % (i, lv["name"]))
        _need(lv["avatar"].startswith("city/city_%s_" % kind), "city %d (%s) shows %s, the table says %s"
              % (i, lv["name"], lv["avatar"], kind))
