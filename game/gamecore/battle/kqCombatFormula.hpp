#pragma once
// The damage formula (g_CombatFormula) and the battle's random numbers.
//
// calcDamage resolves one hit of a skill on one target: whether it lands, how much HP it
// takes, what shields, reflections and hero rules change, and what the hit gives back in MP
// and kill rewards. Everything it computes it applies at once to the heroes, the skill and
// the bubbles; it keeps nothing between calls.
//
// Every chance of a battle (hit, critical, resist, reflection, the trigger and buff chances
// of skills, treasures and effects) is drawn through isSucceedRate and randomRange from the
// one seeded battle generator of the native layer, which the target choice also draws from
// directly. A battle replays exactly only when every draw comes in the same order, so the
// pipeline below draws in a fixed order, and only where its rule says:
//   immunity chance (only when above 0), hit (not in the prologue), variance, critical,
//   resist (physical and magic skills), reflection, damage to heal and HP back (each only when
//   its rate is above 0), what the kits draw at their points (Zhugeliang's LeiJie, only for
//   him), besides what the passive skills it runs draw themselves.
// A draw is a whole number from 0 to 99 read as hundredths: the per-mille test succeeds when
// (draw x 10) % 1000 <= rate, so it moves in steps of 10 per mille.
#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

class kqHero;
class kqBaseSkill;

// How percent damage is measured (calcDamage's hpBase).
namespace EDamageHpCalc {
inline constexpr int Attack = 1;  // a share of the attacker's maximum HP
inline constexpr int Target = 2;  // a share of the target's maximum HP
}  // namespace EDamageHpCalc

// What one hit did: an EDamageResult, the HP it took (a whole number) and whether it killed.
struct kqDamageOutcome {
    int result = 0;
    long long damage = 0;
    bool killed = false;
};

class kqCombatFormula {
public:
    // Seeds the battle generator from the clock; every battle-ready answer reseeds it with the
    // server's seed before its battle starts.
    static kqCombatFormula* create();
    void free() {}

    // One hit. byHpPercent makes it percent damage: hpPercent of the maximum HP that hpBase
    // names (the target's when absent). bubbleDelay is the first number bubble's delay.
    kqDamageOutcome calcDamage(kqHero* attacker, kqHero* target, kqBaseSkill* skill, bool byHpPercent = false,
                               double hpPercent = 0, std::optional<int> hpBase = std::nullopt,
                               std::optional<double> bubbleDelay = std::nullopt);

    // ---- Battle random numbers ------------------------------------------------------------
    // A per-mille chance: false without a draw for a rate of 0 or less, else one draw.
    static bool isSucceedRate(double rate);
    // One draw mapped onto low .. high (0 gives low, 100 would give high).
    static double randomRange(double low, double high);
    // Stores the seed and reseeds the battle generator and the battle's picture generator.
    static void setRandomSeed(int64_t seed);
    // Seeds from a ready answer's BattleInfo: its RandomSeed, 0 when absent or not a number.
    static void setRandomSeedOf(const nlohmann::ordered_json& battleInfo);
    static int64_t getRandomSeed();

    // The number bubble of a hit: Unhit; SelfDecHp or EnemyDecHp for Hit and the critical
    // kinds for Violent by the target's side; Unknown for Immune.
    static int getDamageBubbleType(const kqHero* target, int damageResult);
    // The first living hero of the hero's side whose kit guards, or nothing.
    static kqHero* getGuard(const kqHero* hero);

    // A whole amount of HP as the formulas report it: 0 for anything that is no finite number,
    // else the value held within the range of a 64-bit count (a boss's HP may pass 2^31).
    static long long wholeAmount(double d);
    // A hit is being resolved (its HP changes are the hit's, not a cost).
    static bool isResolvingBlow() { return s_blowDepth > 0; }

    // ---- Steps the treasure formula shares ------------------------------------------------
    // Each takes the running damage and returns what is left of it.
    // Physical skills: the target's fixed physical reduction (0..1), with its bubble.
    static double calcPhysicRoundReduce(kqHero* target, int damageType, double d);
    static double calcFocusDamageAdd(const kqHero* target, double d);
    // What the target's shields leave, with the XiShou bubble when they took anything.
    static double calcShieldDefend(kqHero* target, int damageType, double d);
    // Damage turned into healing: the heal taken off d, or 0 when the target's test fails.
    static double calcDamage2Cure(kqHero* target, double& d);
    // The heal a hit also gives back, or 0.
    static double calcDamage2HpBack(kqHero* target);
    // A lethal hit asks the target's own death-attack passives; 0 when one cancels it.
    static double calcImmuneDeathAttackRate(kqHero* target, double d);

private:
    kqCombatFormula() = default;

    // calcDamage's work, once its arguments are checked.
    kqDamageOutcome resolve(kqHero* attacker, kqHero* target, kqBaseSkill* skill, bool byHpPercent, double hpPercent,
                            std::optional<int> hpBase, std::optional<double> bubbleDelay);
    struct BlowScope {
        BlowScope() { ++s_blowDepth; }
        ~BlowScope() { --s_blowDepth; }
        BlowScope(const BlowScope&) = delete;
        BlowScope& operator=(const BlowScope&) = delete;
    };
    static inline int s_blowDepth = 0;

    // The state of one hit as it goes through the pipeline.
    struct Hit;
    bool calcImmune(Hit& hit);
    bool calcHit(Hit& hit);
    void calcStepBase(Hit& hit);
    void calcStepShake(Hit& hit);
    void calcStepViolent(Hit& hit);
    void calcStepArmyTypeDamage(Hit& hit);
    void calcResist(Hit& hit);
    void calcFixDamageDefend(Hit& hit);
    void calcTargetDebuffDamageAdd(Hit& hit);
    void calcSkillDamageDefend(Hit& hit);
    void calcAntiShieldDefend(Hit& hit);
    void calcFanTan(Hit& hit);
    void calcImmuneDeathAttackRateByMyFriend(Hit& hit);
    void calcGuardTransfer(Hit& hit);
    void applyDamage(Hit& hit);
    void rewardKill(Hit& hit);
    void afterAttack(Hit& hit);
};

// Made by the battle system; nothing before.
extern kqCombatFormula* g_CombatFormula;
