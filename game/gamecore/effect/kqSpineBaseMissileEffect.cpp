/*
 * Flies skeleton-drawn missiles and carries out what they do on arrival. A create function fills
 * in the record, heroes and path kind, loads the skeleton, then plans a straight flight or a
 * ballistic throw. Both plans end in runFlight, which queues the flight time, hitAction, the
 * ranged wait and hitEndAction. Drawing is separate from that timing: flyLook moves a straight
 * missile and updateBezier a thrown one. The classes differ in how they pick start, end and
 * duration, and in hitAction, which applies damage, calls a custom action or creates a bomb
 * effect.
 */
#include "game/gamecore/effect/kqSpineBaseMissileEffect.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/effect/kqEffectPicture.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"

namespace {
// The ballistic model: design pixels per model unit, gravity in model units per s².
constexpr double kPixelsPerUnit = 300;
constexpr double kGravity = 9.8;
// The hit fires this much before the throw reaches its end point.
constexpr double kHitLead = 0.033;
// Point-to-point flights are drawn faster than their distance says.
constexpr double kPointFlightFactor = 0.43;
// Seconds spent fading in before the flight time starts to count, so they delay the hit as well.
constexpr float kSpineMissileFadeIn = 0.125f;
// Longest straight flight in seconds. Past the distance where it applies, a missile gets faster
// instead of arriving later.
constexpr double kMaxFlight = 0.6;
// The stone the first battle's missiles burst into.
constexpr int kGuideBombEffect = 1600013;
constexpr int kGuideBehitEffect = 1002;

// Missiles with their own faster flight, and those drawn unturned.
bool isFastRecord(int id) { return id == 104300012 || id == 103100012; }
bool isUnturnedRecord(int id) { return id == 230000 || id == 103900022 || id == 102700002 || id == 100700012; }
// The missile that leaves from its attacker's bone19.
constexpr int kBoneStartRecord = 104400012;

// A missing record or id gives 0, which matches none of the special ids above, so such a missile
// takes the ordinary branches.
int recordId(const kqEffectRecord* record) { return record && record->id ? static_cast<int>(*record->id) : 0; }

// The bone's offset is multiplied by the hero's scale before the fighter's position is added:
// fighter at (100, 200), scale 2, bone (10, 50) gives (120, 300).
kqVec2 scaledBone(const kqHero* hero, const std::string& bone, int side = 0) {
    const kqVec2 p = findBonePosition(hero, bone, side);
    const kqVec2 s = heroScale(hero);
    return fighterOf(hero)->getPosition() + kqVec2{p.x * s.x, p.y * s.y};
}
}  // namespace

// Shared with the layout-drawn missile, so both kinds take the same time over the same distance.
double straightFlightTime(double distance) { return std::min(distance / MISSILE_SPEED, kMaxFlight); }

// ---- kqSpineBaseMissileEffect --------------------------------------------------------------

std::optional<kqMissileThrow> kqSpineBaseMissileEffect::getSpeedAndDuration(kqVec2 start, kqVec2 end,
                                                                            double angle) {
    // All the throw's arithmetic is in model units, so that gravity applies directly: 600 pixels
    // to the right is x = 2. updateBezier multiplies by the same constant to get back to pixels.
    const double x = (end.x - start.x) / kPixelsPerUnit;
    const double y = (end.y - start.y) / kPixelsPerUnit;
    double a = angle * 3.14 / 180;
    // Mirrors the angle for a throw to the left. x and tan(a) are then both negative, so their
    // product, the height of the launch line above the end point, stays positive.
    if (x < 0) a = -a;
    const double lift = x * std::tan(a) - y;
    // No throw at that angle passes through the end point: no distance to cover, or the end
    // lies above the launch line (a charmed hero aiming at a neighbour of its own side).
    if (x == 0 || !(lift > 0)) return std::nullopt;
    kqMissileThrow out;
    // Comes from putting the end point into y = x tan(a) - g x² / (2 vx²). For x = 2, y = 0 and 45
    // degrees, lift is about 2, vx and vy about 3.13, and the duration 0.639 - 0.033 = 0.606 s.
    // For x = -2 only vx changes sign. The x == 0 test above must stay beside the lift test: a
    // target straight below has positive lift, but vx would be 0 and the duration 0 / 0.
    out.vx = x * std::sqrt(kGravity / 2 / lift);
    out.vy = out.vx * std::tan(a);
    out.duration = x / out.vx - kHitLead;
    return out;
}

