#!/bin/sh
# The golden fights: each battle below, played by kq-battle, prints exactly the recorded
# outcome and per-round log, byte for byte. A change that gives any of them another fight
# fails here, naming the battle and the first line that differs.
#
#   golden-fights.sh KQ_BATTLE SOURCE_ROOT [RESOURCE_ROOT]   checks every battle
#   golden-fights.sh --record KQ_BATTLE SOURCE_ROOT           writes the outcomes anew
#
# RESOURCE_ROOT (the source root by default) is the data and asset folder the battles load.
record=0
if [ "$1" = "--record" ]; then record=1; shift; fi
program="$1"; source="$2"; resources="${3:-$2}"
fixtures="$source/tests/fixtures/battle"
golden="$fixtures/golden"
# Name and input of each battle: the five heroes a side; the prologue's record; campaign levels
# 10001 to 10003 fought by the stand-in player's lineup (10002's enemies come in two waves);
# treasures on both sides; an arena duel.
battles="five_against_five:$fixtures/five_against_five.json
prologue:$golden/prologue.json
level_10001:$golden/level_10001.json
level_10002:$golden/level_10002.json
level_10003:$golden/level_10003.json
treasures:$golden/treasures.json
arena_duel:$golden/arena_duel.json"
status=0
scratch="$(mktemp)"
trap 'rm -f "$scratch"' EXIT
for entry in $battles; do
  name="${entry%%:*}"; input="${entry#*:}"
  if ! "$program" --root "$resources" "$input" > "$scratch"; then
    echo "golden fight $name: kq-battle failed"; status=1; continue
  fi
  if [ $record -eq 1 ]; then
    cat "$scratch" > "$golden/$name.out.json"; echo "recorded $name"; continue
  fi
  if ! cmp -s "$scratch" "$golden/$name.out.json"; then
    echo "golden fight $name: another fight than the recorded one"
    tr '{' '\n' < "$golden/$name.out.json" > "$scratch.want"
    tr '{' '\n' < "$scratch" > "$scratch.got"
    diff "$scratch.want" "$scratch.got" | head -n 6
    rm -f "$scratch.want" "$scratch.got"
    status=1
  fi
done
exit $status
