"""Localization tables: assets/texts/<Table>.json -> Assets/Resources_moved/Localization/.

Each table is {"key": {"en": ..., "vi": ..., "zh": ..., "pt": ..., "fr": ..., "es": ...}}.
Files starting with "_" are not tables (_locales.json lists the locales).
"""
import os
import re

from packed_io import LANGS, fail, load_json, resources, write_json

# Placeholders the game replaces; a translation must keep the ones its English text has.
PLACEHOLDERS = ("XXX", "YYY")
# Tables and keys the game code reads by name; every one must exist.
REQUIRED = {
    "LocalVariable": ["txt_item_cost", "txt_watch_video_change_topic", "txt_finish_purchase_shop",
                      "txt_text_share", "txt_play", "txt_try_again", "txt_play_again", "txt_time_offline"],
    "Game": ["txt_endgame_result", "txt_you_won", "txt_failed", "txt_you_lose", "txt_rewardx2",
             "txt_level_require_x"],
    "Battle": ["txt_reach_xxx_unlock_topic"],
    "Setting": ["txt_more"],
    "UserProfile": ["txt_new_avatar_unlock_at_level"],
}


def build(src_dir, out_dir, ctx):
    src = os.path.join(src_dir, "texts")
    dst = resources(out_dir, "Localization")
    tables = {}
    for name in sorted(os.listdir(src)):
        if not name.endswith(".json") or name.startswith("_"):
            continue
        table = name[:-5]
        data = load_json(os.path.join(src, name))
        for key, entry in data.items():
            where = f"texts/{name} key {key}"
            if not re.fullmatch(r"[a-z0-9_]+", key):
                fail(f"{where}: bad key name")
            if not isinstance(entry, dict) or set(entry) != set(LANGS):
                fail(f"{where}: needs exactly the languages {', '.join(LANGS)}")
            for lang in LANGS:
                text = entry[lang]
                if not isinstance(text, str) or not text.strip():
                    fail(f"{where}: empty '{lang}' text")
                for ph in PLACEHOLDERS:
                    if text.count(ph) != entry["en"].count(ph):
                        fail(f"{where}: '{lang}' text must hold {ph} as often as the English one")
        tables[table] = data
        write_json(os.path.join(dst, name), {k: {l: v[l] for l in LANGS} for k, v in data.items()})
    for table, keys in REQUIRED.items():
        for key in keys:
            if key not in tables.get(table, {}):
                fail(f"localization table {table} lacks key {key}")
    locales = load_json(os.path.join(src, "_locales.json"))["locales"]
    codes = [l["code"] for l in locales]
    if sorted(codes) != sorted(LANGS):
        fail("texts/_locales.json must list one locale per language")
    for l in locales:
        if l["code"] not in l["name"].split(" ")[-1]:
            fail(f"locale {l['name']}: the last word must hold the code")
    write_json(os.path.join(dst, "locales.json"), {"locales": locales, "tables": sorted(tables)})
    ctx["localization_tables"] = sorted(tables)