void kqSpineBaseMissileEffect::updateBezier(double dt) {
    // Straight flights are moved by flyLook. Without this return the two would both set the
    // position.
    if (missilePathType != EPathType::Bezier) return;
    missleAccumTime += dt;
    const double t = missleAccumTime;
    // Worked out from the launch point and the total time, not added up frame by frame, so frame
    // length doesn't bend the path. With both speeds at 3.13, 0.3 s after launch is about 282
    // pixels across and 149 up.
    const kqVec2 position = initPosition + kqVec2{static_cast<float>(vx0 * t * kPixelsPerUnit),
                                                              static_cast<float>((vy0 * t - 0.5 * kGravity * t * t) *
                                                                                 kPixelsPerUnit)};
    // Must run before lastPos is overwritten: the missile points along the step it has just made.
    setRotation(getDegree(lastPos, position));
    lastPos = position;
    setPosition(position);
}

// Reads effectRecord and attacker, so a create function must set both before calling it. On false
// no flight has been planned, and the callers return the effect without attaching it.
bool kqSpineBaseMissileEffect::makeSkeleton(const std::string& skeletonFile, const std::string& atlasFile,
                                            const std::string& sequence, bool speedFlag) {
    // The flight is timed by the missile's own steps; its skeleton is only a picture.
    kqEffectSkeletonLook look;
    look.file = skeletonFile;
    look.atlas = atlasFile;
    look.sequence = sequence;
    look.loop = true;
    if (speedFlag && effectRecord->isTimeScale) look.timeScale = static_cast<float>(COMBAT_ANIMATION__EFFECT_TIMESCALE);
    if (!showSkeleton(look).known) return false;
    // Cleared only once the skeleton is known, which marks the missile as still in flight until
    // hitEndAction sets it again.
    hited = false;
    if (effectRecord->rotateY && attacker) turnY(attacker->getRotationY());
    return true;
}

// A given moveTo means a straight flight drawn by flyLook; null means a throw, whose position
// updateBezier supplies. flightTime leaves out the fade, which is waited for separately.
void kqSpineBaseMissileEffect::runFlight(kqVec2 start, float fadeIn, const kqVec2* moveTo,
                                         float flightTime) {
    setPosition(start);
    // The fade and the move only draw; the flight's time is the clock's.
    kqEffectFlight look;
    look.fadeIn = fadeIn;
    if (moveTo) {
        look.path = kqEffectFlight::Path::Line;
        look.time = flightTime;
        look.end = *moveTo;
    }
    flyLook(look);
    kqTimedSteps steps;
    if (fadeIn > 0) steps.wait(fadeIn);
    // A throw's duration has kHitLead taken off and can fall below zero: a lift of 0.004 gives
    // 0.029 - 0.033 s. Such a throw waits 0 and hits at once.
    steps.wait(moveTo ? flightTime : std::max(flightTime, 0.0f))
        .call([this] { hitAction(); })
        .wait(static_cast<float>(FIGHT_RANGEWAIT_TIME))
        .call([this] { hitEndAction(); });
    runTimed(std::move(steps));
}

void kqSpineBaseMissileEffect::planStraight(kqVec2 start, kqVec2 end, float fadeIn, float flightTime,
                                            bool turn) {
    // Set once, as the direction of a straight flight doesn't change. Unturned missiles keep the
    // rotation their picture came with.
    if (turn) setRotation(getDegree(start, end));
    // Passing the address of the parameter is fine, because runFlight copies the point into the
    // look before it returns.
    runFlight(start, fadeIn, &end, flightTime);
}

