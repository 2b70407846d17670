/*
 * Turns one blow of a skill into lost HP, gained MP and the reactions of both heroes. calcDamage
 * checks the arguments and reports to the watch, while resolve passes one Hit record through the
 * steps, each of which rewrites the running damage d. The order of the steps matters: multipliers
 * come before shields, shields before the tests for a deadly blow, and those before a guard may
 * take the target's place. The chance rolls and the shake draw from one seeded generator, so
 * adding, dropping or moving a draw changes every later roll of a battle with the same seed.
 */
#include "game/gamecore/battle/kqCombatFormula.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kits/kqKit.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "native/kqGlobalUtil.hpp"

kqCombatFormula* g_CombatFormula = nullptr;

namespace {

using V = kqFightValue;
double heroValue(const kqHero* hero, kqFightValue v) { return hero->state().value(v); }

// One seed for the whole client: the last one given to setRandomSeed.
int64_t g_randomSeed = 0;

// The share of the defence that is taken off the attack in calcStepBase, before the target's
// spirit is added to it.
constexpr double kDefendFactor = 0.6;
// A big boss loses at most this many times the base damage to one blow: with a base of 200, at
// most 1000.
constexpr double kBossCapFactor = 5;

// An absent table value counts as 0, and a fraction is cut off.
int intOf(const std::optional<double>& v) { return v ? static_cast<int>(*v) : 0; }

std::string sideName(const kqHero* hero) { return kqCombatDefine::ForceTypeDesc(hero->getForceType()); }

void showWord(kqHero* hero, int kind, double seconds) {
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, kind, 0, 0, seconds);
}

}  // namespace

// The working state of one blow, living only as long as one call of resolve. It owns none of the
// heroes or the skill it points to.
struct kqCombatFormula::Hit {
    kqHero* attacker = nullptr;
    kqHero* target = nullptr;  // becomes the guard when it takes the hit over
    kqBaseSkill* skill = nullptr;
    int damageType = 0;
    int skillType = 0;
    int skillId = 0;
    bool byHpPercent = false;
    double hpPercent = 0;
    std::optional<int> hpBase;
    std::optional<double> bubbleDelay;

    double d = 0;         // the running damage
    // Kept apart from d because the boss cap is measured against it, while d goes on changing.
    double base = 0;      // the base of step 6
    double heal = 0;      // what the target gets back
    // Set when d was taken from somebody's maximum HP; the skill's damage ratio is then left out.
    bool percentDamage = false;
    bool violent = false;
    // Noted before any damage is dealt, so that hitting a hero who is already dead earns no kill
    // reward.
    bool targetWasDead = false;
    bool killed = false;

    bool physic() const { return damageType == ESkillDamageType::Physic; }
    bool magic() const { return damageType == ESkillDamageType::Magic; }
};

// The caller owns the returned object; g_CombatFormula is not set here.
kqCombatFormula* kqCombatFormula::create() {
    auto* formula = new kqCombatFormula();
    // A starting point only: every battle from the server reseeds with the server's seed. The
    // millisecond count keeps the clock's fraction in a whole-number seed.
    setRandomSeed(battleMilliseconds());
    return formula;
}

// ---- Random numbers ---------------------------------------------------------------------------

bool kqCombatFormula::isSucceedRate(double rate) {
    // The rate is in thousandths. A rate of 0 or less, or one that is not a number, fails without
    // taking a draw, so whether a modifier is present also shifts the rolls that follow.
    if (!(rate > 0)) return false;
    const int r = kqGlobalUtil::Instance().RandomRange();
    // A draw of 37 becomes 370, which passes at a rate of 400 and fails at 360. Equality passes,
    // so even a rate of 5 succeeds on a draw of 0.
    const bool passed = (r * 10) % 1000 <= rate;
    if (kqBattleWatch* watch = g_CombatSystem ? g_CombatSystem->watch : nullptr) watch->onChance(rate, r, passed);
    return passed;
}

double kqCombatFormula::randomRange(double low, double high) {
    // The whole-number draw moves the result in hundredths of the width. From 0.9 to 1.1, a draw
    // of 50 gives 0.9 + 50 / (5 * 100) = 1.0.
    const int r = kqGlobalUtil::Instance().RandomRange();
    // A range of no width is its low end; the draw is still taken, so the order stays.
    if (high == low) return low;
    // In exactly this order, so that the results match the stand-in server's to the last bit.
    return low + r / ((1 / (high - low)) * 100);
}

