/*
 * Registers five skills that meet in one shared count of points on the owner's energy object. The
 * volley adds to the count as its missiles end, the big skill and the loot chance grow with it,
 * and the passive run at the show sets the two thresholds. Each use of that object here tests
 * energyPart() first, so a hero without one gains no points.
 */
#include "game/gamecore/skill/kqGongSunZan.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(GongSunZan) {
    registry.registerSkill(SKILLID_GONGSUNZAN_0, kqSkillMaker<kqGongSunZan_0>());
    registry.registerSkill(SKILLID_GONGSUNZAN_1, kqSkillMaker<kqGongSunZan_1>());
    registry.registerSkill(SKILLID_GONGSUNZAN_2, kqSkillMaker<kqGongSunZan_2>());
    registry.registerSkill(SKILLID_GONGSUNZAN_3, kqSkillMaker<kqGongSunZan_3>());
    registry.registerSkill(SKILLID_GONGSUNZAN_4, kqSkillMaker<kqGongSunZan_4>());
}

// ---- The volley ---------------------------------------------------------------------------------

kqGongSunZan_0::kqGongSunZan_0(kqHero* owner, int id) : kqBaseDoubleMissileAttack(owner, id) {
    // The missiles leave as the animation starts.
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_1, 0, ANIMATION_SEQUENCE_PHYATTACK);
    if (hero && self()->energyPart()) self()->energyPart()->visCongYi = true;
    setHitExtraAction([this](kqHero*, bool, double) { addCongyi(); });
}

double kqGongSunZan_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqGongSunZan_0::addCongyi() {
    if (self()->energyPart()) self()->energyPart()->addCongYi();
}

// ---- Big skill ----------------------------------------------------------------------------------

kqGongSunZan_1::kqGongSunZan_1(kqHero* owner, int id) : kqBaseMissileSuperSkill(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
}

// curCongyi is the count as the cast took it, not the live one. At level 10 with 5 points the
// ratio is 0.3 + 0.04 * 5 = 0.5.
double kqGongSunZan_1::getDamageRatio(const kqHero*) const {
    return kqLadderAt(kRatio, getLevel()) + kPerPoint * curCongyi;
}

// ---- Loot attack --------------------------------------------------------------------------------

kqGongSunZan_2::kqGongSunZan_2(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::LootAttack;
}

void kqGongSunZan_2::action() {
    actioning = false;
    lastTrigger = false;
}

// The sum is not capped here: level 1 with 3 points gives 0.1 + 0.3 = 0.4, and with 10 points 1.1,
// which goes into the roll as 1100 per mille.
double kqGongSunZan_2::chance() const {
    return kqLadderAt(kChance, getLevel()) + kPerPoint * (self()->energyPart() ? self()->energyPart()->getCongYi() : 0);
}

// A success raises lastTrigger. The next offer finds it up, lowers it and refuses without a roll,
// and the one after that rolls again; action() also lowers it.
bool kqGongSunZan_2::checkTriggerRate() {
    if (lastTrigger) {
        lastTrigger = false;
        return false;
    }
    if (!kqCombatFormula::isSucceedRate(chance() * 1000)) return false;
    popupSkillBubble();
    lastTrigger = true;
    return true;
}

// ---- Follow-up volley ---------------------------------------------------------------------------

kqGongSunZan_3::kqGongSunZan_3(kqHero* owner, int id) : kqBaseAddAttackSkill(owner, id) {
    sideType = ESideType::Enemy;
    targetType = ETargetType::Default;
    subTargetType = ESubTargetType::All;
}

bool kqGongSunZan_3::isCanTriiger() { return kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000); }

// ---- The thresholds -----------------------------------------------------------------------------

kqGongSunZan_4::kqGongSunZan_4(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqGongSunZan_4::action() {
    actioning = false;
    if (self()->energyPart()) {
        // One shift moves both thresholds, so they stay 10 apart whatever the level: a shift of 3
        // puts them at 13 and 23. The field names keep the unshifted numbers.
        const int shift = static_cast<int>(kqLadderAt(kShift, getLevel()));
        self()->energyPart()->congyi10 = kFirst + shift;
        self()->energyPart()->congyi20 = kSecond + shift;
        self()->energyPart()->congYiManJin = true;
    }
    popupSkillBubble();
}
