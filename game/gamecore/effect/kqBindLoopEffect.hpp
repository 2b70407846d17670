#pragma once
// A looping effect on a hero node, moving with the hero (the run effect while a hero runs onto
// the field): a layout file, or a skeleton where the record names one. It never ends by
// itself: removal by id or by hero, or a battle clear, takes it away.
#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"

class kqBindLoopEffect : public kqBaseEffect {
public:
    static kqRefPtr<kqBindLoopEffect> create(kqHero* hero, int effectId);
    const char* kindName() const override { return "kqBindLoopEffect"; }

    bool isEnd() const override { return ended; }
    void stop() { ended = true; }
    // The hero's bone point with the record's offset, relative to the hero.
    kqVec2 getEffectPos() const;

private:
    void init(kqHero* hero, int effectId);
    void initSkeleton();

    bool ended = false;
};