void kqCombatFormula::setRandomSeed(int64_t seed) {
    g_randomSeed = seed;
    kqGlobalUtil::Instance().RandomSeed(seed);
    kqCombatGlobal::seedPictureRandom(seed);
}

void kqCombatFormula::setRandomSeedOf(const nlohmann::ordered_json& battleInfo) {
    const nlohmann::ordered_json& seed = kqRecord::at(battleInfo, "RandomSeed");
    setRandomSeed(kqRecord::whole<int64_t>(seed));
}

// This is the seed last set, not the generator's present position: seeding with it again starts
// the draws over.
int64_t kqCombatFormula::getRandomSeed() { return g_randomSeed; }

// Cuts towards zero, so 12.9 gives 12. NaN and infinity give 0, because converting them to a whole
// number is undefined.
long long kqCombatFormula::wholeAmount(double d) {
    if (!std::isfinite(d)) return 0;
    constexpr double kLimit = 9.0e18;  // below 2^63, so the conversion is defined
    return static_cast<long long>(std::clamp(d, -kLimit, kLimit));
}

// A null target is treated like one on the enemy side. Immune has no entry here, since calcImmune
// picks its own word by the reason.
int kqCombatFormula::getDamageBubbleType(const kqHero* target, int damageResult) {
    const bool left = target && target->getForceType() == ForceType::Left;
    switch (damageResult) {
        case EDamageResult::Unhit: return ECombatBubble::Unhit;
        case EDamageResult::Hit: return left ? ECombatBubble::SelfDecHp : ECombatBubble::EnemyDecHp;
        case EDamageResult::Violent: return left ? ECombatBubble::SelfViolentDecHp : ECombatBubble::EnemyViolentDecHp;
        default: return ECombatBubble::Unknown;
    }
}

// The first living hero of the side whose kit says it guards is taken, so list order decides
// between several. The result can be the hero passed in.
kqHero* kqCombatFormula::getGuard(const kqHero* hero) {
    if (!hero || !g_CombatSystem) return nullptr;
    for (kqHero* friendHero : g_CombatSystem->getHeros(hero->getForceType(), true)) {
        if (friendHero && !friendHero->isDie() && friendHero->kit && friendHero->kit->guards(*friendHero))
            return friendHero;
    }
    return nullptr;
}

// ---- The pipeline -------------------------------------------------------------------------------

kqDamageOutcome kqCombatFormula::calcDamage(kqHero* attacker, kqHero* target, kqBaseSkill* skill, bool byHpPercent,
                                            double hpPercent, std::optional<int> hpBase,
                                            std::optional<double> bubbleDelay) {
    // Such a call returns before anything is counted or drawn, and reads as an immune blow to the
    // caller.
    if (!attacker || !target || !skill) {
        echo("kqCombatFormula:calcDamage: a hit needs an attacker, a target and a skill; nothing done");
        return {EDamageResult::Immune, 0, false};
    }
    kqBattleWatch* const watch = g_CombatSystem ? g_CombatSystem->watch : nullptr;
    if (!watch) return resolve(attacker, target, skill, byHpPercent, hpPercent, hpBase, bubbleDelay);
    // Read before the blow, which changes the target's state. resolve asks for the ratio again, so
    // getDamageRatio must draw no random number and change nothing, or a watched battle would run
    // differently from an unwatched one.
    const double ratio = skill->getDamageRatio(target);
    const kqDamageOutcome out = resolve(attacker, target, skill, byHpPercent, hpPercent, hpBase, bubbleDelay);
    watch->onBlow(*attacker, *target, ratio, out);
    return out;
}

