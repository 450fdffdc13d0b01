#!/usr/bin/env python3
"""Fails on an include that points the wrong way.

- src/: a folder includes only its own floor and the floors under it, in the order written once
  in src/Layers.md (the numbered list of floors, and the lines naming the files at the top of
  src/ that sit under or over every floor).
- engine/ includes nothing of the game.
- an engine target includes headers only of the engine targets it links (directly or through
  what those link), as engine/CMakeLists.txt declares them.

Usage: scripts/check_includes.py [ROOT]   (ROOT: the repository, by default this script's parent)
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def read_floors(root):
    """Floor names bottom first, and the top-of-src files under and over every floor."""
    path = os.path.join(root, "src", "Layers.md")
    floors, under, over = [], [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^\d+\.\s+`([A-Za-z0-9_]+)/`", line)
            if m:
                floors.append(m.group(1))
                continue
            m = re.match(r"^- (under|over) every floor:\s*(.*)$", line)
            if m:
                names = re.findall(r"`([^`]+)`", m.group(2))
                (under if m.group(1) == "under" else over).extend(names)
    if not floors:
        sys.exit(f"{path}: no numbered list of floors")
    return floors, under, over


def source_files(top):
    for dirpath, _, names in os.walk(top):
        for n in sorted(names):
            if n.endswith((".h", ".cpp", ".hpp", ".cc", ".inl")):
                yield os.path.join(dirpath, n)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for m in INCLUDE.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        yield line, m.group(1)


def check_src(root, errors):
    floors, under, over = read_floors(root)
    rank = {name: i for i, name in enumerate(floors)}
    top = len(floors)
    src = os.path.join(root, "src")

    def floor_of_path(rel):
        """The rank of a path under src/ ('forces/Force.h', 'Common.h'), or None if unknown."""
        parts = rel.split("/")
        if len(parts) == 1:
            if parts[0] in under:
                return -1
            if parts[0] in over:
                return top
            return None
        return rank.get(parts[0])

    for path in source_files(src):
        rel = os.path.relpath(path, src).replace(os.sep, "/")
        mine = floor_of_path(rel)
        if mine is None:
            errors.append(f"src/{rel}: its folder or name is not in src/Layers.md")
            continue
        for line, inc in includes(path):
            if inc.startswith("engine/"):
                continue
            if not os.path.exists(os.path.join(src, inc)):
                continue  # a file beside the includer, or a generated one
            theirs = floor_of_path(inc)
            if theirs is None:
                errors.append(f"src/{rel}:{line}: includes {inc}, which src/Layers.md does not place")
            elif theirs > mine:
                errors.append(f"src/{rel}:{line}: includes {inc} from a higher floor")


def engine_targets(root):
    """{target: (folder, set of targets it links)} from engine/CMakeLists.txt."""
    path = os.path.join(root, "engine", "CMakeLists.txt")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    targets = {}
    for m in re.finditer(r"overhawk_layer\(\s*(engine_\w+)\s+\$\{CMAKE_CURRENT_SOURCE_DIR\}/(\w+)([^)]*)\)", text):
        targets[m.group(1)] = (m.group(2), set(re.findall(r"\bengine_\w+", m.group(3))))
    for m in re.finditer(r"target_link_libraries\(\s*(engine_\w+)([^)]*)\)", text):
        if m.group(1) in targets:
            targets[m.group(1)][1].update(re.findall(r"\bengine_\w+", m.group(2)))
    return targets


def check_engine(root, errors):
    targets = engine_targets(root)
    by_folder = {folder: t for t, (folder, _) in targets.items()}

    def closure(t):
        seen, todo = set(), [t]
        while todo:
            for d in targets.get(todo.pop(), ("", set()))[1]:
                if d not in seen:
                    seen.add(d)
                    todo.append(d)
        return seen

    engine = os.path.join(root, "engine")
    src_heads = {d for d in os.listdir(os.path.join(root, "src"))}
    for path in source_files(engine):
        rel = os.path.relpath(path, engine).replace(os.sep, "/")
        folder = rel.split("/")[0]
        mine = by_folder.get(folder)
        if mine is None and "/" in rel:
            errors.append(f"engine/{rel}: its folder is no target of engine/CMakeLists.txt")
            continue
        linked = closure(mine) if mine else set()
        for line, inc in includes(path):
            head = inc.split("/")[0]
            beside = os.path.exists(os.path.join(os.path.dirname(path), inc))
            game_root_file = "/" not in inc and not beside and os.path.exists(os.path.join(root, "src", inc))
            if (
                inc.startswith("src/")
                or game_root_file
                or (head in src_heads and "/" in inc and not inc.startswith("engine/"))
            ):
                errors.append(f"engine/{rel}:{line}: includes {inc} of the game")
                continue
            if not inc.startswith("engine/"):
                continue
            other = by_folder.get(inc.split("/")[1])
            if other and mine and other != mine and other not in linked:
                errors.append(f"engine/{rel}:{line}: includes {inc}, but {mine} does not link {other}")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    errors = []
    check_src(root, errors)
    check_engine(root, errors)
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} include(s) against the layer order")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
