"""Packed feature data under Assets/Resources_moved/, from assets/data/.

Checks every file it writes against the shape the game reads and fails the build when a
picture that the data names has not been made (ui_art runs before this step).
"""
import os

from packed_io import check_ry_language, fail, load_json, resources, ry_language, write_json

MISSION_TYPES = ["WIN_XXX_MATCHES", "WIN_XXX_MATCHES_IN_A_ROW", "COMPLETE_XXX_MATCHES",
                 "EARN_XXX_SOFT_CURRENCY", "COLLECT_XXX_POINTS", "BUY_XXX_ITEM_AD",
                 "BUY_XXX_ITEM_SOFT_CURRENCY", "BUY_XXX_ITEM_HARD_CURRENCY", "TAKE_XXX_PHOTO",
                 "SHARE_XXX_TIME", "SECERT_GIFT"]
SPLASH_REGIONS = ("India", "Indonesia")


def build(src_dir, out_dir, ctx):
    data = os.path.join(src_dir, "data")
    _names(load_json(os.path.join(data, "names.json")), out_dir)
    _voting_road(load_json(os.path.join(data, "RewardVotingRoad.json")), out_dir)
    _missions(load_json(os.path.join(data, "missions.json")), out_dir)
    _spin(load_json(os.path.join(data, "DailySpinRewardData.json")), out_dir)
    _shop(load_json(os.path.join(data, "shop.json")), out_dir)
    _moregame(load_json(os.path.join(data, "moregamedb.json")), out_dir)
    _splash(load_json(os.path.join(data, "loading_splash.json")), out_dir)


def _need_file(out_dir, address, what):
    if not os.path.isfile(os.path.join(out_dir, address)):
        fail(f"{what} names {address}, which the pack does not hold")


def _names(names, out_dir):
    for key in ("boys", "girls", "last"):
        lst = names.get(key)
        if not lst or not all(isinstance(n, str) and n.strip() for n in lst):
            fail(f"names.json: '{key}' must be a non-empty list of names")
    write_json(resources(out_dir, "Voting", "names.json"),
               {k: names[k] for k in ("boys", "girls", "last")})


def _voting_road(road, out_dir):
    points = road.get("voting_reward_road", [])
    if len(points) != 10:
        fail("RewardVotingRoad.json: the road has ten points")
    for i, p in enumerate(points):
        if p.get("level") != i + 1 or not isinstance(p.get("currency_type"), int) \
                or not isinstance(p.get("reward"), int) or p["reward"] <= 0:
            fail(f"RewardVotingRoad.json: point {i} needs level {i + 1}, currency_type and a reward")
    write_json(resources(out_dir, "Voting", "RewardVotingRoad.json"), road)


def _missions(src, out_dir):
    titles = src["titles"]
    days = []
    seen_days = set()
    for d in src["days"]:
        day = d["day"]
        seen_days.add(day)
        if str(int(d["rewardValue"])) != d["rewardValue"]:
            fail(f"missions day {day}: the gift amount must be decimal text")
        missions = []
        types = set()
        for mtype, require, reward, rtype, ads in d["missions"]:
            if mtype not in MISSION_TYPES[:-1]:
                fail(f"missions day {day}: unknown mission type {mtype}")
            if mtype in types:
                fail(f"missions day {day}: {mtype} twice (progress is stored per type)")
            types.add(mtype)
            if require <= 0 or reward <= 0 or ads <= 0 or rtype not in ("SOFT", "HARD"):
                fail(f"missions day {day}: {mtype} needs positive numbers and SOFT or HARD")
            forms = titles[mtype]
            form = forms["one"] if require == 1 and "one" in forms else forms["many"]
            title = {lang: text.replace("XXX", str(require)) for lang, text in form.items()}
            check_ry_language(title, f"mission {mtype} title")
            missions.append({"rewardValue": reward, "typeMission": 0, "rewardType": rtype,
                             "require": require, "title": ry_language(title),
                             "missionType": mtype, "numberOfAds": ads, "missionCardStatus": 0})
        if len(missions) < 2:
            fail(f"missions day {day}: a day needs at least two missions")
        days.append({"day": day, "progress": 0, "require": len(missions),
                     "rewardValue": d["rewardValue"], "rewardType": d["rewardType"],
                     "missions": missions, "missionCardStatus": 0})
    if seen_days != set(range(1, 8)):
        fail("missions: one record for each day 1 to 7")
    write_json(resources(out_dir, "DM", "listMissionByDay.json"),
               {"listMissionByDay": days, "typeOfMissions": MISSION_TYPES})