kqDamageOutcome kqCombatFormula::resolve(kqHero* attacker, kqHero* target, kqBaseSkill* skill, bool byHpPercent,
                                         double hpPercent, std::optional<int> hpBase,
                                         std::optional<double> bubbleDelay) {
    // It needs a name: a nameless temporary would end on this line, while this one lasts until
    // resolve returns by whichever path.
    const BlowScope inBlow;
    Hit hit;
    hit.attacker = attacker;
    hit.target = target;
    hit.skill = skill;
    if (skill->skillRecord) {
        hit.damageType = intOf(skill->skillRecord->damageType);
        hit.skillType = intOf(skill->skillRecord->skillType);
    }
    hit.skillId = skill->skillId;
    hit.byHpPercent = byHpPercent;
    hit.hpPercent = hpPercent;
    hit.hpBase = hpBase;
    hit.bubbleDelay = bubbleDelay;
    // Counted ahead of the immunity and hit tests, so blows that do no damage count too.
    ++target->hitCount;

    // 1-2: the attacker's own rules before anything is tested.
    if (attacker->kit) attacker->kit->beforeStrike(*attacker, *target);
    // 3-4
    if (calcImmune(hit)) {
        echo(sideName(attacker) + attacker->getHeroName() + " hit " + target->getHeroName() + ", immune damage");
        return {EDamageResult::Immune, 0, false};
    }
    if (!calcHit(hit)) {
        echo(sideName(attacker) + attacker->getHeroName() + " unhit " + target->getHeroName() + ", make damage 0");
        return {EDamageResult::Unhit, 0, false};
    }
    // 5
    hit.targetWasDead = target->isDie();
    // Set only for a blow that lands, and before the passive skills below run, so that they find
    // the current attacker.
    target->lastAttacker = attacker;
    // 6-8
    calcStepBase(hit);
    // Taken from the base even when the percentage below replaces d, so a percentage blow on a big
    // boss is capped by attack and defence as well.
    const double bossCap = hit.base * kBossCapFactor;
    if (hit.byHpPercent && !kqCombatGlobal::isPrologueBattle()) {
        // Against a big boss the percentage is always of the attacker's maximum HP: 0.1 from an
        // attacker with 2000 HP gives 200, however much the boss has. For others, a missing hpBase
        // means the target's maximum HP.
        if (target->isBigBoss()) hit.hpBase = EDamageHpCalc::Attack;
        hit.d = hit.hpBase == EDamageHpCalc::Attack ? attacker->state().maxHp() * hit.hpPercent : target->state().maxHp() * hit.hpPercent;
        hit.percentDamage = true;
    }
    // 9-18: the value steps.
    calcStepShake(hit);
    calcStepViolent(hit);
    calcStepArmyTypeDamage(hit);
    calcResist(hit);
    calcFixDamageDefend(hit);
    calcTargetDebuffDamageAdd(hit);
    if (!hit.percentDamage) hit.d *= skill->getDamageRatio(target);
    hit.d = calcPhysicRoundReduce(target, hit.damageType, hit.d);
    calcSkillDamageDefend(hit);
    hit.d = calcFocusDamageAdd(target, hit.d);
    // 19-25: shields, reflection and the rules that may bring the damage to 0.
    hit.d = calcShieldDefend(target, hit.damageType, hit.d);
    calcAntiShieldDefend(hit);
    calcFanTan(hit);
    if (attacker->kit) attacker->kit->adjustDealtDamage(*attacker, hit.d);
    hit.heal = calcDamage2Cure(target, hit.d);
    hit.heal += calcDamage2HpBack(target);
    if (target->kit) target->kit->capTakenDamage(*target, hit.d, false);
    // 26-29
    hit.d = std::ceil(hit.d);
    // These skills run before the deadly blow is tested, so the test sees the HP they leave
    // behind.
    target->execPassiveSkill(EPassiveTriggerType::Behit);
    hit.d = calcImmuneDeathAttackRate(target, hit.d);
    calcImmuneDeathAttackRateByMyFriend(hit);
    // 30-31
    calcGuardTransfer(hit);
    // From here on the hero to use is hit.target, which may be the guard; the parameter target
    // still names the hero first hit.
    if (hit.target->kit) hit.target->kit->adjustTakenDamage(*hit.target, *attacker, hit.d);
    // 32-33
    const int result = hit.violent ? EDamageResult::Violent : EDamageResult::Hit;
    // Pride multiplies a whole damage again: the hit takes whole HP points.
    if (!std::isfinite(hit.d)) {
        echo("kqCombatFormula:calcDamage: the damage is no finite number; counted as 0");
        hit.d = 0;
    }
    hit.d = std::ceil(hit.d);
    echoDebug(sideName(attacker) + attacker->getHeroName() + " attack " + hit.target->getHeroName() +
         (hit.violent ? ", make violent damage: " : ", make normal damage: ") + std::to_string(wholeAmount(hit.d)));
    // With a base of 200, a blow of 1500 is cut to 1000. This comes after the last multiplier, so
    // nothing can raise the damage above the cap again.
    if (hit.d > bossCap && hit.target->isBigBoss()) hit.d = std::ceil(bossCap);
    // 34-38
    attacker->addDamageStat(hit.d);
    applyDamage(hit);
    rewardKill(hit);
    // The healing waits until the damage and the kill are settled, so it cannot save a hero this
    // blow has killed. rewardKill must come first because it sets hit.killed.
    if (!hit.killed && hit.heal > 0) hit.target->addAndDecHp(hit.heal, false, 1, 0.4);
    afterAttack(hit);
    // A blow that shields or passive skills brought down to 0 still reports Hit or Violent, not
    // Immune.
    return {result, wholeAmount(hit.d), hit.killed};
}

