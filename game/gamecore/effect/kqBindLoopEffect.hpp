#pragma once
// A looping layout-file effect on a hero node, moving with the hero (the run effect while a
// hero runs onto the field). It never ends by itself: removal by id or by hero, or a battle
// clear, takes it away.
#include "engine/LayoutReader.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"

class kqBindLoopEffect : public kqBaseEffect {
public:
    static engine::RefPtr<kqBindLoopEffect> create(kqHero* hero, int effectId);
    const char* kindName() const override { return "kqBindLoopEffect"; }

    bool isEnd() const override { return ended; }
    void stop() { ended = true; }
    // The hero's bone point with the record's offset, relative to the hero.
    engine::Vec2 getEffectPos() const;
    engine::AnimationManager* getAnimMgr() const { return animMgr; }

private:
    void init(kqHero* hero, int effectId);

    engine::RefPtr<engine::LayoutReader> reader;
    engine::AnimationManager* animMgr = nullptr;
    bool ended = false;
};
