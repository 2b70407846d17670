#pragma once
// A one-shot skeletal effect at a bone of a hero: in the battle layer, or on the hero (moving
// with it) when the record says so. It lives its sequence's length in polled time, or the
// record's duration when that is above 10000 s (until removed, in a battle).
#include <string>

#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"

class kqSpineInstantEffect : public kqBaseEffect {
public:
    static kqRefPtr<kqSpineInstantEffect> create(kqHero* hero, const std::string& skeletonFile,
                                                       const std::string& atlasFile, const kqEffectRecord* record);
    const char* kindName() const override { return "kqSpineInstantEffect"; }

    void update(float dt) override { accumTime += dt; }
    bool isEnd() const override { return accumTime >= durationTime; }
    // The bone point of the hero with the record's offset: a battle-layer point, or relative
    // to the hero for an effect on the hero.
    kqVec2 getEffectPos() const;

    double getDurationTime() const { return durationTime; }

private:
    void init(kqHero* hero, const std::string& skeletonFile, const std::string& atlasFile,
              const kqEffectRecord* record);

    double accumTime = 0;
    double durationTime = 0;
};

// Above this a record's duration replaces the sequence's length.
inline constexpr double EFFECT_LONG_LIFE = 10000;
