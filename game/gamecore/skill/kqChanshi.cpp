/*
 * Gives the monks a shielding big skill and a passive that may restore MP. The big skill plays as
 * timed steps, and one of them calls shields, which lends each shield's strength to a shared buff
 * row just long enough to create the buff. The passive does its roll and its gain in a single
 * call.
 */
#include "game/gamecore/skill/kqChanshi.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBaseBuff.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Chanshi) {
    registry.registerSkill(SKILLID_CHANSHI_1, kqSkillMaker<kqChanshi_1>());
    registry.registerSkill(SKILLID_CHANSHI_3, kqSkillMaker<kqChanshi_3>());
}

// ---- Big skill: the shields ----------------------------------------------------------------------

kqChanshi_1::kqChanshi_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    subTargetType = ESubTargetType::Column;
}

double kqChanshi_1::getShieldRatio() const { return kqLadderAt(kShield, getLevel()); }

kqBuffLook kqChanshi_1::buffLook() const { return kqBuffLook::ChanshiShield; }

void kqChanshi_1::action() {
    // Read at each use and before the steps are built, because the wait after the shields is
    // computed from it.
    skillDurationTime = sequenceDuration();
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    // The shields come a short delay after the focus ends, so that delay is also taken off the
    // closing wait, which never drops below 3 frames.
    runSteps({call([this] {
                  riseStep(false);
                  focusStart();
              }),
              wait(hitFrame), call([this] {
                  focusEnd();
              }),
              wait(attackHitDelayTime), call([this] { shields(); }),
              wait(std::max(skillDurationTime - hitFrame - attackHitDelayTime + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] {
                  actioning = false;
                  kqSkillLine(hero, "big skill ends");
                  onSkillExecEnd();
              })});
    triggerBuff();
    popupSkillBubble();
    kqSkillLine(hero, "big skill starts");
}

void kqChanshi_1::shields() {
    if (!g_BuffSystem) return;
    // The table is looked up before it is opened for editing; without the table or the row, no
    // shield is made and the rest of the chain still plays.
    kqBuffRecord* record =
        g_DataConfig && g_DataConfig->find<kqBuffTable>() ? g_DataConfig->edit<kqBuffTable>().getRecord(kShieldBuff) : nullptr;
    if (!record) return;
    for (kqHero* target : targetList) {
        // The shared row holds this shield's points, from the monk's attack as it is now, for
        // this one creation only.
        const std::optional<double> own = record->param1;
        // With a physical attack of 1000 and a ratio of 0.65, the shield holds 650 points.
        record->param1 = self()->state().value(kqFightValue::PhysicAttack) * getShieldRatio();
        // The shielded fighter is passed as both giver and receiver, though the points come from
        // the monk.
        g_BuffSystem->createBuff(target, target, kShieldBuff, 0, 0, buffLook());
        // The saved value is optional, so a row that had no param1 gets back that absence and not
        // a zero.
        record->param1 = own;
        if (g_Audio) g_Audio->playSound("sound/se_fight_magic_heal.mp3");
    }
}

// ---- MP from a hit survived --------------------------------------------------------------------------

kqChanshi_3::kqChanshi_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::Beattacking;
}

void kqChanshi_3::action() {
    actioning = false;
    // The roll takes its chance in thousandths: 0.25 goes in as 250.
    if (!kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000)) return;
    // A won roll still gives nothing unless a last attacker is known and this fighter is male.
    if (!self()->getLastAttacker() || !self()->isMale()) return;
    popupSkillBubble();
    self()->addAndDecMp(kMp);
}
