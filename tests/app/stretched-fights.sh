#!/bin/sh
# The golden fights on other pictures: a copy of the assets in which every sequence of every
# skeleton (heroes, troops, effects) lasts 1.5 times as long, its keys and events stretched
# with it, and every bone but the root stands elsewhere (so a missile would leave from and fly
# to other points), must fight exactly the recorded battles, since a fight reads its timings
# and bones from the timing table in config/ and never from the art.
#
#   stretched-fights.sh KQ_BATTLE SOURCE_ROOT
program="$1"; source="$(cd "$2" && pwd)"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
for entry in "$source"/*; do
  case "${entry##*/}" in
    animation|effect|build*) ;;
    *) ln -s "$entry" "$root/${entry##*/}" ;;
  esac
done
python3 - "$source" "$root" <<'PY' || exit 1
import json, os, shutil, sys
source, root = sys.argv[1], sys.argv[2]
stretched = 0
for folder in ("animation", "effect"):
    shutil.copytree(os.path.join(source, folder), os.path.join(root, folder))
    for base, _, files in os.walk(os.path.join(root, folder)):
        for name in files:
            if not name.endswith(".json"):
                continue
            path = os.path.join(base, name)
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            if not isinstance(data, dict) or not isinstance(data.get("sequences"), dict):
                continue
            for bone in data.get("bones", []):
                if bone.get("parent") is not None:
                    bone["x"] = bone.get("x", 0) * 1.5 + 40
                    bone["y"] = bone.get("y", 0) * 1.5 + 30
            for seq in data["sequences"].values():
                seq["duration"] = seq.get("duration", 0) * 1.5
                for keys in seq.get("bones", {}).values():
                    for key in keys:
                        key["time"] = key.get("time", 0) * 1.5
                for event in seq.get("events", []):
                    event["time"] = event.get("time", 0) * 1.5
                stretched += 1
            with open(path, "w", encoding="utf-8") as f:
                json.dump(data, f)
if stretched == 0:
    sys.exit("no sequence to stretch")
print(f"stretched {stretched} sequences")
PY
# The copy really is other art: the timing check must find it differs from the table, and
# say which file and which sequence or bone.
check="$(python3 "$source/scripts/gen_timing_table.py" --check "$root")" && {
  echo "the stretched copy still matches the timing table"; exit 1; }
for line in \
  'animation/hero/character_caocao/character_caocao.json: sequence skill1 lasts 2.25 s, config/timing.json says 1.5 s' \
  'animation/hero/character_caocao/character_caocao.json: bone fxdummy_behit is at (40, 142.5), config/timing.json says (0, 75)'; do
  echo "$check" | grep -qxF "$line" || {
    echo "the timing check does not say: $line"; echo "$check" | head -n 3; exit 1; }
done
sh "$source/tests/app/golden-fights.sh" "$program" "$source" "$root"
