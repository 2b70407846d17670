#!/usr/bin/env python3
"""Writes config/timing.json, the timing table a fight reads: for every skeleton under
animation/ and effect/ (a JSON file with "sequences"), keyed by the file's path as the data
tables name it, the length of each sequence in seconds ("sequences") and where each bone
stands in the skeleton's own space, its offsets from the root added up ("bones", [x, y]). The
battle takes a hero's and an effect's sequence lengths, and the bones a missile leaves from and
flies to, from this table, never from the art, so that new or different art cannot change a
fight; the drawn sequence is played at the speed that makes it last as long as the table says.
Run from anywhere:

    python3 scripts/gen_timing_table.py            writes the table
    python3 scripts/gen_timing_table.py --check    says which shipped file, sequence or bone
                                                   differs from the table, exit 1 if any

The output is committed. When new art changes a sequence's length or moves a bone, running the
script again is a decision that the fights change: the golden fights then need recording anew.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TABLE = os.path.join("config", "timing.json")
FOLDERS = ("animation", "effect")


def bone_positions(bones):
    """{bone: [x, y]}: each named bone's offset added to its parent's position (the setup
    pose: no sequence of ours moves a bone)."""
    at = {}
    for bone in bones if isinstance(bones, list) else []:
        if not isinstance(bone, dict) or not isinstance(bone.get("name"), str):
            continue
        px, py = at.get(bone.get("parent"), (0.0, 0.0))
        at[bone["name"]] = (px + float(bone.get("x", 0)), py + float(bone.get("y", 0)))
    return {name: [x, y] for name, (x, y) in sorted(at.items())}


def read_assets(root):
    """{relative path: {"sequences": {sequence: length}, "bones": {bone: [x, y]}}} for every
    skeleton file under root's folders."""
    out = {}
    for folder in FOLDERS:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(".json"):
                    continue
                path = os.path.join(base, name)
                try:
                    with open(path, encoding="utf-8") as f:
                        data = json.load(f)
                except (OSError, ValueError):
                    continue
                sequences = data.get("sequences") if isinstance(data, dict) else None
                if not isinstance(sequences, dict):
                    continue
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                out[rel] = {
                    "sequences": {seq: float(body.get("duration", 0)) for seq, body in sorted(sequences.items())
                                  if isinstance(body, dict)},
                    "bones": bone_positions(data.get("bones")),
                }
    return dict(sorted(out.items()))


def check(root):
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        table = json.load(f)
    assets = read_assets(root)
    faults = []
    for path, asset in assets.items():
        row = table.get(path)
        if not isinstance(row, dict):
            faults.append(f"{path}: not in {TABLE}")
            continue
        want, sequences = row.get("sequences", {}), asset["sequences"]
        for seq, length in sequences.items():
            if seq not in want:
                faults.append(f"{path}: sequence {seq} not in {TABLE}")
            elif abs(want[seq] - length) > 1e-9:
                faults.append(f"{path}: sequence {seq} lasts {length:g} s, {TABLE} says {want[seq]:g} s")
        for seq in want:
            if seq not in sequences:
                faults.append(f"{path}: sequence {seq} of {TABLE} is not in the file")
        want, bones = row.get("bones", {}), asset["bones"]
        for bone, (x, y) in bones.items():
            if bone not in want:
                faults.append(f"{path}: bone {bone} not in {TABLE}")
            elif abs(want[bone][0] - x) > 1e-9 or abs(want[bone][1] - y) > 1e-9:
                faults.append(f"{path}: bone {bone} is at ({x:g}, {y:g}), {TABLE} says "
                              f"({want[bone][0]:g}, {want[bone][1]:g})")
        for bone in want:
            if bone not in bones:
                faults.append(f"{path}: bone {bone} of {TABLE} is not in the file")
    for path in table:
        if path not in assets:
            faults.append(f"{path}: in {TABLE} but no such skeleton file")
    faulty = {line.split(": ")[0] for line in faults}
    for line in faults:
        print(line)
    print(f"{len(assets) + len(table.keys() - assets.keys()) - len(faulty)} passed, {len(faulty)} failed")
    return 1 if faults else 0


def main(argv):
    root = ROOT
    args = [a for a in argv if a != "--check"]
    if args:
        root = os.path.abspath(args[0])
    if "--check" in argv:
        return check(root)
    os.makedirs(os.path.join(root, "config"), exist_ok=True)
    with open(os.path.join(root, TABLE), "w", encoding="utf-8", newline="\n") as f:
        json.dump(read_assets(root), f, indent=1, ensure_ascii=False)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
