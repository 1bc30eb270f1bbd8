"""UI pictures: icons and vehicles from assets/ui/*.svg, panels, buttons, bars and the
spin wheel drawn in code (ui_shapes), avatars (ui_avatars), the world map (ui_map), splashes,
clouds, shop packs and cross-promotion art (ui_scenes). Everything is rasterized by
rsvg-convert in parallel. The list of addresses goes to Assets/Resources_moved/Sprites/index.json.
"""
import os

import ui_avatars
import ui_city
import ui_map
import ui_profile
import ui_scenes
import ui_shapes as sh
import ui_tutorial
from packed_io import fail, load_json, write_json
from ui_lib import P, Raster, fill_template, load_template, variant

SPR = "Assets/Resources_moved/Sprites/"

# Icons: name -> list of (output name, main colour or None for the drawing's own colours).
ICON_VARIANTS = {
    "cash": [("cash", None)], "gem": [("gem", None)], "crown": [("crown", None)],
    "lock": [("lock", None)], "tick": [("tick", None)], "tick_empty": [("tick_empty", None)], "red_dot": [("red_dot", None)],
    "plus": [("plus", None)], "trophy": [("trophy", None)], "coins": [("coins", None)],
    "x2": [("x2", None)], "vip": [("vip", None)], "ornament": [("ornament", None)],
    "heart": [("heart", P["rose"]), ("heart_pink", P["pink"]), ("heart_gold", P["gold"]), ("heart_white", "#fff4f7")],
    "like": [("like", P["green"])], "dislike": [("dislike", P["grey"])],
    "star": [("star", P["gold"]), ("star_empty", "#e4dde2"), ("star_pink", P["pink"])],
    "cross": [("cross", P["rose"])],
    "settings": [("settings", P["pink"])], "shop": [("shop", P["rose"])], "mission": [("mission", P["pink"])],
    "spin": [("spin", None)], "vote": [("vote", P["pink"])], "profile": [("profile", P["pink"])],
    "home": [("home", P["rose"])], "moregames": [("moregames", P["pink"])], "play": [("play", P["green"])],
    "video": [("video", P["rose"]), ("video_green", P["green"])], "music": [("music", P["rose"])],
    "sound": [("sound", P["rose"])], "vibration": [("vibration", P["rose"])], "language": [("language", P["teal"])],
    "photo": [("photo", P["rose"])], "share": [("share", P["teal"])], "timer": [("timer", P["rose"])],
    "info": [("info", P["teal"])], "question": [("question", P["lavender"])],
    "gift": [("gift_pink", P["pink"]), ("gift_gold", P["gold"]), ("gift_blue", "#8fc9e8"), ("gift_lavender", P["lavender"])],
    "arrow_down": [("arrow_down", P["rose"])], "arrow_left": [("arrow_left", P["rose"])],
    "flag": [("flag", P["rose"])], "stamp_passed": [("stamp_passed", P["rose"])], "pin": [("pin", P["rose"]), ("pin_grey", P["grey"])],
    "bow": [("bow", P["pink"]), ("bow_gold", P["gold"])], "camera_shutter": [("camera_shutter", P["rose"])],
    "hanger": [("hanger", P["pink"])], "lipstick": [("lipstick", P["rose"])],
    "feedback": [("feedback", P["pink"])], "developer": [("developer", P["grey"])],
}
GIFT_RIBBON = {"gift_pink": P["gold_light"], "gift_gold": P["rose"], "gift_blue": "#ffffff", "gift_lavender": P["gold_light"]}
# Mission icons by mission type, drawn from the icons above.
MISSION_ICONS = {
    "WIN_XXX_MATCHES": "trophy", "WIN_XXX_MATCHES_IN_A_ROW": "crown", "COMPLETE_XXX_MATCHES": "flag",
    "EARN_XXX_SOFT_CURRENCY": "coins", "COLLECT_XXX_POINTS": "star", "BUY_XXX_ITEM_AD": "video",
    "BUY_XXX_ITEM_SOFT_CURRENCY": "shop", "BUY_XXX_ITEM_HARD_CURRENCY": "gem", "TAKE_XXX_PHOTO": "photo",
    "SHARE_XXX_TIME": "share", "SECERT_GIFT": "gift_gold",
}
ICON_SIZE = 128


