/*
 * Liubei's big skill and automatic skill each have two forms, chosen anew at every use by whether
 * livingAlliesOf finds anyone. Each keeps its chosen ally in a member named target, which the
 * queued steps read later, so the pointer must stay valid until they have run. The big skill also
 * uses it at the next cast to undo the old link. The twin swords work through the fighter kit from
 * construction on, and the entry passive lends the shared buff table a different value for a
 * moment.
 */
#include "game/gamecore/skill/kqLiubei.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kits/kqLiubeiKit.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

namespace {


// The living heroes of the caster's side other than the caster, in formation order.
std::vector<kqHero*> livingAlliesOf(const kqHero* hero) {
    std::vector<kqHero*> allies;
    // Without a combat system the list is empty, and both skills that use it take the form for a
    // hero who stands alone.
    if (!g_CombatSystem) return allies;
    for (kqHero* other : g_CombatSystem->getHeros(fighterOf(hero)->getForceType(), true))
        if (other != hero && !fighterOf(other)->isDie()) allies.push_back(other);
    return allies;
}

}  // namespace

KQ_DEFINE_SKILLS(Liubei) {
    registry.registerSkill(SKILLID_LIUBEI_0, kqSkillMaker<kqLiubei_0>());
    registry.registerSkill(SKILLID_LIUBEI_1, kqSkillMaker<kqLiubei_1>());
    registry.registerSkill(SKILLID_LIUBEI_2, kqSkillMaker<kqLiubei_2>());
    registry.registerSkill(SKILLID_LIUBEI_3, kqSkillMaker<kqLiubei_3>());
    registry.registerSkill(SKILLID_LIUBEI_4, kqSkillMaker<kqLiubei_4>());
    registry.registerSkill(SKILLID_LIUBEI_5, kqSkillMaker<kqLiubei_5>());
}

// ---- Normal attack ------------------------------------------------------------------------------

kqLiubei_0::kqLiubei_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
}

double kqLiubei_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Big skill: Jieyi, or a heal when alone -------------------------------------------------------

kqLiubei_1::kqLiubei_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Condition_MinHpPercent, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
}

kqHero* kqLiubei_1::getTarget() const {
    kqHero* weakest = nullptr;
    // HP points are compared, not the percentage named in the constructor's aim: an ally with 300
    // of 1000 is chosen before one with 400 of 4000.
    for (kqHero* ally : livingAlliesOf(hero))
        if (!weakest || fighterOf(ally)->state().hp() < fighterOf(weakest)->state().hp()) weakest = ally;
    return weakest;
}

void kqLiubei_1::action() {
    // The last link ends before the next ally is chosen.
    if (target && fighterOf(target)->getXiShouOwner() == hero) {
        // The owner test before this leaves alone a link that another hero has since put on the
        // same ally.
        fighterOf(target)->setXiShouOwner(nullptr);
        if (g_EffectSystem) g_EffectSystem->removeByEffectId(target, kLinkEffect);
    }
    // Null when no ally lives, which also wipes the old choice, so the next cast has no link to
    // undo.
    target = getTarget();
    if (target) {
        doJieyi();
    } else {
        doAddHp();
    }
    kqSkillLine(hero, "big skill starts");
}

// Rounded up: 1001 maximum HP at level 1 gives 250.25, so 251.
void kqLiubei_1::heal() { self()->addAndDecHp(std::ceil(self()->state().maxHp() * getHpBackPercent()), false, 1); }

void kqLiubei_1::doAddHp() {
    // Alone, the heal waits for the hit time; in doJieyi it lands at once and the link takes that
    // moment.
    cast([this] { heal(); });
}

void kqLiubei_1::doJieyi() {
    heal();
    cast([this] {
        if (!target) return;
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
        // Marks the link that action looks for at the next cast. Set at the hit time, so a cast
        // cut short before it links nobody.
        fighterOf(target)->setXiShouOwner(hero);
    });
}

// Sets the busy flag itself, as it does not go through beginUse; the last step clears it before
// onSkillExecEnd. atHit is moved into its step because the steps outlive this call.
void kqLiubei_1::cast(std::function<void()> atHit) {
    actioning = true;
    const kqVec2 home = self()->getFixPosition();
    runSteps({call([this] {
                  riseStep(false);
                  focusStart();
              }),
              wait(hitFrame), call([this, atHit = std::move(atHit)] {
                  focusEnd();
                  atHit();
              }),
              wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))), moveTo(FIGHT_RETREAT_TIME, home),
              call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  kqSkillLine(hero, "big skill ends");
                  onSkillExecEnd();
              })});
    triggerBuff();
}

// ---- LiXian, or a strike when alone ---------------------------------------------------------------

kqLiubei_2::kqLiubei_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(35), ANIMATION_SEQUENCE_SKILL2);
    isAutoSkill = true;
}

void kqLiubei_2::action() {
    // Cleared first, so a strike that beginUse refuses leaves the skill idle; doLiXian sets it
    // again.
    actioning = false;
    kqHero* healthiest = nullptr;
    // Again by points, and the strict comparison keeps the first in formation order on a tie.
    for (kqHero* ally : livingAlliesOf(hero))
        if (!healthiest || fighterOf(ally)->state().hp() > fighterOf(healthiest)->state().hp()) healthiest = ally;
    if (healthiest) {
        doLiXian(healthiest);
    } else {
        doBaseAttack();
    }
}

