/*
 * Registers three skills that reach the fighter at three different times. The big skill drains
 * through a callback set in its constructor, the stance passive hands its ladder value to the
 * fighter's kit when its action runs, and the infantry passive changes the fighter in the
 * constructor itself.
 */
#include "game/gamecore/skill/kqHubenjun.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/skill/kits/kqHubenjunKit.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Hubenjun) {
    registry.registerSkill(SKILLID_HUBENJUN_1, kqSkillMaker<kqHubenjun_1>());
    registry.registerSkill(SKILLID_HUBENJUN_3, kqSkillMaker<kqHubenjun_3>());
    registry.registerSkill(SKILLID_HUBENJUN_4, kqSkillMaker<kqHubenjun_4>());
}

// ---- Big skill: the draining strike --------------------------------------------------------------

kqHubenjun_1::kqHubenjun_1(kqHero* owner, int id) : kqBaseSuperSkill(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(25), nullptr);
    skillDurationDelayTime = 0.15;
    setCustomExtraAction([this](kqHero* target) { myExtraAction(target); });
}

double kqHubenjun_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// A target that is null or already dead is skipped. The drain is a signed change of MP, so 20 goes
// in as -20.
void kqHubenjun_1::myExtraAction(kqHero* target) {
    if (target && !fighterOf(target)->isDie()) fighterOf(target)->addAndDecMp(-kMpDrain);
}

// ---- The stance -------------------------------------------------------------------------------------

kqHubenjun_3::kqHubenjun_3(kqHero* owner, int id) : kqBasePreBuffSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqHubenjun_3::action() {
    actioning = false;
    // A fighter without this kit gives null here; the stance is then skipped, but the skill still
    // ends and shows its bubble.
    if (auto* kit = self()->kitAs<kqHubenjunKit>()) kit->enableStance(kqLadderAt(kStance, getLevel()));
    popupSkillBubble();
}

// ---- Against infantry -------------------------------------------------------------------------------------

kqHubenjun_4::kqHubenjun_4(kqHero* owner, int id) : kqBasePreBuffSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    passiveTriggerType = EPassiveTriggerType::InitShow;
    // Making the object is itself the effect, so a second instance for the same hero would add the
    // share again. The check lets the skill be made without an owner.
    if (hero) self()->addBubingDamagePercent(kqLadderAt(kInfantry, getLevel()));
}
