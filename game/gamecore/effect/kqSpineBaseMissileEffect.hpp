#pragma once
// The skeletal missiles: each plans its whole flight when it is made (a straight move on the
// scheduler, or a ballistic throw moved by the polled update), resolves its hit on arrival,
// waits FIGHT_RANGEWAIT_TIME and then ends. A missile without a visual ends at the next poll
// and never arrives; one freed in flight never resolves its hit.
//
//   kqSpineMissileEffect        a skill's missile, attacker to target
//   kqSpineCenterMissileEffect  a skill's ballistic missile to the other side's middle cell
//   kqSpineMissileEffectPos     point to point, ending in a bomb
//   kqGuideMissileEffectPos     the first battle's falling stone, point to point
//   kqGuideMissileEffect        the same at a target hero, with a knock-back
#include <functional>
#include <optional>
#include <string>

#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"

class kqBaseSkill;

// A ballistic throw: launch speeds in model units (300 design pixels) per second and the time
// to the hit.
struct kqMissileThrow {
    double vx = 0, vy = 0, duration = 0;
};

class kqSpineBaseMissileEffect : public kqBaseEffect {
public:
    const char* kindName() const override { return "kqSpineBaseMissileEffect"; }
    bool isEnd() const override { return hited; }

    // The throw under gravity 9.8 from start through end at the launch angle (degrees; the
    // throw to the left mirrors it), the hit 0.033 s before the end point. Nothing when no
    // throw passes through the end point (no horizontal distance, or the end above the
    // launch line): the missile then flies straight.
    static std::optional<kqMissileThrow> getSpeedAndDuration(kqVec2 start, kqVec2 end, double angle);
    // Advances a ballistic flight by dt and turns the node along its motion.
    void updateBezier(double dt);
    // Runs at arrival in place of the missile's own damage step.
    void setCustomHitAction(std::function<void(kqHero*)> action) { customHitAction = std::move(action); }
    void setAddBlendMode() {}

    int getMissilePathType() const { return missilePathType; }
    double getMissleDuration() const { return missleDuration; }
    kqHero* getAttacker() const { return attacker.get(); }
    kqHero* getTarget() const { return target.get(); }

protected:
    // Makes the skeleton and starts the sequence; false (the missile then ends at the next
    // poll) when the skeleton cannot be made.
    bool makeSkeleton(const std::string& skeletonFile, const std::string& atlasFile, const std::string& sequence,
                      bool speedFlag);
    // The timed sequence of a flight: optional fade-in, the straight move to `moveTo` (none for
    // a ballistic flight, which the poll moves), arrival, the ranged wait, end.
    void runFlight(kqVec2 start, float fadeIn, const kqVec2* moveTo, float flightTime);
    // A straight flight from start to end in the given time, the node turned along it.
    void planStraight(kqVec2 start, kqVec2 end, float fadeIn, float flightTime, bool turn = true);
    // A ballistic flight at a launch angle of 40 to 45 degrees (a cosmetic draw); straight at
    // MISSILE_SPEED when no throw reaches the end point.
    void planBallistic(kqVec2 start, kqVec2 end);
    virtual void hitAction() {}
    virtual void hitEndAction() { hited = true; }
    // The attacker's parent receives the missile, above the heroes.
    void attach();

    kqHeroRef attacker, target;
    kqBaseSkill* skill = nullptr;
    int missilePathType = 1;
    bool hited = true;
    kqVec2 lastPos, initPosition;
    double vx0 = 0, vy0 = 0, missleDuration = 0, missleAccumTime = 0;
    std::function<void(kqHero*)> customHitAction;
};

class kqSpineMissileEffect : public kqSpineBaseMissileEffect {
public:
    static kqRefPtr<kqSpineMissileEffect> create(kqHero* attacker, kqHero* target, kqBaseSkill* skill,
                                                       const kqEffectRecord* record, const std::string& skeletonFile,
                                                       const std::string& atlasFile);
    const char* kindName() const override { return "kqSpineMissileEffect"; }
    void update(float dt) override { updateBezier(dt); }

    bool isKillTargeted() const { return killTargeted; }
    double getDamageValue() const { return damageValue; }

private:
    void createLinePathEffect();
    void createBezierPathEffect();
    void hitAction() override;
    void hitEndAction() override;

    bool killTargeted = false;
    double damageValue = 0;
};

class kqSpineCenterMissileEffect : public kqSpineBaseMissileEffect {
public:
    static kqRefPtr<kqSpineCenterMissileEffect> create(kqHero* attacker, kqBaseSkill* skill,
                                                             const kqEffectRecord* record,
                                                             const std::string& skeletonFile,
                                                             const std::string& atlasFile);
    const char* kindName() const override { return "kqSpineCenterMissileEffect"; }
    void update(float dt) override { updateBezier(dt); }

private:
    void hitAction() override;
    void hitEndAction() override;
};

class kqSpineMissileEffectPos : public kqSpineBaseMissileEffect {
public:
    static kqRefPtr<kqSpineMissileEffectPos> create(kqHero* attacker, int pathType, kqVec2 startPos,
                                                          kqVec2 endPos, const kqEffectRecord* record,
                                                          const std::string& skeletonFile,
                                                          const std::string& atlasFile, int bombEffectId);
    const char* kindName() const override { return "kqSpineMissileEffectPos"; }
    void update(float dt) override { updateBezier(dt); }

private:
    void hitAction() override;

    kqVec2 endPos;
    int bombEffectId = 0;
};

class kqGuideMissileEffectPos : public kqSpineBaseMissileEffect {
public:
    static kqRefPtr<kqGuideMissileEffectPos> create(kqHero* attacker, kqVec2 startPos,
                                                          kqVec2 endPos, const kqEffectRecord* record,
                                                          const std::string& skeletonFile,
                                                          const std::string& atlasFile);
    const char* kindName() const override { return "kqGuideMissileEffectPos"; }

protected:
    void initGuide(kqHero* attacker, kqVec2 startPos, kqVec2 endPos, const kqEffectRecord* record,
                   const std::string& skeletonFile, const std::string& atlasFile);
    void hitAction() override;

    kqVec2 endPos;
};

class kqGuideMissileEffect : public kqGuideMissileEffectPos {
public:
    static kqRefPtr<kqGuideMissileEffect> create(kqHero* attacker, kqVec2 startPos, kqVec2 endPos,
                                                       kqHero* target, const kqEffectRecord* record,
                                                       const std::string& skeletonFile, const std::string& atlasFile);
    const char* kindName() const override { return "kqGuideMissileEffect"; }

private:
    void hitAction() override;
};

// The straight flight time over a distance: at MISSILE_SPEED, at most 0.6 s.
double straightFlightTime(double distance);
