#!/usr/bin/env python3
"""Reports every quoted #include under src/ that runs up the folder order.

Each file and each include target is given the top folder under src/ it
lives in. An include is upward when its target's folder comes later in the
order than the including file's folder. Exit status 1 when any exists.

Includes here are written relative to src/ ("core/Foo.h"). A bare or
relative name ("Foo.h", "../x/Foo.h") is looked up beside the including file
first, as the compiler does; a target that is generated at build time (no
file under src/) still counts by its first path component.

  tools/check_includes.py [ROOT] [--order a,b,c] [--counts]
"""

import argparse
import os
import re
import sys
from collections import Counter

DEFAULT_ORDER = ["engine", "sdk", "core", "services", "startup", "dressup",
                 "battle", "map", "live", "app"]
SOURCE_EXTS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def top_folder(rel_path):
    """The first component of a path relative to src/, or None."""
    parts = rel_path.replace("\\", "/").split("/")
    return parts[0] if len(parts) > 1 else None


def resolve(src_dir, file_rel, target):
    """The include target's path relative to src/, as the compiler finds it."""
    beside = os.path.normpath(os.path.join(os.path.dirname(file_rel), target))
    if not beside.startswith("..") and os.path.isfile(os.path.join(src_dir, beside)):
        return beside.replace(os.sep, "/")
    return os.path.normpath(target).replace(os.sep, "/")


def scan(root):
    """Yields (file_rel, line_no, written, target_rel) for every quoted include."""
    src_dir = os.path.join(root, "src")
    for dirpath, dirnames, filenames in os.walk(src_dir):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(SOURCE_EXTS):
                continue
            path = os.path.join(dirpath, name)
            file_rel = os.path.relpath(path, src_dir).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for line_no, line in enumerate(f, 1):
                    m = INCLUDE_RE.match(line)
                    if m:
                        written = m.group(1)
                        yield file_rel, line_no, written, resolve(src_dir, file_rel, written)


def upward_includes(root, order):
    """(file_rel, line, written, from_folder, to_folder) for each upward include."""
    rank = {name: i for i, name in enumerate(order)}
    found = []
    for file_rel, line_no, written, target in scan(root):
        src, dst = top_folder(file_rel), top_folder(target)
        if src not in rank or dst not in rank:
            continue
        if rank[dst] > rank[src]:
            found.append((file_rel, line_no, written, src, dst))
    return found


def unknown_folders(root, order):
    """Top folders under src/ that the order leaves out; their includes go unchecked."""
    src_dir = os.path.join(root, "src")
    present = {d for d in os.listdir(src_dir) if os.path.isdir(os.path.join(src_dir, d))}
    return sorted(present - set(order))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."),
                    help="repository root (holds src/); default: this script's parent")
    ap.add_argument("--order", help="folders from lowest to highest, comma separated")
    ap.add_argument("--counts", action="store_true",
                    help="print the number of upward includes per (from, to) pair")
    args = ap.parse_args(argv)

    root = os.path.abspath(args.root)
    if not os.path.isdir(os.path.join(root, "src")):
        print(f"check_includes: no src/ under {root}", file=sys.stderr)
        return 2
    order = [s.strip() for s in args.order.split(",")] if args.order else DEFAULT_ORDER
    if len(set(order)) != len(order) or "" in order:
        print(f"check_includes: bad order {order}", file=sys.stderr)
        return 2
    for name in unknown_folders(root, order):
        print(f"check_includes: warning: src/{name} is not in the order, not checked",
              file=sys.stderr)

    found = upward_includes(root, order)
    if args.counts:
        pairs = Counter((src, dst) for _, _, _, src, dst in found)
        rank = {name: i for i, name in enumerate(order)}
        for (src, dst), n in sorted(pairs.items(), key=lambda kv: (rank[kv[0][0]], rank[kv[0][1]])):
            print(f"{src} -> {dst}: {n}")
        print(f"total: {len(found)} upward includes in {len(pairs)} pairs")
    else:
        for file_rel, line_no, written, src, dst in found:
            print(f"src/{file_rel}:{line_no}: includes \"{written}\" ({src} -> {dst})")
        if found:
            print(f"{len(found)} upward includes; order: {' < '.join(order)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
