#!/bin/sh
# kq-battle on broken and borderline records made from the five-against-five fixture:
#   a fighter at 0 HP fights no turn and the battle ends normally (exit 0, a result);
#   an HP that is not a number is refused naming the field (exit 2, nothing runs);
#   a list nested 100,000 deep under BattleInfo is refused by the reader (exit 2, no crash);
#   a data root lacking a table the fight first reads in its course (the buffs) gives no outcome
#   but the missing module's name (exit 2), as a root lacking one read before the fight does.
# usage: battle-records.sh KQ_BATTLE ROOT FIXTURE
set -u
battle="$1" root="$2" fixture="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

sed '0,/"HP": 100000000/s//"HP": 0/' "$fixture" > "$work/dead.json"
out="$("$battle" --root "$root" "$work/dead.json" 2>&1)"; code=$?
if [ $code -ne 0 ] || ! echo "$out" | grep -q '"result":'; then
  echo "a fighter at 0 HP: exit $code: $out"; status=1
fi

sed '0,/"HP": 100000000/s//"HP": "abc"/' "$fixture" > "$work/text.json"
out="$("$battle" --root "$root" "$work/text.json" 2>&1)"; code=$?
if [ $code -ne 2 ] || ! echo "$out" | grep -q 'BattleInfo.SelfHeroList.FightSideList\[0\].BattleHeroList\[0\].HeroExtraAttrInfo.HP' ||
   echo "$out" | grep -q '"rounds"'; then
  echo "HP as text: exit $code: $out"; status=1
fi

{
  printf '{"BattleInfo": {"Deep": '
  head -c 100000 /dev/zero | tr '\0' '['
  head -c 100000 /dev/zero | tr '\0' ']'
  printf '}}'
} > "$work/deep.json"
out="$("$battle" --root "$root" "$work/deep.json" 2>&1)"; code=$?
if [ $code -ne 2 ] || ! echo "$out" | grep -q 'nested deeper than the limit'; then
  echo "nested 100000 deep: exit $code: $out"; status=1
fi
mkdir "$work/root"
for entry in "$root"/*; do
  case "${entry##*/}" in
    config|build*) ;;
    *) ln -s "$entry" "$work/root/${entry##*/}" ;;
  esac
done
cp -r "$root/config" "$work/root/config"
rm "$work/root/config/buff.csv"
out="$("$battle" --root "$work/root" "$fixture" 2>&1)"; code=$?
if [ $code -ne 2 ] || ! echo "$out" | grep -q 'missing data module "config/buff"' || echo "$out" | grep -q '"rounds"'; then
  echo "no buff table: exit $code: $out"; status=1
fi
exit $status