// The first reason that applies decides the word shown, and full immunity is asked first so that
// its word wins over the single kinds. Returning true ends the blow before the hit roll.
bool kqCombatFormula::calcImmune(Hit& hit) {
    kqHero* target = hit.target;
    int bubble = ECombatBubble::Unknown;
    if (target->isImmunePhysic() && target->isImmuneMagic()) {
        bubble = ECombatBubble::ImmuneAll;
    } else if (target->isHitImmuneByChance()) {
        bubble = ECombatBubble::ImmuneAll;
    } else if (target->kit && target->kit->hidesFromHits()) {
        bubble = ECombatBubble::ImmuneAll;
    } else if (hit.physic() && target->isImmunePhysic()) {
        bubble = ECombatBubble::ImmunePhysic;
    } else if (hit.magic() && target->isImmuneMagic()) {
        bubble = ECombatBubble::ImmuneMagic;
    } else if (target->isImmuneSkillProperty(hit.skillType)) {
        bubble = ECombatBubble::ImmuneSkillProperty;
    }
    if (bubble == ECombatBubble::Unknown) return false;
    showWord(target, bubble, 0.8);
    return true;
}

bool kqCombatFormula::calcHit(Hit& hit) {
    if (kqCombatGlobal::isPrologueBattle()) return true;
    // However far apart the two values are, the rate stays between 700 and 950 thousandths. Hit
    // 900 against Dodge 350 gives 550, which is raised to 700.
    const double rate = std::clamp(heroValue(hit.attacker, V::Hit) - heroValue(hit.target, V::Dodge), 700.0, 950.0);
    if (isSucceedRate(rate)) return true;
    showWord(hit.target, ECombatBubble::Unhit, 0.8);
    hit.target->playDodgeAnimation();
    if (hit.target->kit) hit.target->kit->onDodged(*hit.target);
    return false;
}

// A blow that is not physical uses the magic values. An attack of 500 against a defence of 200
// with spirit 0.1 gives 500 - 200 * 0.7 = 360; an attack of 100 against 200 gives 10000 / 510,
// about 19.6, so a weak attack still does something.
void kqCombatFormula::calcStepBase(Hit& hit) {
    const bool physic = hit.physic();
    const double attack = heroValue(hit.attacker, physic ? V::PhysicAttack : V::MagicAttack);
    const double defend = heroValue(hit.target, physic ? V::PhysicDefend : V::MagicDefend);
    const double spirit = heroValue(hit.target, physic ? V::Courage : V::Knowledge);
    // The division happens only when the attack is below the defence, so never by 0.
    hit.base = attack < defend ? attack * attack / (2.55 * defend) : attack - defend * (kDefendFactor + spirit);
    hit.d = hit.base;
}

// Takes exactly one draw for every blow that lands, including percentage blows.
void kqCombatFormula::calcStepShake(Hit& hit) { hit.d *= randomRange(0.9, 1.1); }