void kqSpineBaseMissileEffect::planBallistic(kqVec2 start, kqVec2 end) {
    // The launch angle changes only how the flight looks and how long it takes; it comes from
    // the battle's picture generator so that a battle repeats exactly.
    const int angle = kqCombatGlobal::pictureRandomInt(40, 45);
    const auto flight = getSpeedAndDuration(start, end, angle);
    if (!flight) {
        // Switching the kind to Line keeps updateBezier from moving a missile that has no launch
        // speed. This happens for a target 600 pixels across and 600 up, since a launch at 45
        // degrees or less doesn't rise above it.
        missilePathType = EPathType::Line;
        planStraight(start, end, 0, static_cast<float>(straightFlightTime(start.distance(end))));
        return;
    }
    vx0 = flight->vx;
    vy0 = flight->vy;
    missleDuration = flight->duration;
    // The speeds and this point are what updateBezier computes from, so they are stored before the
    // flight starts. runFlight gets no end point, as the throw has its own.
    initPosition = start;
    runFlight(start, 0, nullptr, static_cast<float>(missleDuration));
}

void kqSpineBaseMissileEffect::attach() {
    playRecordSound();
    if (attacker) attachWith(attacker.fighter(), false, ZORDER_TOP + 100000);
    // Has to follow the planning, which puts the node at its start; otherwise the first turn of a
    // throw would be measured from somewhere else.
    lastPos = getPosition();
}

// ---- kqSpineMissileEffect ----------------------------------------------------------------------

kqRefPtr<kqSpineMissileEffect> kqSpineMissileEffect::create(kqHero* attacker, kqHero* target,
                                                                  kqBaseSkill* skill, const kqEffectRecord* record,
                                                                  const std::string& skeletonFile,
                                                                  const std::string& atlasFile) {
    kqRefPtr<kqSpineMissileEffect> e(new kqSpineMissileEffect());
    e->effectRecord = record;
    e->attacker = attacker;
    e->target = target;
    e->skill = skill;
    e->setAnchorPoint({0.5f, 0.5f});
    e->missilePathType = skill ? skill->missilePathType : EPathType::Line;
    // The fields above come first because makeSkeleton uses the record and attacker. When it
    // fails, no steps are queued, so neither the damage nor the report to the skill takes place.
    if (!e->makeSkeleton(skeletonFile, atlasFile, record->sequenceName, true)) {
        echo("warning effec animation not exist: " + std::to_string(recordId(record)));
        return e;
    }
    if (e->missilePathType == EPathType::Line) e->createLinePathEffect();
    else e->createBezierPathEffect();
    e->setScale(e->recordScale());
    e->attach();
    return e;
}

void kqSpineMissileEffect::createLinePathEffect() {
    const int id = recordId(effectRecord);
    // A straight missile aims at the bone its own record names, while the curved one aims at the
    // common hit bone.
    const kqVec2 end = scaledBone(target.get(), effectRecord->dummy);
    kqVec2 start;
    if (id == kBoneStartRecord) {
        start = scaledBone(attacker.get(), "bone19");
    } else {
        const float ox = static_cast<float>(effectRecord->attackEffectPosX.value_or(0));
        const float oy = static_cast<float>(effectRecord->attackEffectPosY.value_or(0));
        // The record's x offset is written for the left side and mirrored for the other: 40 starts
        // the missile at +40 for a left attacker and at -40 for a right one.
        const float x = attacker->getForceType() == ForceType::Left ? ox : -ox;
        start = attacker->getPosition() + kqVec2{x, oy};
    }
    const double distance = start.distance(end);
    // Fast records fly at 1500 pixels a second for at most 0.25 s: 300 pixels take 0.2 s, and from
    // 375 pixels on the time stays at 0.25 s.
    const double time = isFastRecord(id) ? std::min(distance / 1500, 0.25) : straightFlightTime(distance);
    planStraight(start, end, 0, static_cast<float>(time), !isUnturnedRecord(id));
}

void kqSpineMissileEffect::createBezierPathEffect() {
    const kqVec2 end = scaledBone(target.get(), ANIMATION_FXDUMMY_BEHIT);
    planBallistic(attacker->getPosition() + kqVec2{0, 60}, end);
}

