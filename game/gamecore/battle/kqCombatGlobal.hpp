#pragma once
// The treasure singletons, which have no class header of their own that the battle reads, and the
// battle's own generator for picture-only randomness. No switch here decides a fight or its
// pictures: what a buff looks like is chosen by whoever makes it (kqBuffLook in kqBaseBuff.hpp).
//
// The other battle singletons are declared beside their classes: g_CombatSystem in
// kqCombatSystem.hpp, g_CombatBubble in kqCombatBubble.hpp, g_SkillSystem in
// skill/kqSkillSystem.hpp, g_EffectSystem in effect/kqEffectSystem.hpp, g_BuffSystem in
// buff/kqBuffSystem.hpp; the battle system makes them and publishes them there.
#include <cstdint>
#include <optional>
#include <string>

#include "native/BattleRandom.hpp"

class kqLegendSkillSystem;
class kqCombatLegend;

// The treasure skill registry and the two treasure controllers, the viewer's side's and the
// other's (made by the battle system; skill/legend/).
extern kqLegendSkillSystem* g_LegendSkillSystem;
extern kqCombatLegend* g_CombatLegend;
extern kqCombatLegend* g_CombatEnemyLegend;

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
// The floating numbers' own draws (their sideways jitter, the split of a number into several
// bubbles), apart from the picture generator: a flight's launch angle and a walk-in's pace, drawn
// from that one, set when a blow lands, so they must come in the fight's order whether or not a
// screen shows the numbers. Seeded with the picture generator.
int bubbleRandomInt(int low, int high);
double bubbleRandomReal(double low, double high);

// True in the scripted first battle: the player has no role name yet. A battle played without a
// player object (the headless runner) takes the role name its input gives, while it plays; with
// none given it counts as a named player's.
bool isPrologueBattle();
void setHeadlessRoleName(std::optional<std::string> name);

// The share of its health, in percent, a legion boss comes back with: the one the boss window
// chose for the fight (the boss handler's), or without a player object the one the headless
// runner's input gives while it plays; nothing for a fresh boss.
std::optional<double> legionBossLeftHp();
void setHeadlessLegionBossLeftHp(std::optional<double> percent);

}  // namespace kqCombatGlobal