void kqCombatFormula::calcStepViolent(Hit& hit) {
    // Violent 400 against Tough 150 gives 250 thousandths; the limits keep a critical hit possible
    // for the weakest attacker and uncertain for the strongest.
    const double rate = std::clamp(heroValue(hit.attacker, V::Violent) - heroValue(hit.target, V::Tough), 50.0, 300.0);
    // Drawn first, whatever the skill, so that Diaochan's hits keep the draw order.
    const bool succeeded = isSucceedRate(rate);
    hit.violent = succeeded && hit.skillId != SKILLID_DIAOCHAN_1;
    // A factor below 1 is raised to 1, so a critical hit never weakens the blow.
    if (hit.violent) hit.d *= std::max(1.0, heroValue(hit.attacker, V::ViolentPercent));
}

void kqCombatFormula::calcStepArmyTypeDamage(Hit& hit) {
    const rvHeroRecord* record = getHeroDetailById(hit.target->getTemplateId());
    if (!record) return;
    const int arms = intOf(record->armsType);
    // Bonuses are measured from the damage before this step, so they add up instead of
    // multiplying: 100 with a bonus of 0.2 gives 120.
    const double before = hit.d;
    const kqFighterState& a = hit.attacker->state();
    for (const auto& [kind, extra] : {std::pair{EArmsType::EArmsType_Infantry, kqModifier::InfantryDamage},
                                      std::pair{EArmsType::EArmsType_Cavalry, kqModifier::CavalryDamage},
                                      std::pair{EArmsType::EArmsType_Archer, kqModifier::ArcherDamage}}) {
        if (a.modifier(extra) > 0 && arms == kind) hit.d += before * a.modifier(extra);
    }
}

// Physical blows are tested against Resist and magic ones against MagicResist, with one draw
// either way; another damage type takes none. A share of 0.3 turns 200 into 140, and a share above
// 1 gives 0 instead of a negative damage.
void kqCombatFormula::calcResist(Hit& hit) {
    const kqHero* t = hit.target;
    if (hit.physic()) {
        if (isSucceedRate(std::clamp(heroValue(t, V::Resist), 50.0, 350.0))) {
            hit.d = std::max(0.0, hit.d * (1 - heroValue(t, V::ResistPercent)));
            showWord(hit.target, ECombatBubble::Block, 1);
        }
    } else if (hit.magic()) {
        if (isSucceedRate(std::clamp(heroValue(t, V::MagicResist), 50.0, 350.0))) {
            hit.d = std::max(0.0, hit.d * (1 - heroValue(t, V::MagicResistPercent)));
            showWord(hit.target, ECombatBubble::Resist, 1);
        }
    }
}

void kqCombatFormula::calcFixDamageDefend(Hit& hit) {
    // Flat amounts, applied after the multipliers above: 50 with 20 pierce against 90 block would
    // be -20 and becomes 1.
    hit.d = std::max(hit.d + heroValue(hit.attacker, V::PierceDamage) - heroValue(hit.target, V::Block), 1.0);
}

void kqCombatFormula::calcTargetDebuffDamageAdd(Hit& hit) {
    const kqHero* t = hit.target;
    // Several of these states at once still give the bonus only once.
    if (t->isHunmi() || t->isMabi() || t->isMeihuo() || t->isChenmo()) {
        hit.d = std::max(hit.d * (1 + hit.attacker->state().modifier(kqModifier::ControlledDamage)), 1.0);
    }
    hit.d = hit.d * (1 + hit.attacker->getMaleAttackDamageAdd()) * (1 + t->getPropertyDamageFactor(hit.skillType));
}

double kqCombatFormula::calcPhysicRoundReduce(kqHero* target, int damageType, double d) {
    if (damageType != ESkillDamageType::Physic) return d;
    // The clamp keeps the reduction from raising the damage or turning it negative: 0.25 takes 200
    // to 150, and 1 takes it to 0.
    const double r = std::clamp(target->getFixPhysicRoundReduce(), 0.0, 1.0);
    if (r <= 0) return d;
    showWord(target, ECombatBubble::JianMian, 0.8);
    return d * (1 - r);
}

