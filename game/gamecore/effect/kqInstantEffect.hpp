#pragma once
// A one-shot layout-file effect at a bone of a hero, in the battle layer. It lives the record's
// duration in polled time, also when its layout cannot be read (it then shows nothing).
#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"

class kqInstantEffect : public kqBaseEffect {
public:
    static kqRefPtr<kqInstantEffect> create(kqHero* hero, int effectId);
    const char* kindName() const override { return "kqInstantEffect"; }

    void update(float dt) override { accumTime += dt; }
    bool isEnd() const override { return accumTime >= durationTime; }
    // The hero's bone point with the record's offset, as a battle-layer point.
    kqVec2 getEffectPos() const;

private:
    void init(kqHero* hero, int effectId);

    double accumTime = 0;
    double durationTime = 0;
};