def _spin(spin, out_dir):
    segs = spin.get("dailySpinRewardData", [])
    if len(segs) != 8:
        fail("DailySpinRewardData.json: the wheel has 8 segments")
    if sum(s["ratio"] for s in segs) <= 0:
        fail("DailySpinRewardData.json: the weights add up to nothing")
    for i, s in enumerate(segs):
        if s.get("reward_type") not in ("SOFT", "HARD") or s.get("value", 0) <= 0 or s.get("ratio", -1) < 0:
            fail(f"DailySpinRewardData.json: segment {i} is incomplete")
    write_json(resources(out_dir, "DS", "DailySpinRewardData.json"), spin)


def _shop(shop, out_dir):
    for key in ("starter_pack", "free_data", "soft_data", "hard_data", "premium_package"):
        if key not in shop:
            fail(f"shop.json: '{key}' is missing")
    if not 1 <= len(shop["free_data"]) <= 2:
        fail("shop.json: the shop shows one or two free offers")
    ids = [p["product_id"] for p in shop["soft_data"] + shop["hard_data"]]
    if len(set(ids)) != len(ids) or not all(ids):
        fail("shop.json: product ids must be unique and non-empty")
    for p in shop["premium_package"][:1]:
        if p.get("daily_soft_reward", 0) <= 0 or p.get("daily_hard_reward", 0) <= 0:
            fail("shop.json: the first premium package holds the daily bonus")
    write_json(resources(out_dir, "Shop", "shop.json"), shop)


def _moregame(db, out_dir):
    games = db.get("list_game", [])
    if not games:
        fail("moregamedb.json: no games")
    for g in games:
        check_ry_language(g.get("description"), f"moregame {g.get('name')} description")
        _need_file(out_dir, f"Assets/Resources_moved/{g['icon']}.png", "moregamedb.json")
        _need_file(out_dir, f"Assets/Resources_moved/{g['banner']}.png", "moregamedb.json")
        if not g.get("package_name") and not g.get("one_link_android"):
            fail(f"moregame {g['name']}: no store page to open")
        g["description"] = ry_language(g["description"])
    write_json(resources(out_dir, "moregame", "moregamedb.json"), db)


def _splash(src, out_dir):
    for region in SPLASH_REGIONS:
        desc = src["regions"][region]
        _splash_files(desc, out_dir, f"splash {region}")
        write_json(resources(out_dir, "Loading", "LoadingSplashData", region + ".asset"), desc)
    _splash_files(src["global"], out_dir, "global splash")
    write_json(resources(out_dir, "Loading", "LoadingSplashDetect.example.json"),
               src["example_detect_table"])


def _splash_files(desc, out_dir, what):
    model = desc["model"]
    png = f"Assets/Resources_moved/Loading/Model/{model}.png"
    bg = f"Assets/Resources_moved/Loading/Background/{desc['background']}.png"
    _need_file(out_dir, png, what)
    _need_file(out_dir, bg, what)
    # The model asset: one picture standing on its bottom edge; the loading screen's
    # builder for this address makes an Image of it.
    size = _png_size(os.path.join(out_dir, png))
    write_json(resources(out_dir, "Loading", "Model", model + ".prefab"),
               {"type": "Image", "sprite": png, "size": list(size), "pivot": [0.5, 0.0]})


def _png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
