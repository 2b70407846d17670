#pragma once
// A one-shot skeletal effect at a point of the battle layer, facing like a side: the strike of
// a big skill or a treasure, the burst where a missile lands. It may wait before it starts
// (on the scheduler); it lives its delay plus its sequence's length in polled time, or the
// record's duration when that is above 10000 s.
#include <string>

#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/effect/kqEffectPicture.hpp"

class kqSpineBombEffect : public kqBaseEffect {
public:
    static kqRefPtr<kqSpineBombEffect> create(kqHero* hero, int forceType, kqVec2 position,
                                                    const std::string& skeletonFile, const std::string& atlasFile,
                                                    const kqEffectRecord* record, double delay);
    const char* kindName() const override { return "kqSpineBombEffect"; }

    void update(float dt) override { accumTime += dt; }
    bool isEnd() const override { return accumTime >= durationTime + delayTime; }

    int getForceType() const { return forceType; }
    double getDurationTime() const { return durationTime; }

private:
    void init(kqHero* hero, int forceType, kqVec2 position, const std::string& skeletonFile,
              const std::string& atlasFile, const kqEffectRecord* record, double delay);
    void start();

    int forceType = 0;
    double accumTime = 0;
    double durationTime = 0;
    // Whether its skeleton has the record's sequence (the timing table says so without a screen).
    bool playsSequence = false;
    // What it shows; its file is the timing table's key for the bomb's length.
    kqEffectSkeletonLook look;
    double delayTime = 0;
};
