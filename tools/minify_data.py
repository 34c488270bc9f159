#!/usr/bin/env python3
"""Copies the authored data folder for the web build with every JSON file written compactly
(no indentation or spaces; numbers and text as they are), so the page downloads less.

Usage: minify_data.py <data folder> <output folder>"""

import json
import os
import shutil
import sys


def main():
    source, target = sys.argv[1], sys.argv[2]
    shutil.rmtree(target, ignore_errors=True)
    for folder, _, names in os.walk(source):
        out = os.path.join(target, os.path.relpath(folder, source))
        os.makedirs(out, exist_ok=True)
        for name in names:
            src, dst = os.path.join(folder, name), os.path.join(out, name)
            if name.endswith(".json"):
                with open(src, encoding="utf-8") as f:
                    data = json.load(f)
                with open(dst, "w", encoding="utf-8") as f:
                    json.dump(data, f, ensure_ascii=False, separators=(",", ":"))
            else:
                shutil.copyfile(src, dst)


if __name__ == "__main__":
    main()