def build(src_dir, out_dir, ctx):
    r = Raster(out_dir)
    icons = {}  # output name -> svg text (for embedding in buttons and packs)
    for src, variants in ICON_VARIANTS.items():
        tmpl = load_template(src_dir, f"icons/{src}.svg")
        for name, main in variants:
            values = variant(main) if main else {}
            values["ribbon"] = GIFT_RIBBON.get(name, "#ffffff")
            svg = fill_template(tmpl, values, f"icons/{src}.svg")
            icons[name] = svg
            w, h = (160, 80) if name in ("vip", "ornament") else (ICON_SIZE, ICON_SIZE)
            r.add(SPR + f"Icons/{name}.png", svg, w, h)
    for mtype, icon in MISSION_ICONS.items():
        r.add(SPR + f"Missions/mission_{mtype.lower()}.png", icons[icon], ICON_SIZE, ICON_SIZE)
    r.add(SPR + "Gift/gift_big.png", icons["gift_gold"], 320, 320)
    r.add(SPR + "Gift/gift_secret.png", icons["gift_pink"], 256, 256)
    _panels(r)
    _game(r)
    ui_tutorial.build(r)
    _buttons(r, icons)
    _bars_and_particles(r)
    _spin(r)
    _voting(r)
    _avatars(r, src_dir)
    _vehicles_and_clouds(r, src_dir)
    _splashes(r)
    _shop(r, icons)
    _moregame(r)
    ui_city.build(r)
    ui_profile.build(r)
    jobs, manifest = ui_map.map_jobs(out_dir)
    for rel, svg, w, h in jobs:
        r.add(rel, svg, w, h)
    rendered = r.run()
    for rel in r.made:
        path = os.path.join(out_dir, rel)
        with open(path, "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                fail(f"{rel} is not a PNG")
    for n in range(1, 31):
        if SPR + f"Avatars/avatar_{n}.png" not in r.made:
            fail(f"avatar_{n} was not drawn")
    write_json(os.path.join(out_dir, "Assets", "Resources_moved", "Map", "map.json"), manifest)
    write_json(os.path.join(out_dir, SPR, "index.json"), {"sprites": sorted(set(r.made))})
    ctx["ui_pictures"] = sorted(set(r.made))
    print(f"pack: ui_art rasterized {rendered} of {len(r.made)} pictures; map cities from {manifest['cities_from']}")


def _panels(r):
    for name, (w, h, title) in {"panel_large": (680, 1000, True), "panel_medium": (640, 760, True),
                                "panel_small": (600, 460, True), "panel_plain": (600, 460, False),
                                "panel_wide": (700, 560, True)}.items():
        r.add(SPR + f"Panels/{name}.png", *sh.panel(w, h, title))
    for name, col in (("ribbon_pink", P["pink"]), ("ribbon_gold", P["gold"]), ("ribbon_rose", P["rose"]),
                      ("ribbon_green", P["green"])):
        r.add(SPR + f"Ribbons/{name}.png", *sh.ribbon(560, 130, col))
        r.add(SPR + f"Ribbons/{name}_small.png", *sh.ribbon(360, 90, col))
    r.add(SPR + "Panels/card.png", *sh.card(600, 160))
    r.add(SPR + "Panels/card_gold.png", *sh.card(600, 180, "#fff6dc", P["gold"], P["gold"]))
    r.add(SPR + "Panels/card_shop.png", *sh.card(220, 290, "#ffffff", P["blush"], P["blush"]))
    r.add(SPR + "Panels/card_free.png", *sh.card(330, 310, "#fffaf2", P["gold"], P["gold"]))
    r.add(SPR + "Panels/card_avatar.png", *sh.card(150, 150, "#ffffff", P["blush"]))
    r.add(SPR + "Panels/tooltip.png", *sh.tooltip(380, 150))
    r.add(SPR + "Panels/speech_bubble.png", *sh.tooltip(540, 280, "#ffffff"))
    r.add(SPR + "Panels/header_bar.png", *sh.header_bar(750, 150))
    r.add(SPR + "Panels/bottom_bar.png", *sh.bottom_bar(750, 170))
    r.add(SPR + "Panels/slot.png", *sh.slot(150))
    r.add(SPR + "Panels/slot_selected.png", *sh.slot(150, True))
    r.add(SPR + "Panels/tab.png", *sh.tab(150, 96, False))
    r.add(SPR + "Panels/tab_active.png", *sh.tab(150, 96, True))
    r.add(SPR + "Panels/price_label.png", *sh.pill(220, 64, P["ivory"]))
    r.add(SPR + "Panels/currency_box.png", *sh.pill(230, 70, "#fff4f7"))
    r.add(SPR + "Panels/name_box.png", *sh.pill(320, 72, P["pink"]))
    r.add(SPR + "Panels/score_box.png", *sh.pill(220, 84, P["gold"]))
    r.add(SPR + "Panels/input_field.png", *sh.card(480, 90, "#ffffff", P["blush"]))
    r.add(SPR + "Panels/result_pill.png", *sh.pill(420, 100, "#fff4f7"))
    r.add(SPR + "Panels/pixel_white.png", *sh.pixel())


def _game(r):
    """The dress-up screen: the bars' panels, the dress bar's side tabs, the price to pay on a
    worn thumbnail and the model's shadow."""
    r.add(SPR + "Panels/bar_dress.png", *sh.panel(352, 1074, title=False))
    r.add(SPR + "Panels/bar_makeup.png", *sh.panel(750, 400, title=False))
    r.add(SPR + "Panels/tab_side.png", *sh.side_tab(90, 96, False))
    r.add(SPR + "Panels/tab_side_active.png", *sh.side_tab(124, 96, True))
    r.add(SPR + "Panels/price_label_buy.png", *sh.pill(220, 64, P["pink"]))
    r.add(SPR + "Game/model_shadow.png", *sh.model_shadow(260, 56))


def _buttons(r, icons):
    colours = {"green": P["green"], "pink": P["pink"], "gold": P["gold"], "grey": P["grey"], "rose": P["rose"],
               "teal": P["teal"]}
    for name, col in colours.items():
        r.add(SPR + f"Buttons/btn_{name}.png", *sh.button(320, 116, col))
        r.add(SPR + f"Buttons/btn_{name}_small.png", *sh.button(220, 90, col))
        r.add(SPR + f"Buttons/btn_{name}_square.png", *sh.button(130, 130, col, "square"))
        r.add(SPR + f"Buttons/btn_round_{name}.png", *sh.round_button(130, col))
    r.add(SPR + "Buttons/btn_close.png", *sh.close_button(96))
    from ui_scenes import _inner
    for name, col, icon in (("btn_back", P["pink"], "arrow_left"), ("btn_settings", P["pink"], "settings"),
                            ("btn_shop", P["gold"], "shop"), ("btn_play", P["green"], "play"),
                            ("btn_video", P["green"], "video"), ("btn_photo", P["pink"], "photo"),
                            ("btn_share", P["teal"], "share"), ("btn_home", P["pink"], "home"),
                            ("btn_missions", P["pink"], "mission"), ("btn_spin", P["gold"], "spin"),
                            ("btn_vote", P["rose"], "vote"), ("btn_moregames", P["lavender"], "moregames"),
                            ("btn_profile", P["pink"], "profile"), ("btn_like", P["green"], "heart_white"),
                            ("btn_preview", P["teal"], "camera_shutter"), ("btn_dress", P["pink"], "hanger"),
                            ("btn_makeup", P["rose"], "lipstick"), ("btn_plus", P["green"], "plus")):
        r.add(SPR + f"Buttons/{name}.png", *sh.round_button(130, col, _inner(icons[icon])))
    dislike = ('<path d="M64 112 C24 86 10 62 18 42 C26 22 50 20 64 40 C78 20 102 22 110 42 C118 62 104 86 64 112 Z" fill="#ffffff"/>'
               '<path d="M64 40 L54 60 L74 74 L60 104" fill="none" stroke="#9a9196" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')
    r.add(SPR + "Buttons/btn_dislike.png", *sh.round_button(130, P["grey"], dislike))
    r.add(SPR + "Buttons/btn_arrow_next.png", *sh.round_button(96, P["pink"], '<g transform="rotate(180 64 64)">' + _inner(icons["arrow_left"]) + "</g>"))
    r.add(SPR + "Buttons/btn_arrow_prev.png", *sh.round_button(96, P["pink"], _inner(icons["arrow_left"])))
    r.add(SPR + "Buttons/toggle_on.png", *sh.toggle(140, 72, True))
    r.add(SPR + "Buttons/toggle_off.png", *sh.toggle(140, 72, False))
    r.add(SPR + "Buttons/checkbox_on.png", *sh.checkbox(72, True))
    r.add(SPR + "Buttons/checkbox_off.png", *sh.checkbox(72, False))
    # The settings popup and the developer panel.
    r.add(SPR + "Buttons/switch_track.png", *sh.switch_track(200, 68))
    r.add(SPR + "Buttons/switch_knob.png", *sh.switch_knob(104, 56))
    for name in ("teal", "pink", "rose"):
        r.add(SPR + f"Buttons/btn_{name}_wide.png", *sh.button(460, 104, colours[name]))
    r.add(SPR + "Buttons/btn_developer.png", *sh.round_button(96, P["grey"], _inner(icons["developer"])))
    r.add(SPR + "Panels/panel_settings.png", *sh.panel(680, 880, True))
    r.add(SPR + "Panels/card_row.png", *sh.card(580, 108))
    r.add(SPR + "Panels/toast.png", *sh.pill(660, 100, P["ivory"]))


def _bars_and_particles(r):
    r.add(SPR + "Progress/bar_frame.png", *sh.bar_frame(520, 48))
    for name, col in (("pink", P["pink"]), ("green", P["green"]), ("gold", P["gold"])):
        r.add(SPR + f"Progress/bar_fill_{name}.png", *sh.bar_fill(520, 48, col))
    r.add(SPR + "Progress/loading_bar_frame.png", *sh.bar_frame(620, 56))
    r.add(SPR + "Progress/loading_bar_fill.png", *sh.bar_fill(620, 56, P["rose"]))
    r.add(SPR + "Progress/mission_bar_frame.png", *sh.bar_frame(260, 36))
    r.add(SPR + "Progress/mission_bar_fill.png", *sh.bar_fill(260, 36, P["green"]))
    r.add(SPR + "Progress/bar_glow.png", *sh.glow(64))
    r.add(SPR + "Particles/glow_white.png", *sh.glow(256))
    r.add(SPR + "Particles/glow_gold.png", *sh.glow(256, P["gold_light"]))
    r.add(SPR + "Particles/glow_pink.png", *sh.glow(256, P["blush"]))
    r.add(SPR + "Particles/light_rays.png", *sh.light_rays(512, P["gold_light"]))
    r.add(SPR + "Particles/sparkle_white.png", *sh.sparkle(64, "#ffffff"))
    r.add(SPR + "Particles/sparkle_gold.png", *sh.sparkle(64, P["gold"]))
    r.add(SPR + "Particles/sparkle_pink.png", *sh.sparkle(64, P["pink"]))
    for i, col in enumerate((P["pink"], P["gold"], P["mint"], P["lavender"], P["sky"], P["rose"])):
        r.add(SPR + f"Particles/confetti_{i + 1}.png", *sh.confetti(24, 16 if i % 3 == 0 else 24, col, i % 3))


def _spin(r):
    r.add(SPR + "Spin/wheel.png", *sh.wheel(640, 8, P["rose"], "#fff3e0"))
    # Wheels for remote data of fewer segments (wheel.png holds eight).
    for n in range(1, 8):
        r.add(SPR + f"Spin/wheel_{n}.png", *sh.wheel(640, n, P["rose"], "#fff3e0"))
    r.add(SPR + "Decor/flowers_top.png", *sh.flower_spray(230, 190))
    r.add(SPR + "Decor/flowers_bottom.png", *sh.flower_spray(230, 190, True))
    r.add(SPR + "Spin/wheel_hub.png", *sh.wheel_hub(170))
    r.add(SPR + "Spin/wheel_pointer.png", *sh.wheel_pointer(110, 150))


def _voting(r):
    r.add(SPR + "Voting/road_point.png", *sh.road_point(90, False))
    r.add(SPR + "Voting/road_point_done.png", *sh.road_point(90, True))
    r.add(SPR + "Voting/road_line.png", *sh.pill(120, 20, P["blush"]))
    r.add(SPR + "Voting/road_line_done.png", *sh.pill(120, 20, P["rose"]))


def _avatars(r, src_dir):
    table = load_json(os.path.join(src_dir, "ui", "avatars.json"))["avatars"]
    if len(table) != 30:
        from packed_io import fail
        fail("ui/avatars.json must describe 30 avatars")
    for number, svg in ui_avatars.build_avatars(table):
        r.add(SPR + f"Avatars/avatar_{number}.png", svg, 256, 256)


def _vehicles_and_clouds(r, src_dir):
    for name in ("airplane", "car", "helicopter", "helicopter_rotor", "ship"):
        r.add(SPR + f"Vehicles/{name}.png", load_template(src_dir, f"vehicles/{name}.svg"), 200, 200)
    # the helicopter with its rotor drawn on, for screens that do not spin a separate rotor
    from ui_scenes import _inner
    body = _inner(load_template(src_dir, "vehicles/helicopter.svg"))
    rotor = _inner(load_template(src_dir, "vehicles/helicopter_rotor.svg"))
    both = ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">' + body
            + '<g transform="translate(100 82) scale(0.9) translate(-100 -100)" opacity="0.9">' + rotor + "</g></svg>")
    r.add(SPR + "Vehicles/helicopter_full.png", both, 200, 200)
    tmpl = load_template(src_dir, "clouds/cloud.svg")
    for i, shadow in enumerate(("#f3dbe3", "#e9dcf2", "#f6e3d6", "#e4eef6"), start=1):
        r.add(SPR + f"Clouds/cloud_{i}.png", ui_scenes.cloud(tmpl, i, shadow), 800, 480)


