"""Sound effects and music: synthesized from assets/audio/*.json, encoded with lame.

Effects: Assets/Resources_moved/Audio/SFX/<name>.mp3 (mono, 64 kbps).
Music:   Assets/Resources_moved/Audio/BGM/<name>.mp3 (joint stereo, 80 kbps).
Each sound renders in its own process; a render is skipped when its MP3 is newer than
the sources (the sound's description and the synthesizer files).
"""
import concurrent.futures as cf
import json
import os
import subprocess
import sys
import tempfile

from packed_io import fail, load_json, resources, write_json

# Every effect the game names through its str_sfx_ settings.
REQUIRED_SFX = [
    "button_tap", "popup_open", "reach_new_city", "car_start", "airplane_start", "ship_start",
    "helicopter_start", "cloud_close", "cloud_open", "model_appear", "item_click",
    "item_buy_complete", "popup_info", "score_running", "money_fly", "start_show_off", "take_photo",
    "popup_failed", "popup_congratulation", "firework_loop", "open_makeup_mode", "open_dressup_mode",
    "stamp", "random_topic_start", "random_topic_done", "find_opponent_start", "find_opponent_done",
    "bullet_fly"]
REQUIRED_BGM = ["loading", "map", "game", "voting", "transition_start_1", "transition_start_2"]
CODE = ["audio_synth.py", "audio_instruments.py", "audio_sfx.py", "audio_music.py", "audio.py"]


def _render(kind, name, spec, out_path):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import audio_synth as syn
    if kind == "sfx":
        import audio_sfx
        rng = syn.rng_for(name)
        sig = audio_sfx.RECIPES[name](rng)
        sig = syn.normalize(sig, spec.get("peak", 0.75))
        if not spec.get("loop"):
            sig = syn.fade(_trim_tail(sig), 0.001, 0.03)
        left, right = sig, None
        lame = ["-m", "m", "-b", "64"]
    else:
        import audio_music
        left, right = audio_music.render(spec, name)
        lame = ["-m", "j", "-b", "80"]
    peak = max(abs(v) for v in (left + (right or [])))
    rms = (sum(v * v for v in left) / len(left)) ** 0.5
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        syn.write_wav(wav, left, right)
        tmp_mp3 = out_path + ".part"
        subprocess.run(["lame", "--quiet", "--noreplaygain", *lame, wav, tmp_mp3], check=True)
        os.replace(tmp_mp3, out_path)
    return name, len(left) / syn.SR, peak, rms


def _trim_tail(sig, floor=0.0015):
    end = len(sig)
    while end > 1 and abs(sig[end - 1]) < floor:
        end -= 1
    return sig[:max(end, 1)]


def build(src_dir, out_dir, ctx):
    here = os.path.dirname(os.path.abspath(__file__))
    sfx = {k: v for k, v in load_json(os.path.join(src_dir, "audio", "sfx.json")).items() if not k.startswith("_")}
    bgm = {k: v for k, v in load_json(os.path.join(src_dir, "audio", "music.json")).items() if not k.startswith("_")}
    for name in REQUIRED_SFX:
        if name not in sfx:
            fail(f"audio/sfx.json lacks the effect {name}")
    for name in REQUIRED_BGM:
        if name not in bgm:
            fail(f"audio/music.json lacks the music {name}")
    code_time = max(os.path.getmtime(os.path.join(here, f)) for f in CODE)
    jobs = []
    for kind, table, folder in (("bgm", bgm, "BGM"), ("sfx", sfx, "SFX")):
        src_time = max(code_time, os.path.getmtime(os.path.join(src_dir, "audio", "music.json" if kind == "bgm" else "sfx.json")))
        dst = resources(out_dir, "Audio", folder)
        os.makedirs(dst, exist_ok=True)
        for name, spec in table.items():
            path = os.path.join(dst, name + ".mp3")
            if os.path.exists(path) and os.path.getmtime(path) >= src_time:
                continue
            jobs.append((kind, name, spec, path))
    stats = {}
    if jobs:
        # music first: the longest renders start earliest
        with cf.ProcessPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
            futs = [pool.submit(_render, *j) for j in jobs]
            for f in futs:
                name, secs, peak, rms = f.result()
                stats[name] = (secs, peak, rms)
    for name, (secs, peak, rms) in stats.items():
        if peak >= 0.99:
            fail(f"sound {name} clips (peak {peak:.2f})")
        if rms < 0.005:
            fail(f"sound {name} is nearly silent (rms {rms:.4f})")
    for kind, table, folder in (("bgm", bgm, "BGM"), ("sfx", sfx, "SFX")):
        for name in table:
            path = resources(out_dir, "Audio", folder, name + ".mp3")
            with open(path, "rb") as f:
                head = f.read(4)
            if not (head[:3] == b"ID3" or (head[0] == 0xFF and head[1] & 0xE0 == 0xE0)):
                fail(f"{path} is not an MP3")
    ctx["audio_stats"] = stats
