/*
 * Shows a one-shot skeletal effect at a fixed point and times its life. create hands over to init,
 * which makes the skeleton, places, attaches and turns it, then calls start at once or after a
 * scheduled wait. start plays the sequence and sets durationTime, which isEnd weighs against the
 * polled accumTime, so a delayed bomb depends on both the scheduler and the poll.
 */
#include "game/gamecore/effect/kqSpineBombEffect.hpp"
#include "game/gamecore/data/kqTimingTable.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectPicture.hpp"
#include "game/gamecore/effect/kqSpineInstantEffect.hpp"

namespace {
// Bombs drawn facing the other way from their side.
bool isReversedRecord(int id) { return id == 8881111 || id == 8884111 || id == 104500012; }
// The life of a delayed bomb until it starts and knows its sequence's length.
constexpr double kDelayedLife = 3;
}  // namespace

kqRefPtr<kqSpineBombEffect> kqSpineBombEffect::create(kqHero* hero, int forceType, kqVec2 position,
                                                            const std::string& skeletonFile,
                                                            const std::string& atlasFile,
                                                            const kqEffectRecord* record, double delay) {
    kqRefPtr<kqSpineBombEffect> effect(new kqSpineBombEffect());
    effect->init(hero, forceType, position, skeletonFile, atlasFile, record, delay);
    return effect;
}

void kqSpineBombEffect::init(kqHero* owner, int side, kqVec2 position, const std::string& skeletonFile,
                             const std::string& atlasFile, const kqEffectRecord* record, double delay) {
    forceType = side;
    effectRecord = record;
    delayTime = delay;
    look.file = skeletonFile;
    look.atlas = atlasFile;
    look.sequence = record->sequenceName;
    look.loop = record->loop.value_or(0) == 1;
    look.followTiming = true;
    look.deferred = true;
    const kqEffectSkeletonShown shown = showSkeleton(look);
    // Without a known skeleton durationTime stays 0, so the bomb counts as ended once the delay
    // has passed; create still returns the object.
    if (!shown.known) return;
    playsSequence = shown.playsSequence;
    setPosition(position);
    attachWith(owner ? fighterOf(owner) : nullptr, false, effectZOrder(record));
    const int id = getEffectId();
    // A reversed record is turned even when its rotateY is unset.
    if (record->rotateY || isReversedRecord(id))
        turnY(kqCombatDefine::HeroRotateY(side) + (isReversedRecord(id) ? 180 : 0));
    if (delay <= 0) {
        start();
        return;
    }
    // Keeps the bomb alive until start sets the real length. With a delay of 0.5 s it would end at
    // 3.5 s; once start finds a 1.2 s sequence, it ends at 1.7 s.
    durationTime = kDelayedLife;
    runTimed(kqTimedSteps().wait(static_cast<float>(delay)).call([this] { start(); }));
}

void kqSpineBombEffect::start() {
    playSequence(look);
    // The bomb's life (and so its hit) is the timing table's length, not the picture's.
    durationTime = playsSequence ? kqTimingTable::sequenceLength(look.file, effectRecord->sequenceName).value_or(0) : 0;
    // A record duration of 5 s is ignored, while one of 20000 s replaces the length, even the 0 of
    // a missing sequence.
    if (effectRecord->durationTime.value_or(0) > EFFECT_LONG_LIFE) durationTime = *effectRecord->durationTime;
    playRecordSound();
}