def _splashes(r):
    for kind, model, bg in (("global", "model_global", "bg_global"), ("india", "model_india", "bg_india"),
                            ("indonesia", "model_indonesia", "bg_indonesia")):
        r.add(f"Assets/Resources_moved/Loading/Model/{model}.png", *ui_scenes.bride(kind))
        svg, w, h = ui_scenes.splash_background(kind)
        r.add(f"Assets/Resources_moved/Loading/Background/{bg}.png", svg, w, h)
    r.add("Assets/Resources_moved/Loading/logo.png", *ui_scenes.logo())
    r.add("Assets/Resources_moved/Photo/watermark.png", *ui_scenes.watermark())


def _shop(r, icons):
    from ui_scenes import _inner
    for level in range(1, 7):
        r.add(SPR + f"Shop/cash_pack_{level}.png", *ui_scenes.shop_pack("cash", level, _inner(icons["cash"]), _inner(icons["gem"])))
        r.add(SPR + f"Shop/gem_pack_{level}.png", *ui_scenes.shop_pack("gem", level, _inner(icons["cash"]), _inner(icons["gem"])))
    r.add(SPR + "Shop/free_cash.png", *ui_scenes.shop_pack("cash", 2, _inner(icons["cash"]), _inner(icons["gem"])))
    r.add(SPR + "Shop/free_gem.png", *ui_scenes.shop_pack("gem", 2, _inner(icons["cash"]), _inner(icons["gem"])))
    r.add(SPR + "Shop/premium_pack.png", *ui_scenes.shop_pack("gem", 6, _inner(icons["cash"]), _inner(icons["gem"])))


def _moregame(r):
    for key in ui_scenes.PROMO:
        r.add(f"Assets/Resources_moved/moregame/icons/icon_{key}.png", *ui_scenes.promo_icon(key))
        r.add(f"Assets/Resources_moved/moregame/banners/banner_{key}.png", *ui_scenes.promo_banner(key))
