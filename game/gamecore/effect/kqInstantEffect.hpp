#pragma once
// A one-shot layout-file effect at a bone of a hero, in the battle layer. It lives the record's
// duration in polled time, also when its layout cannot be read (it then shows nothing).
#include "engine/LayoutReader.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"

class kqInstantEffect : public kqBaseEffect {
public:
    static engine::RefPtr<kqInstantEffect> create(kqHero* hero, int effectId);
    const char* kindName() const override { return "kqInstantEffect"; }

    void update(float dt) override { accumTime += dt; }
    bool isEnd() const override { return accumTime >= durationTime; }
    // The hero's bone point with the record's offset, as a battle-layer point.
    kqVec2 getEffectPos() const;
    engine::Node* getLoadedNode() const { return node.get(); }
    engine::AnimationManager* getAnimMgr() const { return animMgr; }

private:
    void init(kqHero* hero, int effectId);

    engine::RefPtr<engine::LayoutReader> reader;  // holds the timelines while they play
    engine::RefPtr<engine::Node> node;
    engine::AnimationManager* animMgr = nullptr;
    double accumTime = 0;
    double durationTime = 0;
};

// Loads an effect's layout at its designed size; nothing (the loader logs why) when it
// cannot be read or has no timeline.
struct kqEffectLayout {
    engine::RefPtr<engine::LayoutReader> reader;
    engine::RefPtr<engine::Node> node;
    engine::AnimationManager* animMgr = nullptr;
    explicit operator bool() const { return node && animMgr; }
};
kqEffectLayout loadEffectLayout(const std::string& path);
