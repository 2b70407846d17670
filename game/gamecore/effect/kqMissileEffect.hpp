#pragma once
// A skill's missile drawn from a layout file: a straight flight after a short fade-in, or a
// Bezier curve over the field; it resolves the hit on arrival and tells the skill
// FIGHT_RANGEWAIT_TIME later. Without a readable layout it ends at the next poll, hitting
// nothing.
#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"

class kqBaseSkill;

class kqMissileEffect : public kqBaseEffect {
public:
    static kqRefPtr<kqMissileEffect> create(kqHero* attacker, kqHero* target, kqBaseSkill* skill);
    const char* kindName() const override { return "kqMissileEffect"; }

    // Turns a curved flight along its motion.
    void update(float dt) override;
    bool isEnd() const override { return hited; }

private:
    void init(kqHero* attacker, kqHero* target, kqBaseSkill* skill);
    void createLinePathEffect();
    void createBezierPathEffect();
    // The flight's time given, then the hit, the ranged wait and the end, on the fight clock.
    void runFlight(kqTimedSteps flight);
    void hitAction();
    void hitEndAction();

    kqHeroRef attacker, target;
    kqBaseSkill* skill = nullptr;
    int missilePathType = 1;
    bool hited = true;
    kqVec2 lastPos;
};