void kqCombatFormula::calcSkillDamageDefend(Hit& hit) {
    if (hit.physic()) {
        // Bonus and defence multiply: 100 with a bonus of 0.2 against a defence of 0.25 gives 100
        // * 1.2 * 0.75 = 90.
        hit.d = hit.d * (1 + hit.attacker->getSkillPhysicDamage()) * (1 - hit.target->getSkillPhysicDefend());
    } else if (hit.magic()) {
        hit.d = hit.d * (1 + hit.attacker->getSkillMagicDamage()) * (1 - hit.target->getSkillMagicDefend());
    }
    // The last step that enforces a minimum of 1. The shields and rescue rules that follow may
    // bring the damage to 0.
    hit.d = std::max(hit.d, 1.0);
}

double kqCombatFormula::calcFocusDamageAdd(const kqHero* target, double d) {
    const double focus = target->state().modifier(kqModifier::FocusDamage);
    return focus > 0 ? d * (1 + focus) : d;
}

double kqCombatFormula::calcShieldDefend(kqHero* target, int damageType, double d) {
    // The shield returns what it could not absorb, and that remainder is the damage that goes on.
    const double left = target->useDamageShield(d, damageType);
    if (d - left > 0) showWord(target, ECombatBubble::XiShou, 1);
    return left;
}

void kqCombatFormula::calcAntiShieldDefend(Hit& hit) {
    kqHero* t = hit.target;
    const double left = t->useAntiDamageShield(hit.d);
    const double absorbed = hit.d - left;
    hit.d = left;
    // Passing this test means the shield took part in this blow, so finding it empty below means
    // this blow broke it.
    if (absorbed <= 1) return;
    showWord(t, ECombatBubble::XiShou, 1);
    // The hit that breaks the shield punishes its attacker.
    if (t->getAntiDamageShield() <= 0) {
        // The penalty is a share of the attacker's own maximum HP, whatever the size of the blow:
        // 0.1 of 3000 costs 300.
        hit.attacker->addAndDecHp(-(t->getFantanDamagePercent() * hit.attacker->state().maxHp()));
        showWord(t, ECombatBubble::FanTan, 1);
    }
}

void kqCombatFormula::calcFanTan(Hit& hit) {
    kqHero* t = hit.target;
    // The modifier is a fraction, brought to thousandths here: 0.2 becomes 200.
    if (!isSucceedRate(t->state().modifier(kqModifier::ReflectRate) * 1000)) return;
    const double part = hit.d * t->state().modifier(kqModifier::ReflectPercent);
    hit.d -= part;
    // The part goes straight to the attacker's HP without a new calcDamage, so it cannot be
    // reflected back. Of 200 damage with a share of 0.25, 50 returns and 150 goes on.
    hit.attacker->addAndDecHp(-part);
    showWord(t, ECombatBubble::FanTan, 1);
}

double kqCombatFormula::calcDamage2Cure(kqHero* target, double& d) {
    if (!isSucceedRate(target->state().modifier(kqModifier::Damage2CureRate))) return 0;
    const double heal = std::ceil(d * target->state().modifier(kqModifier::Damage2CurePercent));
    d -= heal;
    target->popupPassiveSkillBubble(target->getDamage2CureSkill());
    return heal;
}

// Unlike the cure above, this leaves the damage alone and depends on maximum HP: 0.02 of 5000
// heals 100.
double kqCombatFormula::calcDamage2HpBack(kqHero* target) {
    if (!isSucceedRate(target->state().modifier(kqModifier::Damage2HpBackRate))) return 0;
    target->popupPassiveSkillBubble(target->getDamage2HpBackSkill());
    return std::ceil(target->state().maxHp() * target->state().modifier(kqModifier::Damage2HpBackPercent));
}

double kqCombatFormula::calcImmuneDeathAttackRate(kqHero* target, double d) {
    // Damage equal to the remaining HP already counts as deadly.
    if (d < target->state().hp()) return d;
    // The flag is cleared first so that a rescue from an earlier blow cannot count again. The
    // passive skills run below may set it, with the damage stored for them to read.
    target->setImmuneDeathAttack(false);
    target->setDeathAttackDamage(d);
    target->execPassiveSkill(EPassiveTriggerType::DeathAttack);
    return target->getImmuneDeathAttack() ? 0 : d;
}

