"""Small shared helpers of the pack steps: JSON in and out, loud failures."""
import json
import os

LANGS = ("en", "vi", "zh", "pt", "fr", "es")


class PackError(Exception):
    pass


def fail(msg):
    raise PackError("pack: " + msg)


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        fail(f"cannot read {path}: {e}")


def write_json(path, data, indent=2):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, ensure_ascii=False, indent=indent) + "\n"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def check_ry_language(obj, where):
    """A six-language text: every language present and non-empty."""
    if not isinstance(obj, dict):
        fail(f"{where}: not a six-language object")
    for lang in LANGS:
        if not isinstance(obj.get(lang), str) or not obj[lang].strip():
            fail(f"{where}: missing or empty '{lang}' text")


def ry_language(obj):
    """Key order of the content files' localized texts."""
    return {k: obj[k] for k in ("zh", "pt", "fr", "es", "vi", "en")}


def resources(out_dir, *parts):
    return os.path.join(out_dir, "Assets", "Resources_moved", *parts)
