/*
 * Flies a layout-drawn missile from attacker to target and settles its hit. init loads the record
 * and layout, then one of the two path builders starts the drawing through flyLook and hands the
 * matching time to runFlight. The queued steps call hitAction, wait, and call hitEndAction, which
 * lets the effect end.
 */
#include "game/gamecore/effect/kqMissileEffect.hpp"

#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/effect/kqEffectPicture.hpp"
#include "game/gamecore/effect/kqSpineBaseMissileEffect.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"

namespace {
constexpr float kMissileFadeIn = 0.125f;
// A curved flight covers this many horizontal pixels a second.
constexpr float kCurveSpeed = 700;
}  // namespace

kqRefPtr<kqMissileEffect> kqMissileEffect::create(kqHero* attacker, kqHero* target, kqBaseSkill* skill) {
    kqRefPtr<kqMissileEffect> e(new kqMissileEffect());
    e->init(attacker, target, skill);
    return e;
}

void kqMissileEffect::init(kqHero* a, kqHero* t, kqBaseSkill* s) {
    attacker = a;
    target = t;
    skill = s;
    missilePathType = skill ? skill->missilePathType : EPathType::Line;
    const int flyId = skill && skill->skillRecord ? static_cast<int>(skill->skillRecord->flyEffectId.value_or(0)) : 0;
    effectRecord = effectRecordOf(flyId);
    if (!effectRecord) {
        echo("warning effecid not exist: " + std::to_string(flyId));
        return;
    }
    if (!showLayout(effectRecord->ccbi)) return;
    // hited starts out true, so the returns above leave an effect that ends at the next poll; from
    // here it lives until hitEndAction.
    hited = false;
    if (effectRecord->rotateY) turnY(attacker->getRotationY());
    if (missilePathType == EPathType::Line) createLinePathEffect();
    else createBezierPathEffect();
    playRecordSound();
    setScale(recordScale());
    attachWith(attacker.fighter(), false, ZORDER_TOP + 100000);
    // Read after the path builder has placed the node, so the first turn of a curved flight is
    // measured from its real start.
    lastPos = getPosition();
}

namespace {
kqVec2 missileEnd(const kqHero* target) {
    const kqVec2 p = findBonePosition(target, ANIMATION_FXDUMMY_BEHIT);
    const kqVec2 s = heroScale(target);
    return fighterOf(target)->getPosition() + kqVec2{p.x * s.x, p.y * s.y};
}
}  // namespace

void kqMissileEffect::createLinePathEffect() {
    const kqVec2 start = attacker->getPosition() + kqVec2{0, 60};
    const kqVec2 end = missileEnd(target.get());
    setRotation(getDegree(start, end));
    const float time = static_cast<float>(straightFlightTime(start.distance(end)));
    setPosition(start);
    kqEffectFlight look;
    look.fadeIn = kMissileFadeIn;
    look.path = kqEffectFlight::Path::Line;
    look.time = time;
    look.end = end;
    flyLook(look);
    // The fade is waited out before the flight time, and the flight is capped at 0.6 s, so the hit
    // comes at most 0.725 s after launch.
    runFlight(kqTimedSteps().wait(kMissileFadeIn).wait(time));
}

void kqMissileEffect::createBezierPathEffect() {
    const kqVec2 start = attacker->getPosition() + kqVec2{0, 60};
    const kqVec2 end = missileEnd(target.get());
    // Only the horizontal distance counts: 350 pixels take 0.5 s at any height difference, and a
    // target straight above or below is hit with no flight time.
    const float time = std::fabs(end.x - start.x) / kCurveSpeed;
    kqEffectFlight curve;
    curve.path = kqEffectFlight::Path::Curve;
    curve.time = time;
    // The curve rises 300 pixels while leaning 100 towards the target: from (200, 160) to (900,
    // 200) this point is (300, 460) and the flight lasts 1 s.
    curve.control1 = start + kqVec2{end.x - start.x > 0 ? 100.0f : -100.0f, 300};
    curve.control2 = end;
    curve.end = end;
    setPosition(start);
    flyLook(curve);
    runFlight(kqTimedSteps().wait(time));
}

void kqMissileEffect::runFlight(kqTimedSteps flight) {
    flight.call([this] { hitAction(); })
        .wait(static_cast<float>(FIGHT_RANGEWAIT_TIME))
        .call([this] { hitEndAction(); });
    runTimed(std::move(flight));
}

void kqMissileEffect::update(float) {
    // A straight flight keeps the rotation it was given at launch; only the curve changes
    // direction on the way.
    if (missilePathType != EPathType::Bezier) return;
    setRotation(getDegree(lastPos, getPosition()));
    lastPos = getPosition();
}

void kqMissileEffect::hitAction() {
    setVisible(false);
    if (!g_CombatFormula || !target) return;
    const kqDamageOutcome outcome = g_CombatFormula->calcDamage(attacker.get(), target.get(), skill);
    // The hit animation needs positive damage; a record that names no hit effect passes 0.
    if (outcome.damage > 0 && skill && skill->skillRecord)
        target->playBehitAnimation(static_cast<int>(skill->skillRecord->hitEffectId.value_or(0)));
    if (outcome.killed && g_CombatBubble) g_CombatBubble->showBubble(attacker.get(), ECombatBubble::KillMpBack, 0, 0, 1);
}

void kqMissileEffect::hitEndAction() {
    // Reached even when hitAction returned early, so the skill is told of the arrival in that case
    // too. Setting hited comes last, as it marks the effect for removal.
    if (skill) skill->hited(target.get());
    hited = true;
}
