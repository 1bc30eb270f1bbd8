#!/usr/bin/env python3
"""Builds the asset pack: assets/ sources -> <out>/Assets/...

Each step is a module beside this file with build(src_dir, out_dir, ctx); steps run in
the order below. Output is deterministic: the same sources give the same bytes.
"""
import argparse
import importlib
import os
import sys
import time

STEPS = ["content", "art", "ui_art", "packed", "texts", "audio", "fonts", "contact_sheet"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True, help="the assets/ source folder")
    ap.add_argument("--out", required=True, help="folder that receives Assets/")
    ap.add_argument("--only", nargs="*", help="run just these steps")
    args = ap.parse_args()
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    os.makedirs(os.path.join(args.out, "Assets"), exist_ok=True)
    ctx = {}
    for name in STEPS:
        if args.only and name not in args.only:
            continue
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".py")
        if not os.path.exists(path):
            continue
        started = time.time()
        importlib.import_module(name).build(os.path.abspath(args.src), os.path.abspath(args.out), ctx)
        print(f"pack: {name} in {time.time() - started:.1f}s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
