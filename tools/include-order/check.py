#!/usr/bin/env python3
"""Fails when a source folder includes a folder above it in the house order.

Lower folders reach higher ones only through callbacks installed at launch, so an include
that points upwards is always a mistake. Usage: check.py [REPOSITORY_ROOT]
"""
import os
import re
import sys

# Bottom to top; folders on one line are peers and may not include each other.
ORDER = [
    ["engine"], ["kit"], ["progress"], ["platform"], ["config"], ["ui"], ["gameplay"],
    ["panels", "guide"], ["play"], ["screens"], ["bot"], ["editor"], ["embed"], ["app", "hosts"],
]
RANK = {folder: level for level, peers in enumerate(ORDER) for folder in peers}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^/"]+)/')


def violations(root):
    for folder in RANK:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".c", ".cpp")):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match or match.group(1) not in RANK:
                            continue
                        target = match.group(1)
                        if target != folder and RANK[target] >= RANK[folder]:
                            yield f"{os.path.relpath(path, root)}:{number}: {folder}/ includes {target}/"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    print("order, bottom to top: " + " -> ".join(", ".join(peers) for peers in ORDER))
    found = list(violations(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) reach up the folder order")
        return 1
    print("every include looks down the folder order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