void kqCombatFormula::calcImmuneDeathAttackRateByMyFriend(Hit& hit) {
    // If the hero's own skill has already brought the damage to 0, it is below the HP of a living
    // hero and no friend's skill is used up.
    if (hit.d < hit.target->state().hp() || !g_CombatSystem) return;
    for (kqHero* friendHero : g_CombatSystem->getHeros(hit.target->getForceType(), true)) {
        for (const auto& friendSkill : friendHero->skillList) {
            // The trigger type is tested first, so doDiDang runs only on skills made for this
            // check. The search stops at the first success, so one rescue is spent for each blow.
            if (friendSkill->passiveTriggerType == EPassiveTriggerType::DeathAttack_NahunCheck &&
                friendSkill->doDiDang(hit.target)) {
                hit.d = 0;
                return;
            }
        }
    }
}

void kqCombatFormula::calcGuardTransfer(Hit& hit) {
    if (!hit.target->state().has(kqFighterFlag::Guard)) return;
    kqHero* guard = getGuard(hit.target);
    if (!guard) return;
    // A target that is its own guard shows no transfer word, but its share below still applies.
    if (guard != hit.target) showWord(hit.target, ECombatBubble::ZhuanYi, 1);
    hit.target = guard;
    // The guard has a kit, since getGuard accepts no hero without one. A share of 0.5 turns 101
    // into 51.
    hit.d = std::ceil(hit.d * guard->kit->guardShare());
}

void kqCombatFormula::applyDamage(Hit& hit) {
    // A blow of 0 changes no HP and gives the target no MP.
    if (hit.d <= 0) return;
    kqHero* t = hit.target;
    t->addAndDecHp(-hit.d, hit.violent, hit.skill->hitBubbleCount, hit.bubbleDelay);
    // MP for the hit taken: its share of the maximum HP in percent, at least 2.
    double mp = t->state().maxHp() > 0 ? std::max(std::ceil(hit.d / t->state().maxHp() * 100), 2.0) : 2.0;
    // A blow of 450 on 3000 HP gives 15 MP, which the prologue raises to 35. The prologue is
    // tested first, so the reduced gains of the two avatars do not apply there.
    if (kqCombatGlobal::isPrologueBattle()) {
        mp = std::ceil(mp * 2.3);
    } else if (t->getAvatarTemplateId() == kAvatarHuatuo) {
        mp *= 0.5;
    } else if (t->getAvatarTemplateId() == kAvatar1038) {
        mp *= 0.3;
    }
    t->addAndDecMp(mp);
}

void kqCombatFormula::rewardKill(Hit& hit) {
    // Alive before the hit is asked of the hero first hit; dead now of the one that took it.
    if (hit.targetWasDead || !hit.target->isDie()) return;
    hit.killed = true;
    kqHero* a = hit.attacker;
    // Only the word depends on the side or the battle type; the MP below is granted to any
    // attacker.
    if (a->getForceType() == ForceType::Left || (g_CombatSystem && g_CombatSystem->isPvPCombatType())) {
        showWord(a, ECombatBubble::KillMpBack, 1);
    }
    a->addAndDecMp(a->getAvatarTemplateId() == kAvatar1038 ? 15 : 30);
    if (a->kit) a->kit->onKill(*a, *hit.target);
    hit.skill->onKillTargeted(hit.target);
    // Goes by index and reads the size afresh each turn, because a skill run here might add to the
    // list and leave iterators dangling.
    for (size_t i = 0; i < a->skillList.size(); ++i) {
        if (a->skillList[i]->passiveTriggerType == EPassiveTriggerType::killTarget) a->skillList[i]->execMySkill();
    }
}

void kqCombatFormula::afterAttack(Hit& hit) {
    // Blows of passive skills stop here. Otherwise a passive skill that deals damage while
    // Attacking is handled could set itself off again without end.
    if (hit.skill->isPassiveSkill) return;
    kqHero* a = hit.attacker;
    kqHero* t = hit.target;
    // Replaced before the Attacking skills run, so they find the hero who really took this blow,
    // the guard included.
    a->lastTargetList = {kqRefPtr<kqHero>(t)};
    a->execPassiveSkill(EPassiveTriggerType::Attacking);
    // The target reacts only if it lived through a blow that cost it HP.
    if (hit.killed || hit.d <= 0) return;
    if (t->kit) t->kit->onHitSurvived(*t);
    t->execPassiveSkill(EPassiveTriggerType::Beattacking);
}
