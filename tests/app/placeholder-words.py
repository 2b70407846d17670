#!/usr/bin/env python3
"""The words on the placeholder art: drawn as the data writes them, Vietnamese marks and all,
with a second facing for pictures shown mirrored; and the committed art is what the maker
makes now (a picture left from an older maker, unaccented or without its other facing, fails).

Usage: placeholder-words.py REPO"""
import os
import sys
import tempfile
from importlib.machinery import SourceFileLoader

repo = sys.argv[1]
maker = SourceFileLoader("make_placeholders", os.path.join(repo, "scripts", "make-placeholders")).load_module()
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


# What a picture shows of a name.
for name, whole, shown in [
    ("Bản đồ", True, "Bản đồ"),
    ("Phân  giải trang bị", True, "Phân giải trang bị"),
    ("Đao Thuẫn", False, "ĐT"),
    ("Ấn", False, "ẤN"),
    ("Tiền Trang Bị", False, "TTB"),
    ("Quân sư", False, "QS"),
    ("Ngọc-bội", False, "NB"),
    ("6480", False, "6480"),  # an amount whole, not cut to another one
    ("", False, ""),
    # A decomposed name (marks as separate characters) reads as the composed one.
    ("Ba\u0309n đô\u0300", True, "Bản đồ"),
]:
    got = maker.label_of(name, whole)
    check(got == shown, f"label_of({name!r}, whole={whole}) is {got!r}, not {shown!r}")

# Marks are drawn: a name with marks and the same letters without them give two pictures; a
# picture with words has its other facing, a plain one has none.
with tempfile.TemporaryDirectory() as root:
    entries = [{"path": "p/marked.png", "size": [160, 48], "name": "Bản đồ", "wholeName": True},
               {"path": "p/bare.png", "size": [160, 48], "name": "Ban do", "wholeName": True},
               {"path": "p/plain.png", "size": [40, 40]}]
    files, _ = maker.planned_files({"images": entries}, root)
    check(files["p/marked.png"] != files["p/bare.png"], "\"Bản đồ\" is drawn as \"Ban do\"")
    check("p/marked.mirror.png" in files and "p/bare.mirror.png" in files, "a picture with words lacks its other facing")
    check(files.get("p/marked.mirror.png") != files["p/marked.png"], "the other facing is the same picture")
    check("p/plain.mirror.png" not in files, "a picture without words got another facing")

# Every label the shipped data gives a picture is Vietnamese, drawn in Latin letters the font
# holds: a name the translation table lacks keeps its Chinese and shows as empty boxes (the new
# lord's own portrait did).
def readable(ch):
    o = ord(ch)
    return o < 0x250 or 0x300 <= o < 0x370 or 0x1E00 <= o < 0x1F00


unreadable = sorted(f"{path}: {label!r}" for path, (name, _, _) in maker.Data(repo).labelled_pictures().items()
                    for label in [maker.label_of(name, False)] if not all(readable(c) for c in label))
check(not unreadable, f"{len(unreadable)} pictures are labelled in letters the font lacks, such as {unreadable[:5]}")

# A mark a player reads as words says them whole: the claimed plate of the legion's welfare read
# "ĐN" once.
manifest = maker.load_manifest(os.path.join(repo, "assets", "placeholders"))
for path, words in [("image/legion/welfare_got.png", "Đã nhận")]:
    entry = next((e for e in manifest.get("images", []) if e.get("path") == path), None)
    check(entry is not None and maker.label_of(entry.get("name", ""), entry.get("wholeName", False) is True) == words,
          f"{path} does not read {words!r}")

# The committed art is the maker's.
manifest = maker.load_manifest(os.path.join(repo, "assets", "placeholders"))
files, _ = maker.planned_files(manifest, repo)
stale = []
for rel, data in sorted(files.items()):
    try:
        with open(os.path.join(repo, rel), "rb") as f:
            same = f.read() == data
    except OSError:
        same = False
    if not same:
        stale.append(rel)
check(not stale, f"{len(stale)} placeholder files differ from what scripts/make-placeholders makes "
      f"(run it and commit them), such as {stale[:5]}")

for f in failures:
    print("FAIL:", f)
print(f"placeholder-words: {len(failures)} failures")
sys.exit(1 if failures else 0)
