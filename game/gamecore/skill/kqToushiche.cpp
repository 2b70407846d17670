/*
 * Runs a normal volley through its base class and a big skill through its own steps. In the big
 * skill the damage does not hang on the step list but on the stone: throwStone hands it a
 * callback, and myHitAction strikes when it lands. The end of the cast is likewise split between
 * hited and a time limit in update.
 */
#include "game/gamecore/skill/kqToushiche.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/effect/kqSpineBaseMissileEffect.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Toushiche) {
    registry.registerSkill(SKILLID_TOUSHICHE_0, kqSkillMaker<kqToushiche_0>());
    registry.registerSkill(SKILLID_TOUSHICHE_1, kqSkillMaker<kqToushiche_1>());
}

// ---- Normal attack ------------------------------------------------------------------------------

kqToushiche_0::kqToushiche_0(kqHero* owner, int id) : kqBaseDoubleMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(13), ANIMATION_SEQUENCE_PHYATTACK);
    // Widens the target in front to the heroes directly beside it in its row and column.
    subTargetType = ESubTargetType::Ten;
    missilePathType = EPathType::Bezier;
}

double kqToushiche_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Big skill ----------------------------------------------------------------------------------

kqToushiche_1::kqToushiche_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    missilePathType = EPathType::Bezier;
}

double kqToushiche_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqToushiche_1::action() {
    // Reset before beginCast, so that the limit in update is measured from this cast and not from
    // an earlier one.
    accumTime = 0;
    if (!beginCast()) {
        kqSkillLine(hero, "big skill finds no target");
        return;
    }
    // The wait after the throw is the rest of the animation but at least 3 frames: with a hit
    // frame of 25 and a length of 26 frames it is 3, not 1. It does not depend on when the stone
    // lands.
    const double d = skillDurationTime;
    runSteps({call([this] {
                  riseStep(false);
                  focusStart();
              }),
              wait(hitFrame), call([this] {
                  focusEnd();
                  throwStone();
              }),
              wait(std::max(d - hitFrame, kqFrames(3))), call([this] { restStep(); }), wait(FIGHT_RANGEWAIT_TIME),
              call([this] {
                  kqSkillLine(hero, "big skill ends");
                  onSkillExecEnd();
              })});
    popupSkillBubble();
    kqSkillLine(hero, "big skill starts");
}

// The stone is made in flight and told what to do on landing. If none is made, myHitAction is not
// called, and the limit in update still ends the cast.
void kqToushiche_1::throwStone() {
    if (!g_EffectSystem) return;
    // No stone (a flight that is no skeleton, or none at all): nothing lands.
    if (auto* stone = dynamic_cast<kqSpineBaseMissileEffect*>(g_EffectSystem->createCenterMissileEffect(hero, this)))
        stone->setCustomHitAction([this](kqHero*) { myHitAction(); });
}

void kqToushiche_1::myHitAction() {
    const int enemy = kqCombatDefine::getFlipForceType(self()->getForceType());
    if (g_EffectSystem)
        g_EffectSystem->createBombEffect(hero, enemy, kqCombatDefine::getFormationRowCenterPos(enemy, 5),
                                         kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId), 0);
    // Uses the list from the start of the cast; no new random targets are drawn on landing.
    strikeStep(targetList);
    // Given by the catapult to itself with no draw, after the blows.
    if (g_BuffSystem) g_BuffSystem->createBuff(hero, hero, kComaBuff, kComaBubbleDelay);
}

// Clears actioning whichever hero was hit, so the first report is enough to end the cast.
void kqToushiche_1::hited(kqHero*, bool, double) { actioning = false; }

void kqToushiche_1::update(double dt) {
    accumTime += dt;
    // The backstop for a cast that hears of no hit: once more than kLongest seconds have been
    // counted, it no longer counts as running.
    if (accumTime > kLongest) actioning = false;
}