void kqSpineMissileEffect::hitAction() {
    setVisible(false);
    // A custom action replaces the whole damage step, so killTargeted and damageValue keep their
    // earlier values and are reported that way.
    if (customHitAction) {
        customHitAction(target.get());
        return;
    }
    if (!g_CombatFormula || !target) return;
    const kqDamageOutcome outcome = g_CombatFormula->calcDamage(attacker.get(), target.get(), skill);
    if (outcome.damage > 0 && skill && skill->skillRecord)
        target->playBehitAnimation(static_cast<int>(skill->skillRecord->hitEffectId.value_or(0)));
    // The kill and the damage are kept in fields because the skill hears of them only after the
    // ranged wait, in hitEndAction.
    if (outcome.killed) {
        if (g_CombatBubble) g_CombatBubble->showBubble(attacker.get(), ECombatBubble::KillMpBack, 0, 0, 1);
        killTargeted = true;
    }
    damageValue = static_cast<double>(outcome.damage);
}

void kqSpineMissileEffect::hitEndAction() {
    // Also runs when hitAction left early, so the skill is still told that its missile has landed.
    // hited is set after the call, once nothing is left to do.
    if (skill) skill->hited(target.get(), killTargeted, damageValue);
    hited = true;
}

// ---- kqSpineCenterMissileEffect ----------------------------------------------------------------

kqRefPtr<kqSpineCenterMissileEffect> kqSpineCenterMissileEffect::create(kqHero* attacker, kqBaseSkill* skill,
                                                                              const kqEffectRecord* record,
                                                                              const std::string& skeletonFile,
                                                                              const std::string& atlasFile) {
    kqRefPtr<kqSpineCenterMissileEffect> e(new kqSpineCenterMissileEffect());
    e->effectRecord = record;
    e->attacker = attacker;
    e->skill = skill;
    e->setAnchorPoint({0.5f, 0.5f});
    e->missilePathType = skill ? skill->missilePathType : EPathType::Line;
    if (!e->makeSkeleton(skeletonFile, atlasFile, record->sequenceName, true)) {
        echo("warning effec animation not exist: " + std::to_string(recordId(record)) + ", json=" + skeletonFile);
        return e;
    }
    // The throw goes to a fixed point in the opposing side's formation, not to a hero, so it needs
    // an attacker but no target.
    const int otherSide = kqCombatDefine::getFlipForceType(e->attacker->getForceType());
    // The flight is planned as a throw whatever the skill's path kind; only a curved kind
    // moves the node (the catapult's), the others arrive on time where they started.
    e->planBallistic(e->attacker->getPosition() + kqVec2{0, 60},
                     kqCombatDefine::getFormationRowCenterPos(otherSide, 5));
    e->attach();
    return e;
}

void kqSpineCenterMissileEffect::hitAction() {
    setVisible(false);
    // There is no single target, so the action gets null. No damage is worked out here; it is up
    // to the action to deal any.
    if (customHitAction) customHitAction(nullptr);
}

void kqSpineCenterMissileEffect::hitEndAction() {
    if (skill) skill->hited();
    hited = true;
}

// ---- kqSpineMissileEffectPos -------------------------------------------------------------------

kqRefPtr<kqSpineMissileEffectPos> kqSpineMissileEffectPos::create(kqHero* attacker, int pathType,
                                                                        kqVec2 startPos, kqVec2 endPos,
                                                                        const kqEffectRecord* record,
                                                                        const std::string& skeletonFile,
                                                                        const std::string& atlasFile,
                                                                        int bombEffectId) {
    kqRefPtr<kqSpineMissileEffectPos> e(new kqSpineMissileEffectPos());
    e->effectRecord = record;
    e->attacker = attacker;
    e->endPos = endPos;
    e->bombEffectId = bombEffectId;
    e->missilePathType = pathType;
    e->setAnchorPoint({0.5f, 0.5f});
    if (!e->makeSkeleton(skeletonFile, atlasFile, "animation", true)) return e;
    if (pathType == EPathType::Line) {
        // 1000 pixels are timed like 430 pixels of an ordinary straight flight, still within the
        // cap. The fade passed below adds 0.125 s before the hit.
        const double time = std::min(kPointFlightFactor * startPos.distance(endPos) / MISSILE_SPEED, kMaxFlight);
        e->planStraight(startPos, endPos, kSpineMissileFadeIn, static_cast<float>(time));
    } else {
        e->planBallistic(startPos, endPos);
    }
    e->setScale(e->recordScale());
    e->attach();
    return e;
}

