#!/usr/bin/env python3
"""Writes config/timing.json, the timing table a fight reads: for every skeleton under
animation/ and effect/ (a JSON file with "sequences"), the length of each sequence in
seconds, keyed by the file's path as the data tables name it. The battle takes a hero's and
an effect's sequence lengths from this table, never from the art, so that new or different
art cannot change a fight; the drawn sequence is played at the speed that makes it last as
long as the table says. Run from anywhere:

    python3 scripts/gen_timing_table.py            writes the table
    python3 scripts/gen_timing_table.py --check    says which shipped file and sequence
                                                   differ from the table, exit 1 if any

The output is committed. When new art changes a sequence's length, running the script again
is a decision that the fights change: the golden fights then need recording anew.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TABLE = os.path.join("config", "timing.json")
FOLDERS = ("animation", "effect")


def read_assets(root):
    """{relative path: {sequence: length}} for every skeleton file under root's folders."""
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
                out[rel] = {seq: float(body.get("duration", 0)) for seq, body in sorted(sequences.items())
                            if isinstance(body, dict)}
    return dict(sorted(out.items()))


def check(root):
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        table = json.load(f)
    assets = read_assets(root)
    faults = []
    for path, sequences in assets.items():
        want = table.get(path)
        if want is None:
            faults.append(f"{path}: not in {TABLE}")
            continue
        for seq, length in sequences.items():
            if seq not in want:
                faults.append(f"{path}: sequence {seq} not in {TABLE}")
            elif abs(want[seq] - length) > 1e-9:
                faults.append(f"{path}: sequence {seq} lasts {length:g} s, {TABLE} says {want[seq]:g} s")
        for seq in want:
            if seq not in sequences:
                faults.append(f"{path}: sequence {seq} of {TABLE} is not in the file")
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
