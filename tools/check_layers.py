#!/usr/bin/env python3
"""Fails when a file includes from a layer above its own.

Layers, bottom to top; a folder may include its own layer and those below. Folders not listed
(tests, bench, fuzz) sit on top of everything. The order is drawn in docs/architecture.md.
"""
import pathlib
import re
import sys

LAYERS = [
    ["engine"],
    ["src/framework"],
    ["src/sdk"],
    ["src/app"],
    ["src/economy"],
    ["src/production", "src/progression", "src/camera", "src/display"],
    ["src/meta", "src/town", "src/warehouse", "src/tutorial", "src/offers"],
    ["src/game"],
    ["src/automation"],
    ["apps"],
]

# Folders kept apart although the order above would allow them: the economy announces what it
# needs shown (events) and never opens a window itself.
APART = [
    ("src/economy", "src/app/windows"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    for rank, folders in enumerate(LAYERS):
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                return rank
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    unplaced = []
    paths = [p for folder in ("engine", "src", "apps") for p in sorted((root / folder).rglob("*"))]
    for path in paths:
        if path.suffix not in (".h", ".hpp", ".cpp", ".c") or not path.is_file():
            continue
        name = path.relative_to(root).as_posix()
        rank = layer_of(name)
        if rank is None:
            if name.startswith("src/"):
                unplaced.append(name)
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            # Includes relative to the file's own folder stay in its layer.
            target = layer_of(included)
            if target is not None and target > rank:
                faults.append(f"{name}:{number}: includes \"{included}\", a layer above")
            for folder, banned in APART:
                if name.startswith(folder + "/") and included.startswith(banned + "/"):
                    faults.append(f"{name}:{number}: includes \"{included}\"; {folder}/ stays apart from {banned}/")
    for name in unplaced:
        faults.append(f"{name}: in no layer; add its folder to tools/check_layers.py")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the layers", file=sys.stderr)
        return 1
    print("layers: every include looks down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
