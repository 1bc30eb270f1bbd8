"""Fonts: DejaVu Sans is packed; the Chinese fallback is Debian's Noto Sans CJK collection,
named by a manifest (the collection is ~20 MB, a third of the whole pack budget)."""
import os
import shutil

from packed_io import fail, resources, write_json

DEJAVU_DIR = "/usr/share/fonts/truetype/dejavu"
NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
NOTO_CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
NOTO_SC_FACE = 2  # faces of the collection: JP, KR, SC, TC, HK


def build(src_dir, out_dir, ctx):
    dst = resources(out_dir, "Fonts")
    os.makedirs(dst, exist_ok=True)
    for name in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
        path = os.path.join(DEJAVU_DIR, name)
        if not os.path.exists(path):
            fail(f"{path} is missing: install fonts-dejavu-core")
        target = os.path.join(dst, name)
        if not os.path.exists(target) or os.path.getsize(target) != os.path.getsize(path):
            shutil.copyfile(path, target)
    if not os.path.exists(NOTO_CJK):
        fail(f"{NOTO_CJK} is missing: install fonts-noto-cjk")
    write_json(os.path.join(dst, "fonts.json"), {
        "Fonts/DejaVuSans": {"file": "Assets/Resources_moved/Fonts/DejaVuSans.ttf", "face": 0},
        "Fonts/DejaVuSans-Bold": {"file": "Assets/Resources_moved/Fonts/DejaVuSans-Bold.ttf", "face": 0},
        "Fonts/NotoSansSC": {"system_file": NOTO_CJK, "face": NOTO_SC_FACE,
                             "family": "Noto Sans CJK SC", "package": "fonts-noto-cjk"},
        "Fonts/NotoSansSC-Bold": {"system_file": NOTO_CJK_BOLD, "face": NOTO_SC_FACE,
                                  "family": "Noto Sans CJK SC", "package": "fonts-noto-cjk"},
    })