void kqLiubei_2::doLiXian(kqHero* ally) {
    // Both values are set at each use because doBaseAttack overwrites them on the same object.
    sequenceName = ANIMATION_SEQUENCE_SKILL2;
    hitFrame = kqFrames(35);
    target = ally;
    // The sacrifice strikes nobody, so no counter-attack answers it.
    targetList.clear();
    actioning = true;
    // The two waits after the hit add up to one second: w of 0.6 is followed by 0.4. Once w comes
    // near or above 1, the second wait stays at three frames and the total grows.
    const double w = std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3));
    runSteps({call([this] {
                  // A share of his present HP, not of the maximum, rounded up before the sign is
                  // turned: 501 HP at level 1 cost 100.2, so 101.
                  self()->addAndDecHp(-std::ceil(kqLadderAt(kHpCost, getLevel()) * self()->state().hp()), false, 1);
                  riseStep(false);
                  for (int effect : kCostEffects)
                      if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, effect);
              }),
              wait(hitFrame), call([this] {
                  for (int effect : kGiftEffects)
                      if (g_EffectSystem && target) g_EffectSystem->createInstantEffect(target, effect);
              }),
              wait(w), call([this] { restStep(); }), wait(std::max(1 - w, kqFrames(3))), call([this] {
                  actioning = false;
                  // The extra action is granted here, in the last step, and before the end is
                  // reported. Earlier steps only show effects on the ally.
                  if (target) fighterOf(target)->setNeedRedo();
                  onSkillExecEnd();
              })});
    triggerBuff();
    popupSkillBubble();
}

void kqLiubei_2::doBaseAttack() {
    sequenceName = ANIMATION_SEQUENCE_PHYATTACK;
    hitFrame = 0.25;
    // The aim has to be in place before beginUse, which relies on it to fill targetList.
    sideType = ESideType::Enemy;
    targetType = ETargetType::Default;
    subTargetType = ESubTargetType::All;
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    // front() needs at least one target, so beginUse may return true only with a filled list.
    const kqVec2 stand = fighterOf(targetList.front())->getBeattackPosition(hero);
    // Raised before the first move and lowered once he is home again; the two calls must stay
    // paired.
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    // The wait after the strike is measured on the LiXian animation, as the skill was made with.
    runSteps({moveTo(FIGHT_CHARGE_TIME, stand), call([this] { riseStep(true); }), wait(hitFrame),
              call([this] { strikeStep(targetList); }), wait(std::max(skillDurationTime - hitFrame, kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
    triggerBuff();
    popupSkillBubble();
}

// ---- Twin swords --------------------------------------------------------------------------------

kqLiubei_3::kqLiubei_3(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitEnter;
    // The switch is thrown here, not in action, which only shows the bubble. Without a hero, or
    // with a kit of another type, nothing is enabled.
    if (auto* kit = hero ? self()->kitAs<kqLiubeiKit>() : nullptr)
        kit->enableTwinSwords(kqLadderAt(kXiongJian, getLevel()), kqLadderAt(kCiJian, getLevel()));
}

void kqLiubei_3::action() {
    actioning = false;
    popupSkillBubble();
}

// ---- Entry passive ------------------------------------------------------------------------------

kqLiubei_4::kqLiubei_4(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqLiubei_4::action() {
    popupSkillBubble();
    actioning = false;
    targetList = kqTargetHandler::selectTarget(hero, this, getSideType(), getTargetType(), getSubTargetType(),
                                               getTargetSexType());
    if (!g_BuffSystem) return;
    for (kqHero* target : targetList) {
        // The selection takes his side whatever the country, so the others are dropped here.
        if (fighterOf(target)->getCountry() != ECountryType::ECountryType_Shu) continue;
        if (target != hero) {
            g_BuffSystem->createBuff(hero, target, kShuBuff, 0, 0);
            continue;
        }
        // His own buff is stronger: the shared record holds his value for this one creation only.
        kqBuffRecord* record =
            g_DataConfig && g_DataConfig->find<kqBuffTable>() ? g_DataConfig->edit<kqBuffTable>().getRecord(kShuBuff) : nullptr;
        // Kept as an optional, so a record that had no value gets none back.
        const std::optional<double> own = record ? record->param1 : std::nullopt;
        // At level 4 this is 0.05 + 0.04 = 0.09.
        if (record) record->param1 = kOwnBase + kqLadderAt(kOwnBonus, getLevel());
        g_BuffSystem->createBuff(hero, target, kShuBuff, 0, 0);
        // Must follow the creation with no return in between, or allies later in the list and all
        // later buffs of this id would read his value.
        if (record) record->param1 = own;
    }
}

// ---- Last slot ----------------------------------------------------------------------------------

kqLiubei_5::kqLiubei_5(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    // Same aim and hit time as slot 0; without an override of getDamageRatio the level does not
    // raise its ratio.
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
}
