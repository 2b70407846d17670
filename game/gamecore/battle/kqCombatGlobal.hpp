#pragma once
// The battle-wide switches and globals that have no class of their own yet, and the battle's
// own generator for picture-only randomness.
//
// The battle singletons are declared beside their classes: g_CombatSystem in
// kqCombatSystem.hpp, g_CombatBubble in kqCombatBubble.hpp, g_SkillSystem in
// skill/kqSkillSystem.hpp, g_EffectSystem in effect/kqEffectSystem.hpp, g_BuffSystem in
// buff/kqBuffSystem.hpp; the battle system makes them and publishes them there.
//
// The g_Use... switches are one-shot: a skill raises one immediately before it creates a buff
// and lowers it immediately after, so that only that buff shows the special visual. With none
// raised a shield buff shows BUFF_SEQUENCE_XUANWUPIFENG.
#include <cstdint>

#include "native/BattleRandom.hpp"

class kqLegendSkillSystem;
class kqCombatLegend;

// The treasure skill registry and the two treasure controllers, the viewer's side's and the
// other's (made by the battle system; skill/legend/).
extern kqLegendSkillSystem* g_LegendSkillSystem;
extern kqCombatLegend* g_CombatLegend;
extern kqCombatLegend* g_CombatEnemyLegend;

// Physical-immunity and fixed physical-reduction buffs show BUFF_SEQUENCE_TIEJIA, also on the
// sword-and-shield troop (avatar template 1, which otherwise shows BUFF_SEQUENCE_TIEJIA_DAODUN).
// Raised by the battle hero while it adds the hero-trial buffs.
extern bool g_UseTieJia;
// The same buffs show BUFF_SEQUENCE_TIEJIA_JUDUN; tested before g_UseTieJia.
extern bool g_UseJuDunTieJia;
// Shield buffs show BUFF_SEQUENCE_NANMANTENGJIA (the rattan armour treasure raises it).
extern bool g_UseNanmantengjia;

namespace kqCombatGlobal {

// ---- The battle's picture-only generator -------------------------------------------------------
// Bubble jitter, the split of a number into several bubbles and other draws that change only
// what is shown come from here, never from the battle generator (kqGlobalUtil::RandomRange,
// whose every draw must come in the fight's own order) and never from kqUtil's shared
// generator (which the rest of the client draws from at any time). It is seeded from the
// battle seed at every battle start, so a battle and its pictures repeat exactly.
//
// seedPictureRandom is called with the battle's seed whenever that seed is set: the damage
// formula's setRandomSeed (every battle-ready answer) and the start of every battle, local test
// battles included, with the seed in force. It never reads the clock.
void seedPictureRandom(int64_t battleSeed);
// A whole number from low to high, both included (low when high < low).
int pictureRandomInt(int low, int high);
// A real number from low to high.
double pictureRandomReal(double low, double high);
// The generator itself, for a caller that needs the raw steps.
BattleRandom& pictureRandom();

// True in the scripted first battle: the player has no role name yet.
bool isPrologueBattle();

}  // namespace kqCombatGlobal