void kqSpineMissileEffectPos::hitAction() {
    // Arrival at a point applies no damage: it only creates the bomb effect, for the side opposite
    // the attacker's. Without an attacker there is no side to flip, so no bomb is made.
    if (g_EffectSystem && attacker)
        g_EffectSystem->createBombEffect(attacker.get(), kqCombatDefine::getFlipForceType(attacker->getForceType()),
                                         endPos, bombEffectId, 0);
    setVisible(false);
}

// ---- the first battle's missiles ---------------------------------------------------------------

kqRefPtr<kqGuideMissileEffectPos> kqGuideMissileEffectPos::create(kqHero* attacker, kqVec2 startPos,
                                                                        kqVec2 endPos,
                                                                        const kqEffectRecord* record,
                                                                        const std::string& skeletonFile,
                                                                        const std::string& atlasFile) {
    kqRefPtr<kqGuideMissileEffectPos> e(new kqGuideMissileEffectPos());
    e->initGuide(attacker, startPos, endPos, record, skeletonFile, atlasFile);
    return e;
}

void kqGuideMissileEffectPos::initGuide(kqHero* owner, kqVec2 startPos, kqVec2 end,
                                        const kqEffectRecord* record, const std::string& skeletonFile,
                                        const std::string& atlasFile) {
    effectRecord = record;
    attacker = owner;
    endPos = end;
    missilePathType = EPathType::Line;
    setAnchorPoint({0.5f, 0.5f});
    // Both guide missiles come through here. The false leaves the skeleton at its normal speed
    // whatever the record's time-scale flag says.
    if (!makeSkeleton(skeletonFile, atlasFile, "animation", false)) return;
    const double time = std::min(kPointFlightFactor * startPos.distance(end) / MISSILE_SPEED, kMaxFlight);
    planStraight(startPos, end, kSpineMissileFadeIn, static_cast<float>(time));
    setScale(recordScale());
    attach();
}

void kqGuideMissileEffectPos::hitAction() {
    if (g_EffectSystem) g_EffectSystem->createBombEffect(attacker.get(), ForceType::Left, endPos, kGuideBombEffect, 0);
    setVisible(false);
}

kqRefPtr<kqGuideMissileEffect> kqGuideMissileEffect::create(kqHero* attacker, kqVec2 startPos,
                                                                  kqVec2 endPos, kqHero* target,
                                                                  const kqEffectRecord* record,
                                                                  const std::string& skeletonFile,
                                                                  const std::string& atlasFile) {
    kqRefPtr<kqGuideMissileEffect> e(new kqGuideMissileEffect());
    // Set before initGuide, so the target is already there when the steps planned inside it reach
    // hitAction.
    e->target = target;
    e->initGuide(attacker, startPos, endPos, record, skeletonFile, atlasFile);
    return e;
}

void kqGuideMissileEffect::hitAction() {
    if (target) {
        // The bomb is placed at the target's own fixed position, not at the end point the missile
        // was flown to.
        if (g_EffectSystem)
            g_EffectSystem->createBombEffect(attacker.get(), target->getForceType(), target->getFixPosition(),
                                             kGuideBombEffect, 0);
        target->playBehitAnimation(kGuideBehitEffect);
        const float knock = static_cast<float>(kqCombatFormula::randomRange(80, 100));
        // The knock-back goes towards smaller x whatever the target's side: from x = 500, a roll
        // of 90 moves it to 410 over 0.25 s. The move is queued on the target, not among the
        // missile's own steps.
        const kqVec2 to = target->getPosition() - kqVec2{knock, 0};
        target->addSteps(kqTimedSteps::lone(0.25f, target->mover(), {to.x, to.y}));
    }
    setVisible(false);
}
